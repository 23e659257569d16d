#include "scenes/SceneList.h"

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
}

std::string FirstScene() { return "Demo"; }

void ConfigureRun(const engine::DataFile& settings) { settingsStore() = settings; }

const engine::DataFile& RunSettings() { return settingsStore(); }

}  // namespace scenes
