#include "menu/MapLevelController.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "core/Wallet.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "menu/LoadingController.h"
#include "menu/SavedDate.h"

namespace game {

using engine::Prefs;

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void ShowAt(const std::vector<engine::Ref<engine::GameObject>>& list, int i, bool on) {
    if (i >= 0 && static_cast<size_t>(i) < list.size()) Show(list[static_cast<size_t>(i)], on);
}
}  // namespace

void MapLevelController::Awake() {
    hearts = Prefs::GetInt(keys::Heart, kMaxHearts);
    isCounting = hearts < kMaxHearts;
    // The coin counter follows the purse's notice, so a payment made while the map is open (or
    // hidden) shows without reading the save.
    Wallet::Listen(this, [this](const Wallet::Change& change) { ShowCoins(change.coins); });
}

void MapLevelController::ShowCoins(int count) {
    coins = count;
    if (coin_t) coin_t->text = std::to_string(coins);
}

void MapLevelController::ShowHearts(int count) {
    for (int i = 0; i < count && i < static_cast<int>(hearts_img.size()); ++i) ShowAt(hearts_img, i, true);
    if (heart_t) heart_t->text = std::to_string(count) + "/5";
}

void MapLevelController::OnEnable() {
    instance = SelfRef<MapLevelController>();
    ShowCoins(Wallet::Coins());
    hearts = Prefs::GetInt(keys::Heart, kMaxHearts);
    for (auto& icon : hearts_img) Show(icon, false);
    ShowHearts(hearts);

    // Past the last level there is nothing higher to open: the last button stays the pulsing one.
    int high = std::clamp(Prefs::GetInt(keys::MapLevelHigh, 0), 0, std::max(0, static_cast<int>(levels.size()) - 1));
    for (int i = 0; i <= high; ++i) {
        ShowAt(locks, i, false);
        ShowAt(stars, i, true);
    }
    ShowAt(stars, high, false);  // reached, not yet finished
    if (static_cast<size_t>(high) < levels.size() && levels[static_cast<size_t>(high)]) {
        engine::Transform* next = levels[static_cast<size_t>(high)]->transform();
        engine::Tween::Kill(next);  // reopening the map must not stack a second pulse
        next->localScale = {1, 1, 1};
        engine::Tween::Scale(next, kPulseScale, kPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void MapLevelController::Update() {
    if (isCounting) RefillStep();
}

std::string MapLevelController::TimeLeftText(engine::TimeSpan left) {
    return std::to_string(left.Hours()) + ":" + std::to_string(left.Minutes()) + ":" +
           std::to_string(left.Seconds());
}

void MapLevelController::RefillStep() {
    engine::DateTime now = Now();
    engine::TimeSpan elapsed = now - ReadSavedDate(keys::AfterHeartLose);
    if (elapsed < engine::TimeSpan()) {
        // A refill time ahead of the clock (the clock was set back) would hold the hearts for as
        // long as it was moved; the period starts again from now instead.
        engine::LogWarning("Saved date ", keys::AfterHeartLose, ": ahead of the clock; counting from now");
        WriteSavedDate(keys::AfterHeartLose, now);
        elapsed = engine::TimeSpan();
    }
    if (elapsed >= totalTime) {
        // One heart per period, counted from the last refill or the last lost level.
        int stored = Prefs::GetInt(keys::Heart, 0);
        if (stored < kMaxHearts) Prefs::SetInt(keys::Heart, stored + 1);
        WriteSavedDate(keys::AfterHeartLose, now);
        if (Prefs::GetInt(keys::Heart, 0) >= kMaxHearts) isCounting = false;
    } else {
        if (timeLeftText) timeLeftText->text = TimeLeftText(totalTime - elapsed);
    }
    hearts = Prefs::GetInt(keys::Heart, 0);
    ShowHearts(hearts);
}

void MapLevelController::SelectLevel(int ID) {
    if (hearts <= 0) {
        engine::Log("Hearts are ", hearts);
        engine::Toast::Show("Hearts are Empty", 2, engine::Color::black(), engine::ToastPosition::BottomCenter);
        Show(heartPanel, true);
        return;
    }
    Prefs::SetInt(keys::MapLevel, ID - 1);
    Prefs::SetInt(keys::Map, 1);
    if (LoadingController::instance) LoadingController::instance->LoadLevel("Gameplay");
    else engine::LogWarning("No loading screen in the menu; cannot load Gameplay");
}

void MapLevelController::HeartTime() {
    if (heartTime) heartTime->SetActive(!heartTime->activeSelf());
}

void MapLevelController::watchVideoChance() { Prefs::SetInt(keys::rewardValue, 13); }

void MapLevelController::CompleteMethod(bool completed, const std::string& advertiser) {
    engine::Log("Closed rewarded from: ", advertiser, " -> Completed ", completed ? "True" : "False");
    if (completed) Prefs::SetInt(keys::Heart, kMaxHearts);
}

}  // namespace game
