#include "scenes/gameplay/GameplayScene.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "scenes/AdvertObjects.h"
#include "scenes/SceneList.h"
#include "slicing/BackKey.h"
#include "scenes/gameplay/GameplayParts.h"
#include "slicing/GameManager.h"

namespace scenes {

using namespace engine;

namespace {

// The scene's data, read once per run: "next" and "restart" reload the scene many times a
// session, and the files do not change while the game runs.
struct GameplayData {
    std::string root;  // content folder the files were read from
    DataFile weapons, levels, fruits, juicers, themes;
};

DataFile LoadData(const std::string& root, const std::string& file) {
    // Messages name the file as a designer knows it (scenes/data/levels.json), wherever it lives.
    std::string path = (std::filesystem::path(root) / "data" / file).string();
    std::ifstream probe(path);
    if (!probe) {
        Log("scenes/data/", file, ": cannot be opened (", path, "); the scene uses its built-in defaults");
        return DataFile::FromText("{}", "scenes/data/" + file);
    }
    std::stringstream text;
    text << probe.rdbuf();
    return DataFile::FromText(text.str(), "scenes/data/" + file);
}

const GameplayData& Data() {
    static GameplayData data;
    std::string root = Engine::current().services().audio ? Engine::current().services().audio->contentRoot() : "";
    if (root.empty()) root = PULPWHEEL_CONTENT_DIR;
    if (data.root != root) {
        data.root = root;
        data.weapons = LoadData(root, "weapons.json");
        data.levels = LoadData(root, "levels.json");
        data.fruits = LoadData(root, "fruits.json");
        data.juicers = LoadData(root, "juicers.json");
        data.themes = LoadData(root, "themes.json");
    }
    return data;
}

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

void BuildGameplayScene() {
    const GameplayData& data = Data();
    BuildAdvertObjects();  // the run's advert gateway, if this is the first scene

    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->gameObject()->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = Color::Hex(0x8fd3ff);

    GameObject* world = GameObject::Create("World");
    Canvas* canvas = Canvas::Create("Canvas");
    game::SoundManager* sound = BuildSound();
    GameObject* controller = GameObject::Create("GameManager");
    auto* gm = controller->AddComponent<game::GameManager>();
    controller->AddComponent<game::BackKey>();
    gm->storeLink = RunSettings().root()["links"]["store"].OptionalString("");
    gm->BgSource = sound->BGSource;
    gm->ClickClip = AudioClip::Load("click");
    gm->GameCompleteClip = AudioClip::Load("reward");
    gm->GameFailClip = AudioClip::Load("blade_wood");

    gameplay::Context ctx;
    ctx.gm = gm;
    ctx.world = world->transform();
    ctx.canvas = canvas->transform();
    ctx.weapons = &data.weapons;
    ctx.levels = &data.levels;
    ctx.fruits = &data.fruits;
    ctx.juicers = &data.juicers;
    ctx.themes = &data.themes;

    // Back to front: the background and the heads-up display, the wheel, the jug, the launcher,
    // and the panels over everything.
    gameplay::BuildHud(ctx);
    gameplay::BuildLevels(ctx);
    gameplay::BuildJug(ctx);
    gameplay::BuildLauncher(ctx);
    gameplay::BuildPanels(ctx);
}

}  // namespace scenes
