/*
 * Builds the demo scene in code: a controller object with its sound, a world of sprites and
 * colliders, and a canvas of labels and buttons. BuildDemoScene makes the controller first,
 * because BuildWorld and BuildUi then hang their parts on its fields, such as the ring, the ball
 * prefab and the count labels. After that events drive it: the drop button calls Drop, a ball's
 * trigger leads to Hit, and the advert buttons talk to the advert services directly. The object
 * names Ring and Floor must stay as they are, since DemoBall tells its contacts apart by them.
 */
#include "scenes/demo/DemoScene.h"

#include "core/AdShowInterstitial.h"
#include "core/AdsManager.h"
#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Backdrop.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/AdvertObjects.h"
#include "scenes/Content.h"
#include "scenes/demo/DemoController.h"
#include "scenes/kit/Kit.h"

namespace scenes {

using namespace engine;

namespace {

// Orders in this scene run from the sky at -10 through stars 1, ring 3 and balls 5 to sparks 8, so
// a ball is drawn over the ring it falls through.
SpriteRenderer* SpriteAt(const std::string& name, const std::string& art, Vector3 pos, int order, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = pos;
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite(art);
    sr->sortingOrder = order;
    return sr;
}

// The build function captures nothing, so the prefab can be handed to the controller and outlive
// this call. DemoBall is what makes a ball score and be removed at the floor.
Prefab BallPrefab() {
    Prefab p;
    p.name = "Ball";
    p.build = [](GameObject& go) {
        go.AddComponent<SpriteRenderer>()->sprite = Sprite("demo/ball");
        go.GetComponent<SpriteRenderer>()->sortingOrder = 5;
        auto* body = go.AddComponent<Rigidbody>();
        body->gravityScale = 0.6f;
        go.AddComponent<SphereCollider>()->radius = 0.45f;
        go.AddComponent<DemoBall>();
        Tween::LocalRotate(go.transform(), -360.f, 1.2f).SetLoops(-1, LoopType::Restart).SetRelative();
    };
    return p;
}

void BuildWorld(DemoController* ctl) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex(0x5fb8ff);
    // The sky reaches every edge of any window.
    GameObject* sky = GameObject::Create("Sky");
    sky->transform()->localPosition = {0, 0, 10};
    auto* backdrop = sky->AddComponent<Backdrop>();
    backdrop->sprite = Sprite("demo/sky");
    backdrop->sortingOrder = -10;

    // Stars turn and pulse in the sky: nothing on screen is ever still.
    const Vector3 stars[] = {{-2.6f, 4.6f, 0}, {2.5f, 3.9f, 0}, {-1.9f, -3.4f, 0}};
    for (int i = 0; i < 3; ++i) {
        auto* s = SpriteAt("Star" + std::to_string(i), "demo/star", stars[i], 1);
        // The turns last 6, 7 and 8 seconds and the pulses 0.9, 1.1 and 1.3, so the three stars
        // drift out of step instead of moving as one.
        Tween::LocalRotate(s->transform(), 360.f, 6.f + static_cast<float>(i)).SetLoops(-1, LoopType::Restart);
        Tween::Scale(s->transform(), 1.25f, 0.9f + 0.2f * static_cast<float>(i)).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }

    // The ring glides from side to side; a ball that falls through it scores.
    auto* ring = SpriteAt("Ring", "demo/target", {-1.8f, 0.2f, 0}, 3);
    auto* ringBody = ring->gameObject()->AddComponent<Rigidbody>();
    // Kinematic, so gravity leaves the ring alone and the tween below decides where it is.
    ringBody->isKinematic = true;
    auto* ringTrigger = ring->gameObject()->AddComponent<SphereCollider>();
    ringTrigger->radius = 0.6f;
    // A trigger lets the ball fall through and still reports the contact; a solid collider would
    // knock it aside.
    ringTrigger->isTrigger = true;
    Tween::MoveX(ring->transform(), 1.8f, 2.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    // Below the screen a floor takes the balls away.
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->localPosition = {0, -7.4f, 0};
    floor->AddComponent<Rigidbody>()->isKinematic = true;
    auto* floorBox = floor->AddComponent<BoxCollider>();
    // Twelve wide, well past the 2.2 either side of the centre where Drop releases balls, so one
    // nudged sideways still meets it.
    floorBox->size = {12, 0.5f, 1};
    floorBox->isTrigger = true;

    GameObject* sparks = GameObject::Create("Sparks");
    auto* burst = sparks->AddComponent<ParticleEffect>();
    burst->sprite = Sprite("demo/star");
    burst->particleSize = {0.25f, 0.25f};
    burst->burstCount = 24;
    burst->speed = {2, 5};
    burst->gravity = {0, -6};
    // The sparks stay quiet until Hit, which moves them to the ring and then plays them.
    burst->playOnAwake = false;
    burst->sortingOrder = 8;
    burst->startColor = Color::Hex(0xffe066);

    ctl->ring = Ref<Transform>(ring->transform());
    ctl->burst = Ref<ParticleEffect>(burst);
    ctl->ballPrefab = BallPrefab();
}

// Two rows of small buttons, one per advert flow, so each can be tried by hand.
void BuildAdvertButtons(Transform* root) {
    Transform* row = kit::Node(root, "AdButtons", {{0.5f, 0}, {0, 470}, {700, 200}})->transform();
    // Three buttons 214 wide at steps of 230 leave gaps of 16; the outer edges reach 230 + 107 =
    // 337, inside the row's half width of 350.
    const Vector2 size{214, 84};
    kit::PillButton(row, "InterstitialButton", "Interstitial", "orange", {{0.5f, 0.5f}, {-230, 50}, size}, [] {
        if (auto* notice = game::AdShowInterstitial::instance.get()) notice->Show_Interstitial(false);
    });
    kit::PillButton(row, "RewardedButton", "Watch video", "purple", {{0.5f, 0.5f}, {0, 50}, size}, [] {
        // The demo's reward code is stored before the video is asked for, so it is in place by the
        // time the video can finish.
        Prefs::SetInt(game::keys::rewardValue, DemoController::kDemoRewardCode);
        if (auto* ads = game::AdsManager::instance.get()) ads->ShowRewardedAd();
    });
    kit::PillButton(row, "AppOpenButton", "App open", "orange", {{0.5f, 0.5f}, {230, 50}, size}, [] {
        if (auto* ads = game::AdsManager::instance.get()) ads->ShowAdIfReady();
    });
    // The toggles say what the next tap does.
    Button* banner = kit::PillButton(row, "BannerButton", "Show banner", "blue", {{0.5f, 0.5f}, {-115, -50}, size});
    Button* mrec = kit::PillButton(row, "MRecButton", "Show MREC", "blue", {{0.5f, 0.5f}, {115, -50}, size});
    banner->onClick.AddListener([label = Ref<Text>(banner->gameObject()->GetComponentInChildren<Text>())] {
        auto* ads = game::AdsManager::instance.get();
        if (!ads) return;
        ads->ToggleBannerVisibility();
        // Read back from the service after the toggle rather than by counting taps here, so the
        // label follows the service's own state.
        if (label) label->text = ads->isBannerShowing ? "Hide banner" : "Show banner";
    });
    mrec->onClick.AddListener([label = Ref<Text>(mrec->gameObject()->GetComponentInChildren<Text>())] {
        auto* ads = game::AdsManager::instance.get();
        if (!ads) return;
        ads->ToggleMRecVisibility();
        if (label) label->text = ads->isMRecShowing ? "Hide MREC" : "Show MREC";
    });
    // One letter size for the whole row, whatever each label's length.
    for (Text* label : row->gameObject()->GetComponentsInChildren<Text>(true)) label->fontSize = 29;
}

void BuildUi(DemoController* ctl) {
    Canvas* canvas = Canvas::Create("Canvas");
    Transform* root = canvas->transform();
    kit::Label(root, "TitleText", "Pulpwheel", {{0.5f, 1}, {0, -120}, {600, 110}}, {.size = 92, .color = kit::palette::gold});
    // Empty until CycleCaption writes the first hint.
    ctl->captionText = Ref<Text>(kit::Label(root, "CaptionText", "", {{0.5f, 1}, {0, -215}, {640, 60}}, {.size = 40}));
    ctl->dropsText = Ref<Text>(kit::Counter(root, "DropsText", "star", {{0.5f, 0}, {-160, 330}, {280, 76}}));
    ctl->hitsText = Ref<Text>(kit::Counter(root, "HitsText", "trophy", {{0.5f, 0}, {160, 330}, {280, 76}}));
    kit::PillButton(root, "DropButton", "Drop a ball", "green", {{0.5f, 0}, {0, 190}, {420, 130}},
                    [c = Ref<DemoController>(ctl)] {
                        // The button holds a Ref and tests it, so a tap after the controller is
                        // gone does nothing.
                        if (c) c->Drop();
                    });
    BuildAdvertButtons(root);
    // Until the menu exists, the demo is also the way into the fruit game.
    kit::PillButton(root, "PlayButton", "Play", "orange", {{0.5f, 1}, {0, -330}, {300, 110}},
                    [] { SceneManager::LoadScene("Gameplay"); });
}

}  // namespace

void BuildDemoScene(const Content& content) {
    GameObject* root = GameObject::Create("DemoController");
    auto* ctl = root->AddComponent<DemoController>();
    auto* sfx = root->AddComponent<AudioSource>();
    // One source serves both the controller's one-shots and the sound service's general clips; the
    // music has its own, so its loop and volume do not touch them.
    ctl->sfx = Ref<AudioSource>(sfx);
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->clip = AudioClip::Load("music_menu");
    music->loop = true;
    music->volume = 0.55f;
    // The sound service starts the music (if the player wants it) and rings the reward.
    auto* sound = root->AddComponent<game::SoundManager>();
    sound->GeneralSource = Ref<AudioSource>(sfx);
    sound->BGSource = Ref<AudioSource>(music);
    sound->rewardConfirmed = AudioClip::Load("reward");
    // Kept across loads with the event system; it plays only while the demo's controller lives.
    EventSystem::current().onAnyClick = [](Button&) {
        // Looked up at each click, because a captured controller pointer would dangle once the
        // scene is gone.
        if (DemoController::instance && DemoController::instance->sfx)
            DemoController::instance->sfx->PlayOneShot(AudioClip::Load("click"));
    };
    BuildWorld(ctl);
    BuildUi(ctl);
    BuildAdvertObjects(content);
}

}  // namespace scenes
