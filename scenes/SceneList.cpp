#include "scenes/SceneList.h"

#include "engine/core/Engine.h"
#include "scenes/GameStatics.h"
#include "scenes/demo/DemoScene.h"
#include "scenes/gameplay/GameplayScene.h"

namespace scenes {

namespace {
engine::DataFile& settingsStore() {
    static engine::DataFile s;
    return s;
}

// Every program that runs the game's scenes links this file, so every engine it makes starts
// with the game's statics fresh.
[[maybe_unused]] const bool kStaticsResetAtStart = (engine::Engine::AddStartHook(&ResetGameStatics), true);
}  // namespace

void RegisterScenes(engine::SceneManager& manager) {
    // Until the menu exists, the engine demo stands at the head of the list.
    manager.Add("Demo", 0, BuildDemoScene);
    manager.Add("Gameplay", 1, BuildGameplayScene);
}

// The fruit game is where a run starts until the menu exists; "home" leads to the demo, whose
// Play button leads back.
std::string FirstScene() { return "Gameplay"; }

void ConfigureRun(const engine::DataFile& settings) { settingsStore() = settings; }

const engine::DataFile& RunSettings() { return settingsStore(); }

}  // namespace scenes
