// The menu scene as the game builds it, headless: load it, get past the splash, and read what it
// shows by object path.
#pragma once

#include <string>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuController.h"
#include "tests/support/Harness.h"

namespace menutest {

class MenuFixture {
public:
    test::Harness h;

    /// Loads the menu and runs `seconds` (by default just past the 3 s splash). The player has
    /// seen the first start's privacy notice unless the test says otherwise.
    void Open(float seconds = 3.1f) {
        if (engine::Prefs::GetInt("PrivacyAge", -1) == -1) engine::Prefs::SetInt("PrivacyAge", 1);
        h.Load("MainMenu");
        h.Run(seconds);
    }
    game::MainMenuController& menu() { return *game::MainMenuController::instance; }
    void Set(const std::string& key, int value) { engine::Prefs::SetInt(key, value); }
    void Set(const std::string& key, const std::string& value) { engine::Prefs::SetString(key, value); }
    int Int(const std::string& key, int fallback = -99) { return engine::Prefs::GetInt(key, fallback); }
    std::string Str(const std::string& key) { return engine::Prefs::GetString(key, "<none>"); }
    std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
    static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static bool On(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
};

}  // namespace menutest
