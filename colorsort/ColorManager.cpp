/*
 * Turns the saved Color_Level into one level object when the scene starts, then reacts to calls:
 * button commands, tutorial steps, the win and requests for lids. Totals on the labels are read
 * from Wallet at the moment of writing, so each payout comes before its label is refreshed. A tap
 * on a win offer stores a reward code in Prefs and then asks AdsManager for a video; the matching
 * completion method pays out. Other classes reach the controller through the static instance,
 * which Awake fills in.
 */
#include "colorsort/ColorManager.h"

#include <string>

#include "core/AdsManager.h"
#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "core/Wallet.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Saturating.h"
#include "engine/object/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "menu/MainMenuController.h"

namespace game {

using namespace engine;

namespace {
// An unset label is skipped, so a scene may leave out any text written through here; Show does the
// same for objects.
void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void ColorManager::Awake() {
    // Registered before anyone starts: the tubes ask for their lids as they start.
    if (!instance) instance = SelfRef<ColorManager>();
}

void ColorManager::Start() {
    if (!instance) instance = SelfRef<ColorManager>();
    int bg = Prefs::GetInt(keys::SelectedBg, 0);
    // With five backgrounds 0 to 4 pass and 5 falls back to 0. With none even 0 fails, which is
    // why the sprite line below tests for an empty list before indexing.
    if (bg < 0 || bg >= static_cast<int>(allBgs.size())) {
        engine::LogWarning("SelectedBg ", bg, " names no background (0 to ", static_cast<int>(allBgs.size()) - 1, "); showing 0");
        bg = 0;
    }
    if (bgImg && !allBgs.empty()) bgImg->sprite = allBgs[static_cast<size_t>(bg)];

    if (gpSource) {
        gpSource->clip = gpClip;
        gpSource->loop = true;
        // A save without the Music key counts as music on.
        if (Prefs::GetInt(keys::Music, 1) == 1) gpSource->Play();
    }

    int saved = Prefs::GetInt(keys::Color_Level, 0);
    if (saved < 0) {
        // Only a tampered save holds one; it plays the first level, as the other level keys do.
        engine::LogWarning("Color_Level ", saved, " is below zero; playing the first level");
        saved = 0;
        Prefs::SetInt(keys::Color_Level, saved);
    }
    level = saved;
    if (saved == 0) {
        Show(tut, true);
        Show(hand1, true);
    }
    const int count = static_cast<int>(allLevels.size());
    // Past the last level a level is drawn at random; the tutorial belongs to the saved value, so
    // a drawn level 0 shows none.
    if (level >= count && count > 0) level = Random::Range(0, count);
    // With no templates count is 0, the test fails even for level 0, and shownLevel stays empty.
    if (level >= 0 && level < count) {
        shownLevel = Ref<GameObject>(Instantiate(allLevels[static_cast<size_t>(level)], levelParent.get()));
        shownLevel->SetActive(true);
    }

    // The label follows the saved value, not the drawn one: with 10 levels and 12 saved, a random
    // template is played but the label reads 13. A plain + 1 would overflow at the largest int.
    SetText(levelTxt, std::to_string(engine::SaturatingAdd(saved, 1)));
    SetText(coinsTxt, std::to_string(Wallet::Coins()));
    SetText(diamondTxt, std::to_string(Wallet::Diamonds()));
}

void ColorManager::BtnAction(const std::string& i) {
    if (i == "pause") {
        Time::timeScale = 0;
        Show(pausePanel, true);
    } else if (i == "resume") {
        Time::timeScale = 1;
        Show(pausePanel, false);
    } else if (i == "home") {
        // The time scale is static and not part of this object, so a pause is lifted before
        // leaving rather than left to the next scene.
        Time::timeScale = 1;
        SceneManager::LoadScene(0);
    } else if (i == "restart") {
        Time::timeScale = 1;
        SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex());
    } else if (i == "shop_on") {
        Show(shopPanel, true);
    } else if (i == "shop_off") {
        Show(shopPanel, false);
    } else if (i == "shop") {
        // Set before the load is requested, so the flag is in place however soon the menu starts.
        MainMenuController::ToStore = true;
        SceneManager::LoadScene("MainMenu");
    } else {
        return;  // not a command of this scene: nothing happens, not even the click
    }
    PlayClick();
}

// Ends the hints after Hand1Off has swapped the first hand for the second; hand1 is not touched
// here. Once tut is hidden, or if it was never shown, a call does nothing.
void ColorManager::StopTut() {
    if (tut && tut->activeSelf()) {
        tut->SetActive(false);
        Show(hand2, false);
    }
}

void ColorManager::Hand1Off() {
    Show(hand1, false);
    Show(hand2, true);
}

// Only shows the result: the 200 is a label, and nothing is added to the wallet here.
void ColorManager::Complete() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayGeneraClip(completeClip);
    Show(completePanel, true);
    SetText(win_TotalCoin, std::to_string(Wallet::Coins()));
    SetText(win_Coin, "200");
    SetText(complete_Coins, std::to_string(Wallet::Coins()));
    SetText(complete_diamonds, std::to_string(Wallet::Diamonds()));
    // The offers only write their code; the same tap then asks for the video.
    Ref<ColorManager> self = SelfRef<ColorManager>();
    if (coin2x_btn) {
        // The listener holds a Ref and tests it instead of capturing this, so a tap after the
        // controller is gone does nothing.
        coin2x_btn->onClick.AddListener([self] {
            if (self) self->Coins2x();
        });
        coin2x_btn->onClick.AddListener([] { RequestVideo(); });
    }
    if (diamond2x_btn) {
        diamond2x_btn->onClick.AddListener([self] {
            if (self) self->Diamonds2x();
        });
        diamond2x_btn->onClick.AddListener([] { RequestVideo(); });
    }
    Prefs::AddInt(keys::levelEndCounter3, 1);
}

// Both offers write the same key, so the last tap decides: coins and then diamonds leaves 19.
void ColorManager::Coins2x() { Prefs::SetInt(keys::rewardValue, kCoinOffer); }

void ColorManager::Diamonds2x() { Prefs::SetInt(keys::rewardValue, kDiamondOffer); }

void ColorManager::CoinComplete() {
    Wallet::AddCoins(kOfferCoins);
    // The 200 already shown plus the offer's 200. The button is then hidden so the offer cannot be
    // tapped again.
    SetText(win_Coin, "400");
    if (coin2x_btn) coin2x_btn->gameObject()->SetActive(false);
    SetText(complete_Coins, std::to_string(Wallet::Coins()));
}

void ColorManager::DiamondComplete() {
    Wallet::AddDiamonds(kOfferDiamonds);
    if (diamond2x_btn) diamond2x_btn->gameObject()->SetActive(false);
    SetText(complete_diamonds, std::to_string(Wallet::Diamonds()));
}

void ColorManager::RequestVideo() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowRewardedAd();
}

// ---------------------------------------------------------------- lids

GameObject* ColorManager::LidGenerator(Transform* parent, float Time) { return LidGenerator(parent, Time, nullptr); }

// Without a lid to reuse, makes a hidden copy of the template. A lid from another parent is moved
// and hidden until its time comes, while one already under this parent keeps its visibility, so
// repeated calls do not make it blink. The parameter Time hides the engine's Time class inside
// this function.
GameObject* ColorManager::LidGenerator(Transform* parent, float Time, GameObject* reuse) {
    GameObject* copy = reuse;
    if (!copy) {
        copy = Instantiate(lid, parent);
        copy->SetActive(false);
    } else if (copy->transform()->parent() != parent) {
        copy->transform()->SetParent(parent, false);
        copy->SetActive(false);
    }
    PlaceLid(copy, parent);
    // A lid shown at once needs no sequence: it shows this frame either way.
    if (Time <= 0) copy->SetActive(true);
    else StartSequence(ShowLid(Ref<GameObject>(copy), Time));
    return copy;
}

void ColorManager::PlaceLid(GameObject* copy, Transform*) const {
    if (auto* img = copy->GetComponent<Image>(); img && !allLids.empty()) img->sprite = allLids[0].sprite;
    // The cast is unchecked, so the lid template must be a UI object with a RectTransform.
    // Position and scale are set anew on each call, which clears whatever a reused lid had before.
    auto* rect = static_cast<RectTransform*>(copy->transform());
    rect->anchoredPosition = {0, 50};
    rect->localScale = {1, 1, 1};
}

// Takes the Ref by value because the sequence outlives the call that started it, and tests it
// after the wait because the lid may have been destroyed meanwhile.
Sequence ColorManager::ShowLid(Ref<GameObject> copy, float seconds) {
    co_await WaitRealtime(seconds);
    if (copy) copy->SetActive(true);
}

void ColorManager::PlayClick() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayGeneraClip(click);
}

}  // namespace game
