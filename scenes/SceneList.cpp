#include "scenes/SceneList.h"

#include "scenes/gameplay/GameplayScene.h"
#include "scenes/menu/MainMenuScene.h"

namespace scenes {

namespace {
engine::DataFile& settingsStore() {
    static engine::DataFile s;
    return s;
}
}  // namespace

void RegisterScenes(engine::SceneManager& manager) {
    manager.Add("MainMenu", 0, BuildMainMenuScene);
    manager.Add("Gameplay", 1, BuildGameplayScene);
}

// A run starts in the menu, as "home" of every mode leads back to it.
std::string FirstScene() { return "MainMenu"; }

void ConfigureRun(const engine::DataFile& settings) { settingsStore() = settings; }

const engine::DataFile& RunSettings() { return settingsStore(); }

}  // namespace scenes
