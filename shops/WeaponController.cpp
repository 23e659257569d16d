/*
 * Runs the weapon collection: it shows the chosen weapon, unlocks random ones by panel, sells
 * packs and turns the carousel pages. The saved SelectedWeapon leads: ButtonUpdate writes it,
 * CheckSuperWeapon copies it into currentWeapon and sets the power flags, and UpdateDisplayData
 * draws from currentWeapon. An unlock is a sequence started by UnlockRandomWeapon; it checks the
 * balance, shuffles, draws, pays, records the weapon and chooses it through ButtonUpdate. The
 * flags in unlocking_ mark panels whose unlock has not reached payment, so that OnDisable can turn
 * their buttons back on.
 */
#include "shops/WeaponController.h"

#include <algorithm>
#include <string>

#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "core/Wallet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "shops/ShopActions.h"

namespace game {

using engine::Prefs;
using shop::At;
using shop::SetFace;
using shop::Show;

namespace {

constexpr float kShuffleStep = 0.15f;       // each of the 15 shuffle rounds
constexpr float kWinHighlight = 0.5f;       // the won slot's highlight
constexpr float kTreasureSeconds = 3.5f;    // the result panel stays this long
constexpr float kGrowSeconds = 0.3f;        // a slot picture grows in
constexpr float kGrowGap = 0.015f;          // before the next slot starts
constexpr float kStartScale = 0.01f;

bool Holds(const std::vector<int>& list, int weapon) { return std::find(list.begin(), list.end(), weapon) != list.end(); }


}  // namespace

bool WeaponController::Owned(int weapon) { return Prefs::GetInt(keys::ItemKey(keys::UnlockWeapon, weapon), 0) == 1; }

void WeaponController::Own(int weapon) { Prefs::SetInt(keys::ItemKey(keys::UnlockWeapon, weapon), 1); }

// Both ends of a range belong to it. Panels count from 1, which leaves 0 free to mean that no
// panel has the weapon.
int WeaponController::PanelOf(int weapon) {
    for (int panel = 1; panel <= 5; ++panel)
        if (weapon >= kPanelRange[panel].first && weapon <= kPanelRange[panel].last) return panel;
    return 0;
}

float WeaponController::DisplayScale(int weapon) { return weapon >= 60 && weapon <= 67 ? 0.6f : 2.175f; }

// ---- the tab's life ----

void WeaponController::OnEnable() {
    currentWeapon = Prefs::GetInt(keys::SelectedWeapon, 0);
    UpdateWeapon();
    UpdateDisplayData();
    // The slot pictures are shrunk before the sequence grows them, so each opening of the tab
    // plays the effect from the small scale.
    RescaleAllWeapons();
    StartSequence(FadeAnimatio());
}

void WeaponController::Start() {
    instance = SelfRef<WeaponController>();
    SetVideoText(Prefs::GetInt(keys::videoCount, 0));
    if (Prefs::GetInt(keys::videoCount, 0) >= kVideosToUnlock) Show(weapon3Buy, true);
    CheckSuperWeapon();
    if (engine::Image* slot = At(weaponsUnselect, currentWeapon)) slot->sprite = weaponSelect;
    // BuyPack writes these flags, so an offer bought on an earlier visit is hidden again here.
    if (Prefs::GetInt(keys::ItemKey(keys::Pack, 0), 0) == 1) Show(pack1, false);
    if (Prefs::GetInt(keys::ItemKey(keys::Pack, 1), 0) == 1) Show(pack2, false);
    if (Prefs::GetInt(keys::ItemKey(keys::Pack, 2), 0) == 1) Show(pack3, false);
}

// Compares with the balances of the last frame and writes a label only on a change. Spending or
// rewards elsewhere thus show up without a call to this class.
void WeaponController::Update() {
    int coins = Wallet::Coins(), diamonds = Wallet::Diamonds();
    if (coinText && coins != shownCoins_) coinText->text = std::to_string(coins);
    if (diamondtext && diamonds != shownDiamonds_) diamondtext->text = std::to_string(diamonds);
    shownCoins_ = coins;
    shownDiamonds_ = diamonds;
}

void WeaponController::OnDisable() {
    // Leaving the tab ends its sequences. An unlock cut off before it was paid must not leave its
    // button dead for the rest of the visit: the next press checks the balance again anyway.
    for (int panel = 1; panel <= 5; ++panel)
        if (unlocking_[static_cast<size_t>(panel)]) {
            unlocking_[static_cast<size_t>(panel)] = false;
            EnableBuy(panel, true);
        }
    // A shuffle or win highlight cut off during its wait does not reach its own hide call, so
    // every outline is turned off here.
    for (const ObjectRef& line : outerLine) Show(line, false);
}

// ---- choosing and showing ----

void WeaponController::CheckSuperWeapon() {
    const char* flags[] = {keys::M_SuperWeapon, keys::T_SuperWeapon, keys::G_SuperWeapon, keys::Hot_SuperWeapon,
                           keys::Cold_SuperWeapon};
    // All five flags are cleared before one is set, or the powers of the weapon chosen before
    // would stay on.
    for (const char* flag : flags) Prefs::SetInt(flag, 0);
    currentWeapon = Prefs::GetInt(keys::SelectedWeapon, 0);
    // The lists must stand in the same order as flags, because one index serves both: a weapon
    // found in gun_weapons, index 2, sets G_SuperWeapon. A weapon in no list leaves all five at 0.
    const std::vector<int>* lists[] = {&m_superweapons, &three_sWeapons, &gun_weapons, &hot_sWeapons, &cold_sWeapons};
    for (size_t i = 0; i < std::size(lists); ++i)
        if (Holds(*lists[i], currentWeapon)) Prefs::SetInt(flags[i], 1);
}

const WeaponData& WeaponController::Record(int weapon) const {
    if (weapon >= 0 && weapon < static_cast<int>(weaponData.size())) return weaponData[static_cast<size_t>(weapon)];
    // A tampered or stale "SelectedWeapon": show the locked look rather than read past the table.
    engine::LogWarning("Weapons: no record for weapon ", weapon, " (", weaponData.size(), " records); showing a locked slot");
    return noWeapon;
}

void WeaponController::ShowPicture(const engine::Sprite& sprite, int weapon) {
    if (!weaponImg) return;
    weaponImg->sprite = sprite;
    // Native size: the art at its own pixels per unit, a world unit being 100 reference pixels.
    // Only a run that draws has the art at hand; one that does not (a bot, a test) must not start
    // drawing for it.
    if (auto* renderer = engine::Engine::current().FindSystem<engine::Renderer>())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(weaponImg->transform()))
            rect->sizeDelta = renderer->SpriteSize(sprite) * 100.f;
    engine::Tween::Scale(weaponImg->transform(), DisplayScale(weapon), 0.01f);
}

void WeaponController::ShowChosenPicture() {
    int chosen = Prefs::GetInt(keys::SelectedWeapon, 0);
    ShowPicture(Record(chosen).weaponImg, chosen);
    // Sets the scale directly too, so the final size does not wait for the short tween in
    // ShowPicture.
    if (weaponImg) weaponImg->transform()->localScale = engine::Vector3(1, 1, 1) * DisplayScale(chosen);
}

void WeaponController::ShowBars(const WeaponData& r) {
    std::pair<engine::Image*, float> bars[] = {{sharpnessVal.get(), r.sharpness},
                                               {smothnessVal.get(), r.smothness},
                                               {metalicStrenghtVal.get(), r.metalStrenght},
                                               {weaponGripVal.get(), r.weaponGrip}};
    for (auto [bar, fill] : bars)
        if (bar) bar->fillAmount = fill;
}

void WeaponController::UpdateDisplayData() {
    const WeaponData& r = Record(currentWeapon);
    if (weaponName) weaponName->text = r.weaponName;
    ShowPicture(r.weaponImg, currentWeapon);
    ShowBars(r);
    Show(lockImg, false);
}

// Mixes two records: the picture is the asked weapon's own, while name and bars come from
// noWeapon, so the weapon's real values are not shown.
void WeaponController::ShowlockedWeaponData(int wpn) {
    if (weaponName) weaponName->text = noWeapon.weaponName;
    ShowPicture(Record(wpn).weaponImg, wpn);
    ShowBars(noWeapon);
    Show(lockImg, true);
    shop::Click();
}

void WeaponController::UpdateTouchWeapons() {
    for (const auto& slot : weaponsUnselect)
        if (slot) slot->sprite = weaponUnselect;
}

// The save has to be written first, since CheckSuperWeapon reads it back into currentWeapon and
// UpdateDisplayData draws that. An ID outside the slots leaves the choice as it was; -1 then
// covers the display with the locked view of weapon 0.
void WeaponController::ButtonUpdate(int ID) {
    UpdateTouchWeapons();
    if (ID >= 0 && ID < static_cast<int>(weaponsUnselect.size())) {
        if (engine::Image* slot = At(weaponsUnselect, ID)) slot->sprite = weaponSelect;
        Prefs::SetInt(keys::SelectedWeapon, ID);
    }
    CheckSuperWeapon();
    UpdateDisplayData();
    if (ID == -1) ShowlockedWeaponData(0);
    shop::Click();
}

// Turns on the slots of owned weapons and turns none off, so repeating the call does no harm.
void WeaponController::UpdateWeapon() {
    for (size_t i = 0; i < allWeapons.size(); ++i)
        if (Owned(static_cast<int>(i))) Show(allWeapons[i], true);
}

// ---- the grow-in of the slot pictures ----

const std::vector<WeaponController::ObjectRef>* WeaponController::AnimRow(int row) const {
    const std::vector<ObjectRef>* rows[] = {&weaponsForAnim, &weaponsForAnim2, &weaponsForAnim3, &weaponsForAnim4,
                                            &weaponsForAnim5};
    return rows[row];
}

void WeaponController::RescaleAllWeapons() {
    // The first row's length sets the number of steps here and in FadeAnimatio, so whatever is
    // shrunk is also grown back. Shorter rows drop out by the size test.
    for (size_t i = 0; i < weaponsForAnim.size(); ++i)
        for (int row = 0; row < 5; ++row)
            if (i < AnimRow(row)->size())
                if (const ObjectRef& go = (*AnimRow(row))[i]) go->transform()->localScale = {kStartScale, kStartScale, kStartScale};
}

// Each step starts one picture in every row and then waits, so the growths overlap. By the waits
// alone, picture 10 starts at 10 x 0.015 = 0.15 s, when picture 0 is halfway through its 0.3 s.
engine::Sequence WeaponController::FadeAnimatio() {
    for (size_t i = 0; i < weaponsForAnim.size(); ++i) {
        for (int row = 0; row < 5; ++row)
            if (i < AnimRow(row)->size())
                if (const ObjectRef& go = (*AnimRow(row))[i]) engine::Tween::Scale(go->transform(), 1.f, kGrowSeconds);
        co_await engine::Wait(kGrowGap);
    }
}

// ---- random unlocks ----

void WeaponController::EnableBuy(int panel, bool on) {
    // Panels count from 1 and buttons from 0, so panel 5 uses buyBtn[4]. Other panel numbers do
    // nothing.
    if (panel >= 1 && panel <= 5)
        if (engine::Button* b = buyBtn[static_cast<size_t>(panel - 1)].get()) b->interactable = on;
}

// Looks at the balance without taking anything, so a press that cannot be paid is refused before
// the shuffle. Its cases and prices must match those of Pay, which decides after the shuffle.
bool WeaponController::CanPay(int panel) const {
    switch (panel) {
        case 1: return Wallet::Coins() >= kPanel1Coins;
        case 2: return Wallet::Coins() >= kPanel2Coins;
        case 5: return Wallet::Diamonds() >= kPanel5Diamonds;
        default: return true;  // panel 3 is paid in videos, counted before its button shows
    }
}

bool WeaponController::Pay(int panel) {
    switch (panel) {
        case 1: return Wallet::TrySpendCoins(kPanel1Coins);
        case 2: return Wallet::TrySpendCoins(kPanel2Coins);
        case 5: return Wallet::TrySpendDiamonds(kPanel5Diamonds);
        default: return true;
    }
}

void WeaponController::RefuseUnlock(int panel) {
    // The sequence switched the button off at its start, so a refusal has to switch it on again.
    EnableBuy(panel, true);
    if (panel == 5) shop::ShowNotEnoughDiamond();
    else shop::Message("Not Enough Cash", 2, engine::ToastPosition::BottomCenter);
}

void WeaponController::UnlockRandomWeapon(int panel) {
    if (panel < 1 || panel > 5 || panel == 4) {
        // Panel 4 is won on the fortune wheel; it and any other value only click.
        shop::Click();
        UpdateWeapon();
        return;
    }
    StartSequence(UnlockWeapon(panel));
}

engine::Sequence WeaponController::UnlockWeapon(int panel) {
    const Range range = kPanelRange[panel];
    // The button stays off while the sequence runs, so a second press cannot start another unlock
    // of the same panel. The flag tells OnDisable to undo that if the tab closes first.
    unlocking_[static_cast<size_t>(panel)] = true;
    EnableBuy(panel, false);
    if (!CanPay(panel)) {
        unlocking_[static_cast<size_t>(panel)] = false;
        RefuseUnlock(panel);
        shop::Click();
        UpdateWeapon();
        co_return;
    }

    int candidate = 0;
    // When this is set, the shuffle is skipped and a single draw decides. It is set after a
    // shuffle, so that a redraw does not play it again, and cleared after a win.
    if (firstTimeUnlock) {
        candidate = engine::Random::Range(range.first, range.last + 1);
    } else {
        // Every round draws anew, but only the last draw remains as the candidate; the earlier
        // ones are for show. With 15 rounds of 0.15 s this takes about 2.25 s.
        for (int round = 0; round < kShuffleRounds; ++round) {
            candidate = engine::Random::Range(range.first, range.last + 1);
            // A weapon without an outline gives an empty reference, which Show ignores, so the
            // round still keeps its length.
            const ObjectRef line = candidate < static_cast<int>(outerLine.size()) ? outerLine[static_cast<size_t>(candidate)] : ObjectRef{};
            Show(line, true);
            co_await engine::Wait(kShuffleStep);
            Show(line, false);
        }
        firstTimeUnlock = true;
    }

    // The draw may land on an owned weapon. While the panel has a locked one, the sequence starts
    // itself again, passes CanPay once more and draws without a shuffle, until a locked weapon
    // comes up.
    if (Owned(candidate)) {
        bool anyLocked = false;
        for (int w = range.first; w <= range.last && !anyLocked; ++w) anyLocked = !Owned(w);
        // Every weapon of the range owned: nothing to win, and the button stays off for this visit.
        if (anyLocked) StartSequence(UnlockWeapon(panel));
        else unlocking_[static_cast<size_t>(panel)] = false;
        shop::Click();
        UpdateWeapon();
        co_return;
    }

    // The price is taken now, from the balance as it stands now: coins spent elsewhere during the
    // shuffle must not be spent twice.
    unlocking_[static_cast<size_t>(panel)] = false;
    if (!Pay(panel)) {
        RefuseUnlock(panel);
        shop::Click();
        UpdateWeapon();
        co_return;
    }
    EnableBuy(panel, true);
    // Stored before the highlight's wait, so leaving the tab in that half second cuts the show
    // short but keeps the paid weapon.
    Own(candidate);
    // This panel's price is its videos: it is taken by setting the counter to 0 and hiding the
    // button until enough are counted again.
    if (panel == 3) {
        Prefs::SetInt(keys::videoCount, 0);
        SetVideoText(0);
        Show(weapon3Buy, false);
    }
    if (weaponWinImage && candidate < static_cast<int>(allWeaponSprites.size()))
        weaponWinImage->sprite = allWeaponSprites[static_cast<size_t>(candidate)];
    const ObjectRef line = candidate < static_cast<int>(outerLine.size()) ? outerLine[static_cast<size_t>(candidate)] : ObjectRef{};
    Show(line, true);
    co_await engine::Wait(kWinHighlight);
    Show(line, false);
    firstTimeUnlock = false;
    ShowTreasue();
    // The won weapon also becomes the selected one, with its super powers and its display.
    ButtonUpdate(candidate);
    shop::Click();
    UpdateWeapon();
}

void WeaponController::ShowTreasue() {
    Show(weaponBuyCompletePanel, true);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayGeneraClip(weaponBuyClip);
    Invoke([this] { HideTreasure(); }, kTreasureSeconds, "HideTreasure");
}

void WeaponController::HideTreasure() { Show(weaponBuyCompletePanel, false); }

// ---- packs ----

void WeaponController::BuyPack(int pack, const ObjectRef& offer, bool charge) {
    // With charge false no spend is tried. A refused spend returns before the flag is written, so
    // the offer stays on screen and unbought.
    if (charge && !Wallet::TrySpendDiamonds(kPackDiamonds)) {
        shop::ShowNotEnoughDiamond();
        return;
    }
    Prefs::SetInt(keys::ItemKey(keys::Pack, pack), 1);
    Show(offer, false);
    shop::Message("Purchase Successful", 2, engine::ToastPosition::BottomCenter);
}

void WeaponController::Buy1Pack() { BuyPack(0, pack1, true); }
void WeaponController::Buy2Pack() { BuyPack(1, pack2, true); }
void WeaponController::Buy3Pack() { BuyPack(2, pack3, false); }

// ---- carousel pages ----

void WeaponController::SliderUpdate() {
    for (size_t i = 0; i < dots.size(); ++i) {
        Show(dots[i], false);
        if (i < titles.size()) Show(titles[i], false);
        if (i < buy_btns.size()) Show(buy_btns[i], false);
    }
    // Without dots, size() - 1 below would wrap round to a huge index, so the method has to leave
    // first.
    if (dots.empty() || !slider) return;
    // Cuts the slider into equal parts: with 5 dots, 0.5 gives 2.5 and so page 2. The end value 1
    // gives 5, which min brings back to the last page, 4.
    size_t page = std::min(static_cast<size_t>(slider->value() * static_cast<float>(dots.size())), dots.size() - 1);
    Show(dots[page], true);
    if (page < titles.size()) Show(titles[page], true);
    if (page < buy_btns.size()) Show(buy_btns[page], true);
}

// ---- videos ----

void WeaponController::SetVideoText(int count) {
    if (weapon3Text) weapon3Text->text = std::to_string(count) + "/5";
}

void WeaponController::watchVideoChance() {
    Prefs::SetInt(keys::rewardValue, 6);
    shop::Click();
}

void WeaponController::CompleteMethodChance() {
    int count = Prefs::AddInt(keys::videoCount, 1);
    SetVideoText(count);
    // The fifth video makes the count 5, which passes this test and shows the unlock button;
    // before that only the text changes.
    if (count > 4) Show(weapon3Buy, true);
}

void WeaponController::VideoChanceCoins() {
    Prefs::SetInt(keys::rewardValue, 7);
    shop::Click();
}

void WeaponController::CompleteMethodCoins() {
    Wallet::AddCoins(kVideoCoins);
    // The text spells out the amount itself, so it has to be changed together with kVideoCoins.
    shop::Message("Got 300 Coins", 1, engine::ToastPosition::BottomCenter);
}

}  // namespace game
