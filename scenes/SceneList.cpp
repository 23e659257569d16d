#include "scenes/SceneList.h"

#include "engine/core/Engine.h"
#include "scenes/GameStatics.h"
#include "scenes/ballsort/BallSortScene.h"
#include "scenes/ballsort/FruitSortScene.h"
#include "scenes/colorsort/ColorSortScene.h"
#include "scenes/gameplay/GameplayScene.h"
#include "scenes/menu/MainMenuScene.h"

namespace scenes {

namespace {
// Every program that runs the game's scenes links this file, so every engine it makes starts
// with the game's statics fresh.
[[maybe_unused]] const bool kStaticsResetAtStart = (engine::Engine::AddStartHook(&ResetGameStatics), true);
}  // namespace

void RegisterScenes(engine::SceneManager& manager, std::shared_ptr<const Content> content) {
    manager.Add("MainMenu", 0, [content] { BuildMainMenuScene(*content); });
    manager.Add("Gameplay", 1, [content] { BuildGameplayScene(*content); });
    manager.Add("BallSort", 2, [content] { BuildBallSortScene(*content); });
    manager.Add("ColorSort", 3, [content] { BuildColorSortScene(*content); });
    manager.Add("FruitSort", 4, [content] { BuildFruitSortScene(*content); });
}

void RegisterScenes(engine::SceneManager& manager) { RegisterScenes(manager, Content::Load(PULPWHEEL_CONTENT_DIR)); }

// A run starts in the menu, as "home" of every mode leads back to it.
std::string FirstScene() { return "MainMenu"; }

}  // namespace scenes
