/*
 * Fills a gem bank by the clock: each Update measures the time since the saved PandaCounting
 * moment and turns it into totalSec, from which SetBar derives the bar, the count and the saved
 * PandaGems. GetGems only writes the reward code; PandaGems later arms the menu's shared claim
 * button, and its tap runs EmptyBank, which restarts the count and pays the purse. No fill level
 * is accumulated, so time spent with the game closed counts too.
 */
#include "menu/PandaBank.h"

#include <algorithm>
#include <cstdio>

#include "core/SaveKeys.h"
#include "core/Wallet.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "menu/MainMenuController.h"
#include "menu/SavedDate.h"

namespace game {

using engine::Prefs;

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void Click() {
    if (MainMenuController::instance) MainMenuController::instance->ClickPlay();
}
}  // namespace

// The product is cut down to whole gems: 10800 s gives 0.5 * 200 = 100, while 60 s gives about
// 0.55 and so 0.
int PandaBank::GemsAfter(int seconds) {
    float fill = static_cast<float>(seconds) / static_cast<float>(kFillSeconds);
    return static_cast<int>(fill * static_cast<float>(kFullGems));
}

void PandaBank::Start() {
    if (!instance) instance = SelfRef<PandaBank>();
}

void PandaBank::OnEnable() {
    SetBar();
    ShowDiamonds();
}

void PandaBank::Update() {
    engine::TimeSpan elapsed = Now() - ReadSavedDate(keys::PandaCounting);
    // Full is declared only after 6 h 1 min. In the minute before that totalSec runs past
    // kFillSeconds, up to 21659, yet GemsAfter still cuts about 200.5 down to 200.
    if (elapsed >= totalTime) {
        Prefs::SetInt(keys::PandaComplete, 1);
        Show(questionSign, false);
        Show(full_Sign, true);
        totalSec = kFillSeconds;
    } else {
        Show(questionSign, true);
        Show(full_Sign, false);
        engine::TimeSpan left = totalTime - elapsed;
        if (panda_remain_text) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
            panda_remain_text->text = buf;
        }
        // A saved moment ahead of the clock (the phone's time set back) fills nothing yet.
        totalSec = std::max(0, static_cast<int>((totalTime - left).TotalMilliseconds() / 1000));
    }
    SetBar();
}

void PandaBank::SetBar() {
    float fill = static_cast<float>(totalSec) / static_cast<float>(kFillSeconds);
    gems = GemsAfter(totalSec);
    if (fillBar) fillBar->fillAmount = fill;
    if (gemCount) gemCount->text = std::to_string(gems);
    // Saved because the claim panel and the payout read the amount from here, not from the field.
    Prefs::SetInt(keys::PandaGems, gems);
}

void PandaBank::ShowDiamonds() {
    if (totalGems) totalGems->text = std::to_string(Wallet::Diamonds());
}

void PandaBank::PandaPanel(bool cond) {
    Show(panel, cond);
    Click();
}

void PandaBank::GetGems() {
    if (gems <= 0) {
        engine::Toast::Show("Not Enough Gems", 2, engine::Color::black(), engine::ToastPosition::MiddleCenter);
        return;
    }
    Prefs::SetInt(keys::rewardValue, 22);
    Click();
}

void PandaBank::PandaGems() {
    MainMenuController* menu = MainMenuController::instance.get();
    if (!menu) return;
    Show(menu->claimPanel, true);
    if (claimTitle) claimTitle->text = bankTitle;
    if (claimAmount) claimAmount->text = std::to_string(Prefs::GetInt(keys::PandaGems, 0));
    engine::Button* button = menu->claimPanelBtn ? menu->claimPanelBtn->GetComponent<engine::Button>() : nullptr;
    claimBtn = engine::Ref<engine::Button>(button);
    if (!button) return;
    // The gem bottle uses this button too; a listener left on it would run together with the
    // bank's on the same tap.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([bank = SelfRef<PandaBank>()] {
        if (bank) bank->EmptyBank();
    });
}

void PandaBank::EmptyBank() {
    WriteSavedDate(keys::PandaCounting, Now());
    // PandaGems still holds the amount of the last SetBar; the next Update recomputes it from the
    // moment just written.
    Wallet::AddDiamonds(Prefs::GetInt(keys::PandaGems, 0));
    if (MainMenuController* menu = MainMenuController::instance.get()) Show(menu->claimPanel, false);
    if (claimTitle) claimTitle->text = bottleTitle;
    if (claimAmount) claimAmount->text = std::to_string(MainMenuController::kBottleReward);
    // The purse tells its listeners at the end of the frame; this label shows the sum now.
    if (totalGems) totalGems->text = std::to_string(Wallet::Diamonds());
}

}  // namespace game
