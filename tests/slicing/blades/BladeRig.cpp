/*
 * Builds a small level around the real launcher and lets tests fire it, wait for the blades and
 * read the results. Build has to run first, since it fills the pointers that the other methods
 * use. Firing and waiting advance the harness frame by frame, with limits in seconds turned into
 * frames. Results come from outside the launcher: shots from the audio play count, points and
 * fruits from the saved values, blades from the engine's list of behaviours.
 */
#include "tests/slicing/blades/BladeRig.h"

#include <string>

#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Canvas.h"
#include "scenes/gameplay/GameplayParts.h"
#include "slicing/BulletEffect.h"

namespace test {

using namespace engine;

Harness::Options BladeRig::Opts(float frameSeconds) {
    Harness::Options o;
    o.frameSeconds = frameSeconds;
    o.registerGameScenes = false;
    return o;
}

// The harness is the first member and needs its options at construction, so Opts is static and
// takes the frame length as a parameter.
BladeRig::BladeRig(float frameSeconds)
    : h(Opts(frameSeconds)), frameSeconds(frameSeconds), weapons(DataFile::Load(std::string(PULPWHEEL_CONTENT_DIR) + "/data/weapons.json")) {}

BladeRig::~BladeRig() = default;

void BladeRig::Build(const std::function<void()>& extra) {
    Engine& e = h.engine();
    // Nothing wakes until EndBuild, which leaves time to fill in the fields of components already
    // added.
    e.BeginBuild();

    GameObject* soundObj = GameObject::Create("SoundManager");
    auto* sound = soundObj->AddComponent<game::SoundManager>();
    sound->GeneralSource = Ref<AudioSource>(soundObj->AddComponent<AudioSource>());

    canvas = Canvas::Create("Canvas")->transform();
    GameObject* gmObj = GameObject::Create("GameManager");
    gm = gmObj->AddComponent<game::GameManager>();
    for (int i = 0; i < 2; ++i) {
        GameObject* m = GameObject::Create("Message" + std::to_string(i), canvas);
        m->SetActive(false);
        messages.push_back(m);
        gm->Messages.push_back(Ref<GameObject>(m));
        gm->msgSfx.push_back(AudioClip::Load(kPraiseClip));
    }
    for (int i = 0; i < 5; ++i) {
        GameObject* d = GameObject::Create("Dot" + std::to_string(i), canvas);
        d->SetActive(false);
        dots.push_back(d);
        gm->superDots.push_back(Ref<GameObject>(d));
    }
    coinAnim = GameObject::Create("CoinsAnimObject", canvas);
    coinAnim->SetActive(false);
    gm->CoinsAnimObject = Ref<GameObject>(coinAnim);

    scenes::gameplay::Context ctx;
    ctx.gm = gm;
    ctx.canvas = canvas;
    ctx.weapons = &weapons;
    scenes::gameplay::BuildLauncher(ctx);
    // The loop goes through the behaviours built so far and takes a launcher found there over the
    // shared instance.
    launcher = game::WeaponsShootingController::instance.get();
    for (Behaviour* b : e.behaviours())
        if (auto* l = dynamic_cast<game::WeaponsShootingController*>(b)) launcher = l;

    // Runs after gm, canvas and launcher are set, so the caller may use them, and still before
    // anything wakes.
    if (extra) extra();
    e.EndBuild();
}

GameObject* BladeRig::Fruit(Vector3 at, float radius, Transform* parent) {
    GameObject* go = GameObject::Create("Fruit", parent);
    go->transform()->SetPosition(at);
    go->AddComponent<Rigidbody>()->isKinematic = true;
    auto* c = go->AddComponent<SphereCollider>();
    c->radius = radius;
    c->isTrigger = true;
    return go;
}

bool BladeRig::FireOnce() {
    // Shots are counted by their sound: at a slow frame rate a blade may fly and land in one frame.
    int before = Shots();
    launcher->Shoot(true);
    // The limit is rounded up by one frame: at 0.25 s a frame, 2 s give 8 + 1 = 9 frames.
    int frames = static_cast<int>(2 / frameSeconds) + 1;
    for (int i = 0; i < frames && Shots() == before; ++i) h.Frames(1);
    // Let go even when nothing fired, or the launcher would go on shooting during the test's next
    // steps.
    launcher->Shoot(false);
    return Shots() > before;
}

bool BladeRig::RunUntilLanded(float seconds) {
    int frames = static_cast<int>(seconds / frameSeconds) + 1;
    // The check comes before each frame, so with no blade in flight no time passes.
    for (int i = 0; i < frames && !Blades().empty(); ++i) h.Frames(1);
    return Blades().empty();
}

std::vector<GameObject*> BladeRig::Blades() const {
    std::vector<GameObject*> out;
    for (Behaviour* b : const_cast<Harness&>(h).engine().behaviours())
        if (auto* blade = dynamic_cast<game::BulletEffect*>(b); blade && !blade->destroyPending())
            out.push_back(blade->gameObject());
    return out;
}

int BladeRig::Shots() { return h.audio().PlayCount(launcher->ShootClip.name); }

int BladeRig::Points() const { return Prefs::GetInt("CurrentSuperPoints", 0); }
int BladeRig::FruitCount() const { return Prefs::GetInt("FruitCount", 0); }

size_t BladeRig::ControllerSequences() const { return const_cast<Harness&>(h).engine().RunningSequenceCount(gm); }

}  // namespace test
