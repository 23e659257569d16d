/*
 * Polls the clock in a sequence begun by Start and shows the marker once the saved date is
 * nextRewardDelay hours old. A click lowers isRewardReady, which makes the next pass measure
 * again.
 */
#include "menu/DailyReward.h"

#include "core/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "menu/SavedDate.h"

namespace game {

void DailyReward::Start() {
    if (engine::Prefs::GetString(keys::Reward_Claim_Datetime, "").empty()) WriteSavedDate(keys::Reward_Claim_Datetime, Now());
    // Stopping an earlier loop keeps a repeated Start from leaving two running.
    if (check_) StopSequence(check_);
    check_ = StartSequence(CheckSequence());
}

engine::Sequence DailyReward::CheckSequence() {
    for (;;) {
        if (!isRewardReady) {
            engine::TimeSpan elapsed = Now() - ReadSavedDate(keys::Reward_Claim_Datetime);
            engine::LogDebug(" ", elapsed.ToString());
            isRewardReady = elapsed.TotalHours() >= nextRewardDelay;
            if (rewardsNotification) rewardsNotification->SetActive(isRewardReady);
        }
        // A delay of zero or less becomes one second.
        co_await engine::Wait(checkForRewardDelay > 0 ? checkForRewardDelay : 1.f);
    }
}

void DailyReward::OnClaimButtonClick() {
    isRewardReady = false;
    if (rewardsNotification) rewardsNotification->SetActive(false);
}

}  // namespace game
