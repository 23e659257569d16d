#include "scenes/colorsort/ColorSortScene.h"

#include "colorsort/ColorManager.h"
#include "colorsort/raysender.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "scenes/AdvertObjects.h"
#include "scenes/Content.h"
#include "scenes/colorsort/ColorSortBackKey.h"
#include "scenes/colorsort/ColorSortParts.h"
#include "scenes/kit/SceneServices.h"

namespace scenes {

using namespace engine;

void CheckColorSortData(const Content& content) { content.Table<ColorSortData>(); }

void BuildColorSortScene(const Content& content) {
    BuildAdvertObjects(content);

    kit::MainCamera(Color::Hex(0x6fc3ff));

    Canvas* canvas = Canvas::Create("Canvas");
    // One-shots of the scene (pours, clicks, the win) go through the sound service.
    using SM = game::SoundManager;
    kit::SoundService({{&SM::GeneralSource, "GeneralSource"}}, {{&SM::popUp, "popup"}, {&SM::cashClip, "cash"}, {&SM::rewardConfirmed, "reward"}});
    GameObject::Create("raysender")->AddComponent<game::raysender>();

    colorsort::Context ctx;
    GameObject* controller = GameObject::Create("ColorManager");
    ctx.cm = controller->AddComponent<game::ColorManager>();
    controller->AddComponent<colorsort::ColorSortBackKey>();
    ctx.canvas = canvas->transform();
    ctx.data = &content.Table<ColorSortData>();
    ctx.themes = &content.File("themes.json");

    // Back to front: the background and bars, the tubes (between the background and the bars),
    // the first level's hints, and the panels over everything.
    colorsort::BuildHud(ctx);
    colorsort::BuildLevels(ctx);
    ctx.cm->levelParent->SetSiblingIndex(1);
    colorsort::BuildTutorial(ctx);
    colorsort::BuildPanels(ctx);
}

}  // namespace scenes
