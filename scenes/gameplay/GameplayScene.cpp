#include "scenes/gameplay/GameplayScene.h"

#include <string>

#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "scenes/AdvertObjects.h"
#include "scenes/Content.h"
#include "slicing/BackKey.h"
#include "scenes/gameplay/GameplayParts.h"
#include "slicing/GameManager.h"

namespace scenes {

using namespace engine;

namespace {

// The sound service of this scene: one source per kind of sound, so a cut never cuts the music.
game::SoundManager* BuildSound() {
    GameObject* go = GameObject::Create("SoundManager");
    auto source = [go](const std::string& name, float volume) {
        auto* s = GameObject::Create(name, go->transform())->AddComponent<AudioSource>();
        s->volume = volume;
        return Ref<AudioSource>(s);
    };
    auto* sound = go->AddComponent<game::SoundManager>();
    sound->FruitCutSource = source("FruitCutSource", 0.9f);
    sound->JuicerInSource = source("JuicerInSource", 0.8f);
    sound->GeneralSource = source("GeneralSource", 1.f);
    sound->BGSource = source("BGSource", 0.5f);
    sound->BalloonBlast = source("BalloonBlast", 0.9f);
    sound->spinWheelClip = AudioClip::Load("spin_wheel");
    sound->achivementClip = AudioClip::Load("star");
    sound->cashClip = AudioClip::Load("cash");
    sound->cannonClip = AudioClip::Load("cannon_shot");
    sound->tapToContinue = AudioClip::Load("tap_continue");
    sound->popUp = AudioClip::Load("popup");
    sound->whoosh = AudioClip::Load("whoosh");
    sound->rewardConfirmed = AudioClip::Load("reward");
    sound->cheer_good = AudioClip::Load("cheer_good");
    sound->cheer_bad = AudioClip::Load("cheer_bad");
    sound->complete_bad = AudioClip::Load("complete_bad");
    sound->star = AudioClip::Load("star");
    return sound;
}

}  // namespace

namespace gameplay {

Context DataContext(const Content& content) {
    Context ctx;
    ctx.weapons = &content.File("weapons.json");
    ctx.levels = &content.File("levels.json");
    ctx.fruits = &content.File("fruits.json");
    ctx.juicers = &content.File("juicers.json");
    ctx.themes = &content.File("themes.json");
    ctx.content = &content;
    return ctx;
}

void CheckData(const Content& content) {
    Context ctx = DataContext(content);
    CheckHud(ctx);
    CheckLevels(ctx);
    CheckJug(ctx);
    CheckLauncher(ctx);
}

}  // namespace gameplay

void BuildGameplayScene(const Content& content) {
    BuildAdvertObjects(content);  // the run's advert gateway, if this is the first scene

    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->gameObject()->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = Color::Hex(0x8fd3ff);
    // The play field keeps to the bottom of a taller screen, by the jug, the launcher and the
    // super tray; the extra height goes to the sky, under the top bar.
    cam->viewAnchor = {0.5f, 0};

    GameObject* world = GameObject::Create("World");
    Canvas* canvas = Canvas::Create("Canvas");
    game::SoundManager* sound = BuildSound();
    GameObject* controller = GameObject::Create("GameManager");
    auto* gm = controller->AddComponent<game::GameManager>();
    controller->AddComponent<game::BackKey>();
    gm->storeLink = content.settings().root()["links"]["store"].OptionalString("");
    gm->BgSource = sound->BGSource;
    gm->ClickClip = AudioClip::Load("click");
    gm->GameCompleteClip = AudioClip::Load("reward");
    gm->GameFailClip = AudioClip::Load("blade_wood");

    gameplay::Context ctx = gameplay::DataContext(content);
    ctx.gm = gm;
    ctx.world = world->transform();
    ctx.canvas = canvas->transform();

    // Back to front: the background and the heads-up display, the wheel, the jug, the launcher,
    // and the panels over everything.
    gameplay::BuildHud(ctx);
    gameplay::BuildLevels(ctx);
    gameplay::BuildJug(ctx);
    gameplay::BuildLauncher(ctx);
    gameplay::BuildPanels(ctx);
    gameplay::BuildBonus(ctx);
}

}  // namespace scenes
