// When the menu asks for a rating: on a return to the menu, once a run, after the player has won
// a few levels and only while the game is not rated yet, never over the privacy notice and only
// while the main menu is what the player sees.
#pragma once

#include "core/SaveKeys.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/services/Prefs.h"

namespace scenes::menu {

class RatePrompt : public engine::Behaviour {
public:
    static inline bool askedThisRun = false;          // one question a run is plenty
    static constexpr int kWinsBeforeAsking = 5;       // normal levels won ("LevelNo")

    engine::Ref<engine::GameObject> panel;            // the rating panel
    engine::Ref<engine::GameObject> privacyPanel;     // the first-start notice has the floor
    engine::Ref<engine::GameObject> mainMenu;         // asked over the menu itself, not under the shop a level opened
    float delay = 3.4f;                               // past the splash

    /// Whether a menu opening now should ask.
    static bool ShouldAsk() {
        return !askedThisRun && engine::Prefs::GetInt(game::keys::Rated, 0) != 1 &&
               engine::Prefs::GetInt(game::keys::LevelNo, 0) >= kWinsBeforeAsking;
    }

    void Start() override {
        if (!ShouldAsk()) return;
        Invoke([this] {
            if (privacyPanel && privacyPanel->activeInHierarchy()) return;
            // Elsewhere (the shop a level sent the player to, the map) the panel would open out of
            // sight under it; the next return to the menu asks instead.
            if (mainMenu && !mainMenu->activeInHierarchy()) return;
            if (!ShouldAsk() || !panel) return;
            askedThisRun = true;
            panel->SetActive(true);
        }, delay);
    }
};

}  // namespace scenes::menu
