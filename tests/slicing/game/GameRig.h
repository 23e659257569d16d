// A small level scene around the level controller alone: twenty plain level objects and three map
// level objects (each with a LevelGenerator whose place count is its fruit count), every panel,
// label, heart, dot and effect the controller shows or hides, and a sound service the recording
// audio hears. It is registered as build index 1, with a bare first scene at index 0, so reloads
// and "restart" with no hearts left can be watched.
#pragma once

#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuController.h"
#include "slicing/GameManager.h"
#include "slicing/LevelGenerator.h"
#include "slicing/WeaponsShootingController.h"
#include "tests/support/Harness.h"

namespace gametest {

inline constexpr int kLevelObjects = 20;
inline constexpr int kMapObjects = 3;

/// Fruit places of level object i: 3 to 8, so the count says which object is shown.
inline int PlacesOf(int i) { return 3 + i % 6; }

inline engine::GameObject* Obj(const std::string& name, engine::Transform* parent, bool active = true) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetActive(active);
    return go;
}

inline engine::Text* Label(const std::string& name, engine::Transform* canvas) {
    return engine::GameObject::CreateUI(name, canvas)->AddComponent<engine::Text>();
}

inline engine::GameObject* LevelObject(const std::string& name, engine::Transform* set, int places) {
    engine::GameObject* level = Obj(name, set, false);
    auto* gen = level->AddComponent<game::LevelGenerator>();
    gen->InitializePoints.assign(static_cast<size_t>(places), engine::Vector3{});
    return level;
}

inline void BuildRig() {
    using namespace engine;
    GameObject* soundGo = GameObject::Create("SoundManager");
    auto* sound = soundGo->AddComponent<game::SoundManager>();
    sound->GeneralSource = Ref<AudioSource>(Obj("GeneralSource", soundGo->transform())->AddComponent<AudioSource>());
    sound->BGSource = Ref<AudioSource>(Obj("BGSource", soundGo->transform())->AddComponent<AudioSource>());
    sound->cheer_good = AudioClip::Load("cheer_good");
    sound->cheer_bad = AudioClip::Load("cheer_bad");
    sound->complete_bad = AudioClip::Load("complete_bad");

    auto* gm = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->ClickClip = AudioClip::Load("click");
    gm->GameCompleteClip = AudioClip::Load("reward");
    gm->GameFailClip = AudioClip::Load("blade_wood");
    gm->BgSource = sound->BGSource;
    gm->gpMusic = {AudioClip::Load("music_gameplay")};
    gm->storeLink = "https://store.example.com/pulpwheel";

    GameObject* world = GameObject::Create("World");
    GameObject* levels = Obj("Levels", world->transform());
    for (int i = 0; i < kLevelObjects; ++i) LevelObject("Level" + std::to_string(i), levels->transform(), PlacesOf(i));
    GameObject* map = Obj("MapLevels", world->transform());
    for (int i = 0; i < kMapObjects; ++i) LevelObject("Map" + std::to_string(i), map->transform(), PlacesOf(i));
    gm->Levels = Ref<GameObject>(levels);
    gm->MapLevels = Ref<GameObject>(map);

    GameObject* weapon = Obj("Weapon", world->transform());
    gm->Weapon = Ref<GameObject>(weapon);
    gm->weaponAnimator = Ref<Animator>(weapon->AddComponent<Animator>());
    gm->superAbilityParticle = Ref<GameObject>(Obj("superAbilityParticle", world->transform(), false));
    gm->superParticle2 = Ref<GameObject>(Obj("superParticle2", world->transform(), false));
    gm->hot_bg = Ref<GameObject>(Obj("hot_bg", world->transform()));
    gm->cold_bg = Ref<GameObject>(Obj("cold_bg", world->transform()));

    Canvas* canvas = Canvas::Create("Canvas");
    Transform* c = canvas->transform();
    auto panel = [c](const std::string& name) { return Ref<GameObject>(GameObject::CreateUI(name, c)); };
    gm->GamePausePanel = panel("GamePausePanel");
    gm->GameFailPanel = panel("GameFailPanel");
    gm->GameCompletePanel = panel("GameCompletePanel");
    gm->RateUsPanel = panel("RateUsPanel");
    gm->spiningWheelPanel = panel("spiningWheelPanel");
    gm->skipLvlPanel = panel("skipLvlPanel");
    gm->heart_panel = panel("heart_panel");
    gm->starsOnComplete = Ref<GameObject>(GameObject::CreateUI("starsOnComplete", gm->GameCompletePanel->transform()));
    for (auto* p : {&gm->GamePausePanel, &gm->GameFailPanel, &gm->GameCompletePanel, &gm->RateUsPanel,
                    &gm->spiningWheelPanel, &gm->skipLvlPanel, &gm->heart_panel})
        (*p)->SetActive(false);

    gm->LevelNoText = Label("LevelNoText", c);
    gm->FruitsText = Label("FruitsText", c);
    gm->TotalCoinsText = Label("TotalCoinsText", c);
    gm->TotalCoins2Text = Label("TotalCoins2Text", c);
    gm->diamondText = Label("diamondText", c);
    gm->RewardTotalCoins = Label("RewardTotalCoins", c);
    gm->RewardEarnedCoins = Label("RewardEarnedCoins", c);
    gm->coins = Label("coins", c);
    gm->diamond = Label("diamond", c);
    auto* slider = GameObject::CreateUI("levelSlider", c)->AddComponent<Slider>();
    slider->maxValue = 5;
    slider->wholeNumbers = true;
    gm->levelSlider = Ref<Slider>(slider);

    gm->TopScoreBar = Ref<Image>(GameObject::CreateUI("TopScoreBar", c)->AddComponent<Image>());
    gm->TopScoreBar->sprite = Sprite("ui/top_bar");
    gm->mapTop = Sprite("map_top");
    gm->score_top = Ref<GameObject>(GameObject::CreateUI("score_top", c));
    gm->fruits_top = Ref<GameObject>(GameObject::CreateUI("fruits_top", c));
    gm->heart_top = Ref<GameObject>(GameObject::CreateUI("heart_top", c));
    gm->heartTouch = Ref<GameObject>(GameObject::CreateUI("heartTouch", c));
    gm->heart_top->SetActive(false);
    gm->heartTouch->SetActive(false);
    for (int i = 0; i < 5; ++i) gm->hearts_top.emplace_back(GameObject::CreateUI("heart" + std::to_string(i), c));

    gm->BGimage = Ref<Image>(GameObject::CreateUI("BGimage", c)->AddComponent<Image>());
    for (int i = 0; i < 12; ++i) gm->bgs.emplace_back("theme" + std::to_string(i));
    gm->forest_bg = Sprite("forest");
    gm->snow_bg = Sprite("snow");
    gm->desert_bg = Sprite("desert");

    for (int i = 0; i < 5; ++i) {
        gm->superDots.emplace_back(GameObject::CreateUI("superDot" + std::to_string(i), c));
        gm->superDots.back()->SetActive(false);
    }
    const char* clips[] = {"star", "coin", "popup"};
    for (int i = 0; i < 3; ++i) {
        gm->Messages.emplace_back(GameObject::CreateUI("Message" + std::to_string(i), c));
        gm->Messages.back()->SetActive(false);
        gm->msgSfx.push_back(AudioClip::Load(clips[i]));
    }
    gm->toturial = Ref<GameObject>(GameObject::CreateUI("toturial", c));
    gm->toturial->SetActive(false);
    gm->CoinsAnimObject = Ref<GameObject>(GameObject::CreateUI("CoinsAnimObject", c));
    gm->CoinsAnimObject->SetActive(false);
    gm->balloonbtn = Ref<GameObject>(GameObject::CreateUI("balloonbtn", c));
}

/// A harness with the rig at build index 1 (named "Rig") and a bare "First" scene at index 0.
struct Rig {
    test::Harness h{[] {
        test::Harness::Options o;
        o.registerGameScenes = false;
        return o;
    }()};

    Rig() {
        h.engine().sceneManager().Add("First", 0, [] { engine::GameObject::Create("FirstSceneMarker"); });
        h.engine().sceneManager().Add("Rig", 1, BuildRig);
        h.prefs().Set("Toturial", 1);  // most tests are not about the first level's hint
    }

    /// Writes saved values, then loads the rig and runs one frame (enabling and Start have run).
    void Start() {
        h.Load("Rig");
        h.Frames(1);
        game::WeaponsShootingController::canShoot = true;  // the launcher's job; the rig has none
    }

    game::GameManager& gm() const { return *game::GameManager::instance; }
    int Int(const std::string& key, int fallback = 0) const { return engine::Prefs::GetInt(key, fallback); }
    void Set(const std::string& key, int value) { h.prefs().Set(key, value); }
    std::string Scene() const { return engine::SceneManager::GetActiveScene().name(); }
    static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

    /// The level object on show (the one active child of the set in play), or -1.
    int ShownChild(const engine::Ref<engine::GameObject>& set) const {
        int shown = -1;
        for (int i = 0; i < set->transform()->childCount(); ++i)
            if (set->transform()->GetChild(i)->gameObject()->activeSelf()) {
                if (shown >= 0) return -2;  // more than one: wrong
                shown = i;
            }
        return shown;
    }

    void Win() { gm().UpdateFruits(gm().levelFruits); }
    void Lose() { gm().CheckLevelFail(true); }
};

}  // namespace gametest
