/*
 * Runs on two saved values: FreeSpinAvailable, which is 1 while a spin waits, and the
 * AfterSpinUsed moment. Start grants the very first spin and restores the look of one still
 * waiting. FreeSpinused saves the moment and clears the flag, after which Update counts down until
 * it sets the flag again.
 */
#include "menu/TimeStamp.h"

#include "core/SaveKeys.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Text.h"
#include "menu/SavedDate.h"

namespace game {

using engine::Prefs;

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// Days are folded into the hours, so 1 day 2 h 5 min 9 s reads 26:5:9.
std::string TimeStamp::Countdown(engine::TimeSpan left) {
    return std::to_string(left.Days() * 24 + left.Hours()) + ":" + std::to_string(left.Minutes()) + ":" +
           std::to_string(left.Seconds());
}

void TimeStamp::Start() {
    if (!Instance) Instance = SelfRef<TimeStamp>();
    if (Prefs::GetInt(keys::FirstTimeSpin, 0) == 0) {
        Show(spinBtn, true);
        Show(textBtn, false);
        Prefs::SetInt(keys::FreeSpinAvailable, 1);
        Prefs::SetInt(keys::FirstTimeSpin, 1);
        Show(spinNotification, true);
    }
    if (Prefs::GetInt(keys::FreeSpinAvailable, 0) == 1) {
        Show(spinBtn, true);
        Show(textBtn, false);
        Show(spinNotification, true);
    }
}

void TimeStamp::Update() {
    if (Prefs::GetInt(keys::FreeSpinAvailable, 0) != 0) return;
    engine::TimeSpan elapsed = Now() - ReadSavedDate(keys::AfterSpinUsed);
    if (elapsed >= totalTime) {
        Show(spinNotification, true);
        Show(spinBtn, true);
        Show(textBtn, false);
        Prefs::SetInt(keys::FreeSpinAvailable, 1);
        return;
    }
    Show(textBtn, true);
    // A saved moment ahead of the clock (the phone's time set back) counts from the full period.
    engine::TimeSpan left = totalTime - elapsed;
    // With the clock one hour behind the saved moment, elapsed is -1 h and left comes to 24 h; the
    // cap shows 23:0:0.
    if (left > totalTime) left = totalTime;
    if (timeLeftText) timeLeftText->text = Countdown(left);
}

void TimeStamp::FreeSpinused() {
    WriteSavedDate(keys::AfterSpinUsed, Now());
    Prefs::SetInt(keys::FreeSpinAvailable, 0);
    Show(spinNotification, false);
}

}  // namespace game
