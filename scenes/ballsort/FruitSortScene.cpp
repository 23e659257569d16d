#include "scenes/ballsort/FruitSortScene.h"

#include "ballsort/BallManager.h"
#include "ballsort/BallSortBackKey.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "scenes/AdvertObjects.h"
#include "scenes/Content.h"
#include "scenes/ballsort/BallSortArt.h"
#include "scenes/ballsort/FruitSortParts.h"

namespace scenes {

using namespace engine;

namespace {

// The puzzle's sound service: one source for one-shots, one for the music.
game::SoundManager* BuildSound() {
    GameObject* go = GameObject::Create("SoundManager");
    auto* sound = go->AddComponent<game::SoundManager>();
    sound->GeneralSource = Ref<AudioSource>(GameObject::Create("GeneralSource", go->transform())->AddComponent<AudioSource>());
    auto* music = GameObject::Create("BGSource", go->transform())->AddComponent<AudioSource>();
    music->volume = 0.5f;
    sound->BGSource = Ref<AudioSource>(music);
    sound->popUp = AudioClip::Load("popup");
    sound->rewardConfirmed = AudioClip::Load("reward");
    sound->cashClip = AudioClip::Load("cash");
    sound->star = AudioClip::Load("star");
    return sound;
}

}  // namespace

void BuildFruitSortScene(const Content& content) {
    BuildAdvertObjects(content);

    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->gameObject()->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -20};
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = Color::Hex(0x8a5fe0);

    GameObject* world = GameObject::Create("World");
    Canvas* canvas = Canvas::Create("Canvas");

    game::SoundManager* sound = BuildSound();
    GameObject* controller = GameObject::Create("BallManager");
    auto* bm = controller->AddComponent<game::BallManager>();
    controller->AddComponent<game::BallSortBackKey>();
    bm->gpSource = sound->BGSource;
    bm->gpClip = AudioClip::Load("music_puzzle");
    bm->completeClip = AudioClip::Load("cheer_good");
    bm->click = AudioClip::Load("click");
    bm->openClip = AudioClip::Load("ball_lift");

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
