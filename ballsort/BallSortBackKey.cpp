/*
 * Turns one Escape press into at most one action, working outwards: a BallManager in this object's
 * own scene takes the key first, then levelChanger's open panels, and scene 0 is loaded when
 * neither has a use for it.
 */
#include "ballsort/BallSortBackKey.h"

#include "ballsort/BallManager.h"
#include "ballsort/levelChanger.h"
#include "core/SaveKeys.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Prefs.h"

namespace game {

namespace {
bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
}  // namespace

void BallSortBackKey::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (BallManager* bm = BallManager::instance.get(); bm && bm->gameObject()->scene() == gameObject()->scene()) {
        // Once fruitCount reaches level_fruit the board is won even if completePanel is not up
        // yet, so the key does nothing in that gap instead of pausing.
        if (On(bm->pausePanel)) bm->BtnAction("resume");
        else if (!On(bm->completePanel) && bm->fruitCount < bm->level_fruit) bm->BtnAction("pause");
        return;
    }
    levelChanger* menu = levelChanger::instance.get();
    if (!menu || On(menu->splash) || On(menu->LoadingPanel)) return;
    if (On(menu->SettingPanel)) {
        menu->SettingFunc(false);
        return;
    }
    for (auto* panel : {&menu->ShopPanel, &menu->ExitPanel, &menu->RateUsPanel, &menu->PolicyPanel})
        if (On(*panel)) {
            if (panel == &menu->ShopPanel) engine::Prefs::SetInt(keys::Shop, 0);  // as the back button does
            menu->backToMainMenu(*panel);
            return;
        }
    // Nothing open: back to the game's main menu, the home of every mode.
    engine::SceneManager::LoadScene(0);
}

}  // namespace game
