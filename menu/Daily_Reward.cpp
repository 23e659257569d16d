/*
 * Runs the panel's renewal clock and pays its rewards. Start opens the first period; Update then
 * compares the age of the saved date with totalTime and has Start_Reward renew the offer when it
 * runs out. A video slot goes in steps: WatchVideo saves the slot, CompleteMethod reads it back
 * and shows its claim button, and CompleteVideo pays, covers the slot and opens the next. Prefs
 * carry the period, the free reward and the chosen slot between these calls.
 */
#include "menu/Daily_Reward.h"

#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "core/Wallet.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/SavedDate.h"
#include "menu/TimeStamp.h"
#include "shops/WeaponController.h"

namespace game {

using engine::Prefs;

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void Usable(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->interactable = on;
}
constexpr float kAnimSeconds = 2;
constexpr float kTreasureSeconds = 3.5f;
}  // namespace

void Daily_Reward::Start() {
    // The flag reads 0 until Start_Reward has first run, so later launches go on counting from the
    // saved date instead of starting a new period.
    if (Prefs::GetInt(keys::DailyTimeStart, 0) == 0) Start_Reward();
    if (Prefs::GetInt(keys::freereward, 0) == 1) Show(freeClaimed, true);
    RefreshCounters();
}

void Daily_Reward::Update() {
    if (Prefs::GetInt(keys::DailyTimeStart, 0) == 1) CalculateTime();
}

void Daily_Reward::CalculateTime() {
    engine::TimeSpan elapsed = Now() - ReadSavedDate(keys::DailyCounting);
    if (elapsed >= totalTime) {
        Start_Reward();
        // The next update reads the new date and writes the fresh countdown.
        return;
    }
    engine::TimeSpan left = totalTime - elapsed;
    // With a saved date two hours ahead, elapsed is -2 h and left would be 14:00:10; it is cut to
    // 12:00:10.
    if (left > totalTime) left = totalTime;  // a renewal ahead of the clock waits a full period
    if (dailyText) dailyText->text = TimeStamp::Countdown(left);
}

void Daily_Reward::Start_Reward() {
    for (auto& c : claim) Show(c, false);
    for (auto& l : locks) Show(l, false);
    for (auto& b : reward_btn) Usable(b, true);
    Prefs::SetInt(keys::freereward, 0);
    WriteSavedDate(keys::DailyCounting, Now());
    Prefs::SetInt(keys::DailyTimeStart, 1);
}

void Daily_Reward::Play(const engine::AudioClip& clip) {
    if (SoundManager::instance) SoundManager::instance->PlayGeneraClip(clip);
}

void Daily_Reward::FreeReward() {
    Play(clap);
    Wallet::AddCoins(kFreeCoins);
    Show(freeClaimed, true);
    Show(coin_anim, true);
    Play(weaponBuyClip);
    Invoke([this] { OffAnim(); }, kAnimSeconds, "OffAnim");
    Prefs::SetInt(keys::freereward, 1);
    RefreshCounters();
}

void Daily_Reward::WatchVideo(int val) {
    Prefs::SetInt(keys::rewardValue, 15);
    Prefs::SetInt(keys::DailyVideo, val);
}

void Daily_Reward::CompleteMethod() { VideoReward(Prefs::GetInt(keys::DailyVideo, 0)); }

void Daily_Reward::VideoReward(int val) {
    // The slot arrives from saved prefs, so it is checked before it indexes the arrays.
    if (val < 0 || val >= kSlots) {
        engine::LogWarning("Daily reward: video slot ", val, " does not exist; nothing to claim");
        return;
    }
    Show(allReward[static_cast<size_t>(val)], false);
    // The claim button takes the place of the slot's prize; CompleteVideo swaps them back after
    // paying.
    Show(claim[static_cast<size_t>(val)], true);
}

void Daily_Reward::CompleteVideo(int val) {
    if (val < 0 || val >= kSlots) return;
    const size_t i = static_cast<size_t>(val);
    switch (val) {
        case 0:
            Wallet::AddCoins(kSlot0Coins);
            Show(coin_anim, true);
            Play(weaponBuyClip);
            break;
        case 1:
        case 2:
            Wallet::AddDiamonds(val == 1 ? kSlot1Diamonds : kSlot2Diamonds);
            Show(gem_anim, true);
            Play(weaponBuyClip);
            break;
        default:
            // After the range check above, this case can only be slot 3.
            Treasure();
            break;
    }
    // Slot 3 is the last; without the test, i + 1 would index past the four buttons.
    if (val < kSlots - 1) Usable(reward_btn[i + 1], true);  // the next slot opens
    Show(claim[i], false);
    Show(allReward[i], true);
    Show(locks[i], true);
    Usable(reward_btn[i], false);
    Invoke([this] { OffAnim(); }, kAnimSeconds, "OffAnim");
    RefreshCounters();
}

void Daily_Reward::Treasure() {
    Show(treasure, true);
    Play(weaponBuyClip);
    // The upper bound is left out, so the draw is 0, 1 or 2. While treasure_wpn is empty, both 0
    // and 2 pay coins, which also keeps the weapon branch from indexing an empty list.
    int prize = engine::Random::Range(0, 3);
    if (prize == 2 && treasure_wpn.empty()) prize = 0;  // no weapon pictures set: the coins instead
    if (prize == 0) {
        if (treasure_Item) treasure_Item->sprite = treasure_coin;
        if (treasureText) treasureText->text = std::to_string(kTreasureCoins);
        Wallet::AddCoins(kTreasureCoins);
    } else if (prize == 1) {
        if (treasure_Item) treasure_Item->sprite = treasure_diamond;
        if (treasureText) treasureText->text = std::to_string(kTreasureDiamonds);
        Wallet::AddDiamonds(kTreasureDiamonds);
    } else {
        int c = engine::Random::Range(0, static_cast<int>(treasure_wpn.size()));
        if (treasure_Item) treasure_Item->sprite = treasure_wpn[static_cast<size_t>(c)];
        if (treasureText) treasureText->text = "New Blade!";
        // Picture and weapon share c: entry 3 is shown for weapon 15.
        WeaponController::Own(kFirstTreasureWeapon + c);
    }
    RefreshCounters();
    // The closure holds its own copy of the reference, so it does not read the panel's members
    // when it fires.
    Invoke([t = treasure] { Show(t, false); }, kTreasureSeconds, "TreasureOff");
}

void Daily_Reward::OffAnim() {
    Show(gem_anim, false);
    Show(coin_anim, false);
}

void Daily_Reward::RefreshCounters() {
    if (cointxt) cointxt->text = std::to_string(Wallet::Coins());
    if (diamondTxt) diamondTxt->text = std::to_string(Wallet::Diamonds());
}

}  // namespace game
