/*
 * Rebuilds the whole panel from saved prefs: each achievement passes its lifetime counter and tier
 * key to Row, and EnableStars turns counter and tier into texts, stars, bar and claim button. A
 * claim runs through CliamReward to AwardGive, which pays for the present tier, saves the next one
 * and rebuilds again. The saved tier is the number of claims made, from 0 to kTiers. The row
 * number ties together kClaims, the row methods and the per-row arrays, so their orders must
 * agree.
 */
#include "menu/AchievmentSystem.h"

#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "core/Wallet.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shops/WeaponController.h"

namespace game {

using engine::Prefs;

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

// Claim name, tier key and row, in row order. Row 5 is claimed as "mapPlay" and kept under "MapPlay".
struct Claim {
    const char* name;
    const char* tierKey;
};
constexpr Claim kClaims[AchievmentSystem::kRows] = {
    {"smashIt", keys::smashIt},         {"juiceShop", keys::juiceShop}, {"warrior", keys::warrior},
    {"tryYourLuck", keys::tryYourLuck}, {"bonusPlay", keys::bonusPlay}, {"mapPlay", keys::MapPlay},
};
constexpr int kLastCountedWeapon = 59;
constexpr float kAnimSeconds = 3;

}  // namespace

int AchievmentSystem::OwnedWeapons() {
    int n = 0;
    for (int w = 0; w <= kLastCountedWeapon; ++w) n += WeaponController::Owned(w) ? 1 : 0;
    return n;
}

void AchievmentSystem::Start() {
    if (!instance) instance = SelfRef<AchievmentSystem>();
    DataSortAtStart();
}

void AchievmentSystem::DataSortAtStart() {
    // The rows add to count as they are drawn, so it starts from zero here; otherwise a second
    // rebuild would count the same rows twice.
    count = 0;
    SetText(count_text, "0");
    SmashIt();
    JuiceShop();
    Warrior();
    TryYourLuck();
    BonusPlay();
    Map();
    SetText(diamondText, std::to_string(Wallet::Diamonds()));
}

void AchievmentSystem::SmashIt() { Row(0, keys::smashIt, Prefs::GetInt(keys::FruitCount, 0)); }
void AchievmentSystem::JuiceShop() { Row(1, keys::juiceShop, Prefs::GetInt(keys::JuicesCount, 0)); }
void AchievmentSystem::Warrior() { Row(2, keys::warrior, OwnedWeapons()); }
void AchievmentSystem::TryYourLuck() { Row(3, keys::tryYourLuck, Prefs::GetInt(keys::SpinCount, 0)); }
void AchievmentSystem::BonusPlay() { Row(4, keys::bonusPlay, Prefs::GetInt(keys::BonusLevelCount, 0)); }
void AchievmentSystem::Map() { Row(5, keys::MapPlay, Prefs::GetInt(keys::MapLevel, 0)); }

void AchievmentSystem::Row(int array, const char* tierKey, int value) {
    int t = Prefs::GetInt(tierKey, 0);
    if (t >= 0 && t <= kTiers) EnableStars(array, t, value);  // any other tier freezes the row
}

void AchievmentSystem::EnableStars(int Array, int Count, int prefs) {
    const size_t r = static_cast<size_t>(Array);
    const SingleData& d = allItems[r];
    if (Count < kTiers) {
        // Count doubles as the index of the tier being worked for: after one claim it is 1, and
        // rewardItem[1] is the target.
        const int threshold = d.rewardItem[static_cast<size_t>(Count)];
        // The count itself, even past the tier's target ("640/500" beside its claim): only a
        // finished row reads at its last target.
        SetText(remainingText[r], std::to_string(prefs) + "/" + std::to_string(threshold));
        SetText(reward[r], std::to_string(d.gems[static_cast<size_t>(Count)]));
        if (Count >= 1) Show(firstStar[r], true);
        if (Count == 2) Show(secondStar[r], true);
        // A threshold of 0 or less is a fault of the data (reported as it is read): met at once.
        const float x = threshold > 0 ? static_cast<float>(prefs) / static_cast<float>(threshold) : 1.f;
        if (x >= 1) {
            Show(claimBtn[r], true);
            Show(Dot, true);
            ++count;
        }
        // A counter of 640 against 500 gives 1.28, shown as a full bar; a negative counter shows
        // an empty one.
        if (fillBar[r]) fillBar[r]->fillAmount = x > 1 ? 1.f : (x < 0 ? 0.f : x);
    } else {
        const int last = d.rewardItem[kTiers - 1];
        SetText(remainingText[r], std::to_string(last) + "/" + std::to_string(last));
        SetText(reward[r], "0");
        Show(firstStar[r], true);
        Show(secondStar[r], true);
        Show(thirdStar[r], true);
        if (fillBar[r]) fillBar[r]->fillAmount = 1;
    }
    // Written after each row, so the last row leaves the full total on show.
    SetText(count_text, std::to_string(count));
}

void AchievmentSystem::CliamReward(const std::string& name) {
    for (int row = 0; row < kRows; ++row) {
        if (name != kClaims[row].name) continue;
        // The row's own key goes along, so that AwardGive raises the same tier that was read here.
        AwardGive(Prefs::GetInt(kClaims[row].tierKey, 0), row, kClaims[row].tierKey);
        break;
    }
    if (SoundManager::instance) SoundManager::instance->CheerSound("Good");
    Show(Dot, false);
}

void AchievmentSystem::AwardGive(int attemptLvL, int Array, const std::string& pref) {
    // A finished row has tier 3, which has no gems entry, so it pays nothing and is just redrawn.
    if (attemptLvL >= 0 && attemptLvL < kTiers) {
        const size_t r = static_cast<size_t>(Array);
        Wallet::AddDiamonds(allItems[r].gems[static_cast<size_t>(attemptLvL)]);
        Prefs::SetInt(pref, attemptLvL + 1);
        // Hidden before the rebuild below, which shows it again if the counter already meets the
        // next tier: with targets of 50 and 500, a counter of 640 can be claimed twice in a row.
        Show(claimBtn[r], false);
        Show(diamondAnim, true);
        // A second claim within the three seconds restarts the wait; otherwise the first timer
        // would hide the animation early.
        CancelInvoke("StopAnim");
        Invoke([this] { StopAnim(); }, kAnimSeconds, "StopAnim");
    }
    DataSortAtStart();
}

void AchievmentSystem::StopAnim() { Show(diamondAnim, false); }

}  // namespace game
