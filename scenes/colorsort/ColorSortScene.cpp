#include "scenes/colorsort/ColorSortScene.h"

#include "colorsort/ColorManager.h"
#include "colorsort/raysender.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "scenes/AdvertObjects.h"
#include "scenes/Content.h"
#include "scenes/colorsort/ColorSortBackKey.h"
#include "scenes/colorsort/ColorSortParts.h"

namespace scenes {

using namespace engine;

namespace {

// One-shots of the scene (pours, clicks, the win) go through the sound service.
void BuildSound() {
    GameObject* go = GameObject::Create("SoundManager");
    auto* sound = go->AddComponent<game::SoundManager>();
    auto* general = GameObject::Create("GeneralSource", go->transform())->AddComponent<AudioSource>();
    sound->GeneralSource = Ref<AudioSource>(general);
    sound->popUp = AudioClip::Load("popup");
    sound->cashClip = AudioClip::Load("cash");
}

}  // namespace

void CheckColorSortData(const Content& content) { content.Table<ColorSortData>(); }

void BuildColorSortScene(const Content& content) {
    BuildAdvertObjects(content);

    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->gameObject()->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = Color::Hex(0x6fc3ff);

    Canvas* canvas = Canvas::Create("Canvas");
    BuildSound();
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
