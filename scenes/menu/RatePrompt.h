// When the menu asks for a rating: on a return to the menu, once a run, after the player has won
// a few levels and only while the game is not rated yet, never over the privacy notice.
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
            if (!ShouldAsk() || !panel) return;
            askedThisRun = true;
            panel->SetActive(true);
        }, delay);
    }
};

}  // namespace scenes::menu
