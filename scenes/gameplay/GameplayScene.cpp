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
#include "scenes/kit/SceneServices.h"
#include "slicing/GameManager.h"

namespace scenes {

using namespace engine;

namespace {

// The sound service of this scene: one source per kind of sound, so a cut never cuts the music.
game::SoundManager* BuildSound() {
    using SM = game::SoundManager;
    return kit::SoundService(
        {{&SM::FruitCutSource, "FruitCutSource", 0.9f}, {&SM::JuicerInSource, "JuicerInSource", 0.8f},
         {&SM::GeneralSource, "GeneralSource"}, {&SM::BGSource, "BGSource", 0.5f}, {&SM::BalloonBlast, "BalloonBlast", 0.9f}},
        {{&SM::spinWheelClip, "spin_wheel"}, {&SM::achivementClip, "star"}, {&SM::cashClip, "cash"},
         {&SM::cannonClip, "cannon_shot"}, {&SM::tapToContinue, "tap_continue"}, {&SM::popUp, "popup"},
         {&SM::whoosh, "whoosh"}, {&SM::rewardConfirmed, "reward"}, {&SM::cheer_good, "cheer_good"},
         {&SM::cheer_bad, "cheer_bad"}, {&SM::complete_bad, "complete_bad"}, {&SM::star, "star"}});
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

    Camera* cam = kit::MainCamera(Color::Hex(0x8fd3ff));
    // The play field keeps to the bottom of a taller screen, by the jug, the launcher and the
    // super tray; the extra height goes to the sky, under the top bar.
    cam->viewAnchor = {0.5f, 0};

    GameObject* world = GameObject::Create("World");
    Canvas* canvas = Canvas::Create("Canvas");
    game::SoundManager* sound = BuildSound();
    GameObject* controller = GameObject::Create("GameManager");
    auto* gm = controller->AddComponent<game::GameManager>();
    controller->AddComponent<game::BackKey>();
    gm->storeLink = content.settings().root()["links"]["store"].OptionalLink();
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
