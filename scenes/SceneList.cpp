#include "scenes/SceneList.h"

#include "engine/core/Engine.h"
#include "scenes/GameStatics.h"
#include "scenes/colorsort/ColorSortScene.h"
#include "scenes/demo/DemoScene.h"
#include "scenes/gameplay/GameplayScene.h"

namespace scenes {

namespace {
// Every program that runs the game's scenes links this file, so every engine it makes starts
// with the game's statics fresh.
[[maybe_unused]] const bool kStaticsResetAtStart = (engine::Engine::AddStartHook(&ResetGameStatics), true);
}  // namespace

void RegisterScenes(engine::SceneManager& manager, std::shared_ptr<const Content> content) {
    // Until the menu exists, the engine demo stands at the head of the list.
    manager.Add("Demo", 0, [content] { BuildDemoScene(*content); });
    manager.Add("Gameplay", 1, [content] { BuildGameplayScene(*content); });
    manager.Add("ColorSort", 3, [content] { BuildColorSortScene(*content); });
}

void RegisterScenes(engine::SceneManager& manager) { RegisterScenes(manager, Content::Load(PULPWHEEL_CONTENT_DIR)); }

// The fruit game is where a run starts until the menu exists; "home" leads to the demo, whose
// Play button leads back.
std::string FirstScene() { return "Gameplay"; }

}  // namespace scenes
