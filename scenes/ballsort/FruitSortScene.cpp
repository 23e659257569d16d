/*
 * Assembles the ball-sort scene in one pass. The camera, the world and canvas roots, the sound
 * service and the controller come first; a Context then carries the controller, both roots and the
 * content table through the three builders. The HUD and panel builders store what the controller
 * needs in its fields.
 */
#include "scenes/ballsort/FruitSortScene.h"

#include "ballsort/BallManager.h"
#include "ballsort/BallSortBackKey.h"
#include "core/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "scenes/AdvertObjects.h"
#include "scenes/Content.h"
#include "scenes/ballsort/BallSortArt.h"
#include "scenes/ballsort/FruitSortParts.h"
#include "scenes/kit/SceneServices.h"

namespace scenes {

using namespace engine;

void BuildFruitSortScene(const Content& content) {
    BuildAdvertObjects(content);

    kit::MainCamera(Color::Hex(0x8a5fe0), -20);

    GameObject* world = GameObject::Create("World");
    Canvas* canvas = Canvas::Create("Canvas");

    // The puzzle's sound service: one source for one-shots, one for the music.
    using SM = game::SoundManager;
    game::SoundManager* sound = kit::SoundService(
        {{&SM::GeneralSource, "GeneralSource"}, {&SM::BGSource, "BGSource", 0.5f}},
        {{&SM::popUp, "popup"}, {&SM::rewardConfirmed, "reward"}, {&SM::cashClip, "cash"}, {&SM::star, "star"}});
    GameObject* controller = GameObject::Create("BallManager");
    auto* bm = controller->AddComponent<game::BallManager>();
    controller->AddComponent<game::BallSortBackKey>();
    // The music plays through the service's own source, so the sound service has to be built
    // before this line.
    bm->gpSource = sound->BGSource;
    bm->gpClip = AudioClip::Load("music_puzzle");
    bm->completeClip = AudioClip::Load("cheer_good");
    bm->click = AudioClip::Load("click");
    bm->openClip = AudioClip::Load("ball_lift");

    // This local ends with the call: a callback made by a builder must capture the pointers in it,
    // as Send does with ctx.bm, not the Context.
    ballsort::Context ctx;
    ctx.bm = bm;
    ctx.world = world->transform();
    ctx.canvas = canvas->transform();
    ctx.content = &content.Table<ballsort::BallSortContent>();
    bm->levels = ctx.content->levels;

    ballsort::BuildBoard(ctx);
    ballsort::BuildHud(ctx);
    ballsort::BuildPanels(ctx);
}

}  // namespace scenes
