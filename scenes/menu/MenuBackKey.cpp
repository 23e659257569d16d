#include "scenes/menu/MenuBackKey.h"

#include "engine/input/Input.h"
#include "menu/MainMenuController.h"

namespace scenes::menu {

namespace {
bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

// A pop-up that is busy or holds a reward keeps its way out to itself: the claim panel (its Claim
// pays the bottle or the bank after the video) and a panel whose close button is hidden now (the
// wheel while it turns, which would stop the spin and lose its prize).
bool Held(const engine::GameObject& popup, const game::MainMenuController& m) {
    if (m.claimPanel.get() == &popup) return true;
    engine::Transform* close = popup.transform()->Find("Card/close");
    return close && !close->gameObject()->activeSelf();
}
}  // namespace

void MenuBackKey::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    game::MainMenuController* m = game::MainMenuController::instance.get();
    if (!m || On(loadingImage) || On(m->Splash)) return;
    for (auto& popup : popups) {
        if (On(popup)) {
            if (Held(*popup, *m)) return;
            popup->SetActive(false);
            m->ClickPlay();
            return;
        }
    }
    if (On(m->ExitPanel)) m->ExitPanelBtnAction("no");
    else if (On(m->SettingsPanel)) m->SettingPanelBtnAction("back");
    else if (On(m->ShopPanel)) m->MainMenuBtnAction("back");
    else if (On(m->achievmentPanel)) m->MainMenuBtnAction("achievment_close");
    else if (On(m->dailyReward)) m->DailyReward(false);
    else if (On(m->MapPanel)) m->MainMenuBtnAction("Map_Exit");
    else if (On(m->MainMenuPanel)) m->MainMenuBtnAction("exit");
}

}  // namespace scenes::menu
