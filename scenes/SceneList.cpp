#include "scenes/SceneList.h"

#include "scenes/ballsort/FruitSortScene.h"
#include "scenes/demo/DemoScene.h"
#include "scenes/gameplay/GameplayScene.h"

namespace scenes {

namespace {
engine::DataFile& settingsStore() {
    static engine::DataFile s;
    return s;
}
}  // namespace

void RegisterScenes(engine::SceneManager& manager) {
    // Until the menu exists, the engine demo stands at the head of the list.
    manager.Add("Demo", 0, BuildDemoScene);
    manager.Add("Gameplay", 1, BuildGameplayScene);
    manager.Add("FruitSort", 4, BuildFruitSortScene);
}

// The fruit game is where a run starts until the menu exists; "home" leads to the demo, whose
// Play button leads back.
std::string FirstScene() { return "Gameplay"; }

void ConfigureRun(const engine::DataFile& settings) { settingsStore() = settings; }

const engine::DataFile& RunSettings() { return settingsStore(); }

}  // namespace scenes
