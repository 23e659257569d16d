#include "scenes/menu/MenuBackKey.h"

#include "engine/input/Input.h"
#include "menu/MainMenuController.h"

namespace scenes::menu {

namespace {
bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
}  // namespace

void MenuBackKey::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    game::MainMenuController* m = game::MainMenuController::instance.get();
    if (!m || On(loadingImage) || On(m->Splash)) return;
    for (auto& popup : popups) {
        if (On(popup)) {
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
