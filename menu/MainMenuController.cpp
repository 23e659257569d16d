/*
 * Runs the main menu: string commands switch panels, start a game mode or open links, while
 * separate methods handle the settings, rewards and the daily spin. Settings and once-only flags
 * live in Prefs and are read again when needed, so the toggles and the music follow the stored
 * value. Start has to gather the audio sources before music or clicks can be heard. Coins and
 * diamonds are paid through Wallet, whose notice redraws the counters. A mode goes to the
 * LoadingController only after a check that its scene exists.
 */
#include "menu/MainMenuController.h"

#include <cstdio>

#include "core/AdsManager.h"
#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "core/Wallet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/DeferredParts.h"
#include "engine/services/Device.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "menu/LoadingController.h"
#include "menu/SavedDate.h"

namespace game {

using engine::Prefs;

namespace {

// An unset reference is skipped, so a command still does the rest of its work when a panel is not
// assigned.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void PopUpSound() {
    if (SoundManager::instance) SoundManager::instance->PopUpSound();
}

void ContinueSound() {
    if (SoundManager::instance) SoundManager::instance->PlayGeneraClip(SoundManager::instance->tapToContinue);
}

// Index 1 is the object for the on state and index 0 the one for off; exactly one of the two is
// asked to show.
void ShowToggle(const MainMenuController::Toggle& toggle, bool on) {
    Show(toggle[1], on);
    Show(toggle[0], !on);
}

// A setting flips between 1 and 0; anything that is not 1 counts as off and becomes 1.
void Flip(const char* key) { Prefs::SetInt(key, Prefs::GetInt(key, 1) == 1 ? 0 : 1); }

// A player who has never touched the setting has no stored value and gets the default 1, so music
// starts out on.
bool MusicOn() { return Prefs::GetInt(keys::Music, 1) == 1; }

// What a mode button tells the player when its game is not part of this build.
std::string ModeTitle(const std::string& scene) {
    // Other names are shown as they are, so a missing "Gameplay" would read "Gameplay is coming
    // soon!".
    if (scene == "BallSort") return "Ball Sort";
    if (scene == "ColorSort") return "Color Sort";
    return scene;
}

}  // namespace

void MainMenuController::Start() {
    engine::Time::timeScale = 1;  // a level may have left the game paused
    // The order of the components matters: source 0 plays the menu music, source 1 the map music
    // and the clicks. The list must be filled before RefreshMusic below, since MenuMusic returns
    // at once on an empty list.
    thisSources.clear();
    for (engine::AudioSource* s : gameObject()->GetComponents<engine::AudioSource>())
        thisSources.emplace_back(s);
    StartSequence(SplashSequence());
    // The counters follow the purse's notice, which comes at the end of the frame of the payment.
    UpdateCoinsDiamonds();
    Wallet::Listen(this, [this](const Wallet::Change&) { UpdateCoinsDiamonds(); });
    RefreshSound();
    RefreshMusic();
    RefreshVibration();
    // Opening the achievements once lets them count what can be claimed while the menu opens.
    Show(achievmentPanel, true);
    Show(achievmentPanel, false);
    if (MusicOn()) {
        MenuMusic(true);
        MapMusic(false);
    }
    // Runs once per save: the flag stops later starts from overwriting the first stored time.
    if (Prefs::GetInt(keys::PandaStart, 0) == 0) {
        WriteSavedDate(keys::PandaCounting, Now());
        Prefs::SetInt(keys::PandaStart, 1);
    }
    Prefs::SetInt(keys::Continuos_Fail, 0);
}

// Picks what the menu opens with: the shop when ToStore is set, otherwise the splash for
// kSplashSeconds and then the main panel. ToStore is cleared as soon as it is seen, so one request
// opens the shop once.
engine::Sequence MainMenuController::SplashSequence() {
    if (ToStore) {
        ToStore = false;
        co_await engine::NextFrame();
        Show(ShopPanel, true);
        Show(MainMenuPanel, false);
        co_return;
    }
    Show(MainMenuPanel, false);
    Show(Splash, true);
    co_await engine::Wait(kSplashSeconds);
    Show(Splash, false);
    Show(MainMenuPanel, true);
}

void MainMenuController::MenuMusic(bool play) {
    if (thisSources.empty() || !thisSources[0]) return;
    if (play) thisSources[0]->Play();
    else thisSources[0]->Stop();
}

void MainMenuController::MapMusic(bool play) {
    if (thisSources.size() < 2 || !thisSources[1]) return;
    if (play) thisSources[1]->Play();
    else thisSources[1]->Stop();
}

void MainMenuController::PlayMode(const std::string& scene) {
    Prefs::SetInt(keys::Map, 0);  // a level started from the menu is never a map level
    ContinueSound();
    // The puzzles come with their own scenes; a build without one says so rather than going dark.
    if (!engine::Engine::current().sceneManager().Has(scene)) {
        engine::Toast::Show(ModeTitle(scene) + " is coming soon!", 2, engine::Color::black(), engine::ToastPosition::MiddleCenter);
        return;
    }
    if (LoadingController::instance) LoadingController::instance->LoadLevel(scene);
    else engine::LogWarning("No loading screen in the menu; cannot load ", scene);
}

// Clears all markers before lighting one, so at most one stays lit. An index past the end leaves
// them all dark instead of reading outside the list.
void MainMenuController::SelectTab(size_t i) {
    for (auto& marker : shop_select) Show(marker, false);
    if (i < shop_select.size()) Show(shop_select[i], true);
}

// Names are matched exactly, and an unknown one changes no panel. Panels are not tracked anywhere,
// so each branch has to hide what it replaces as well as show its own.
void MainMenuController::MainMenuBtnAction(const std::string& name) {
    engine::DeferredParts::BuildAll();  // a command may open a screen the menu has not built yet
    if (name == "play") {
        PlayMode("Gameplay");
    } else if (name == "FruitSort_Play") {
        PlayMode("BallSort");
    } else if (name == "ColorSort_Play") {
        PlayMode("ColorSort");
    } else if (name == "Map_play") {
        Show(MapPanel, true);
        Show(MainMenuPanel, false);
        // With music off neither source is touched; otherwise the menu track stops as the map
        // track starts, and Map_Exit swaps them back.
        if (MusicOn()) {
            MenuMusic(false);
            MapMusic(true);
        }
        ContinueSound();
    } else if (name == "Map_Exit") {
        if (MusicOn()) {
            MenuMusic(true);
            MapMusic(false);
        }
        Show(MapPanel, false);
        Show(MainMenuPanel, true);
        ContinueSound();
    } else if (name == "exit") {
        Show(MainMenuPanel, false);
        Show(ExitPanel, true);
        PopUpSound();
    } else if (name == "settings") {
        Show(MainMenuPanel, false);
        Show(SettingsPanel, true);
        PopUpSound();
    } else if (name == "shop") {
        Show(MainMenuPanel, false);
        Show(ShopPanel, true);
        PopUpSound();
    } else if (name == "shop_weapon") {
        Show(MainMenuPanel, false);
        Show(shopWeaponPanel, true);
        SelectTab(0);
        // The four content panels exclude one another: each tab command shows its own and hides
        // the other three. A new tab has to be hidden in all of these branches and in "back".
        Show(WeaponPanel, true);
        Show(shopBgPanel, false);
        Show(juicerPanel, false);
        Show(diamondPanel, false);
        PopUpSound();
    } else if (name == "shop_bg") {
        SelectTab(1);
        Show(MainMenuPanel, false);
        Show(WeaponPanel, false);
        Show(shopBgPanel, true);
        Show(juicerPanel, false);
        Show(diamondPanel, false);
        PopUpSound();
    } else if (name == "shop_juicer") {
        // Marker numbers are positions in shop_select, not a count of the panels: the commands
        // here use 0, 1, 3 and 4, and none selects 2.
        SelectTab(3);
        Show(diamondPanel, false);
        Show(shopBgPanel, false);
        Show(WeaponPanel, false);
        Show(juicerPanel, true);
        PopUpSound();
    } else if (name == "diamond_market") {
        SelectTab(4);
        Show(WeaponPanel, false);
        Show(shopBgPanel, false);
        Show(juicerPanel, false);
        Show(diamondPanel, true);
        PopUpSound();
    } else if (name == "back") {
        // The shop reopens on its weapon tab.
        SelectTab(0);
        Show(ShopPanel, false);
        Show(WeaponPanel, true);
        Show(shopBgPanel, false);
        Show(juicerPanel, false);
        Show(diamondPanel, false);
        Show(MainMenuPanel, true);
        ClickPlay();
    } else if (name == "achievment_open") {
        Show(MainMenuPanel, false);
        Show(achievmentPanel, true);
        PopUpSound();
    } else if (name == "achievment_close") {
        Show(MainMenuPanel, true);
        Show(achievmentPanel, false);
        ClickPlay();
    } else if (name == "rate_us") {
        OpenUrl(rateUsLink);
    } else if (name == "policy") {
        OpenUrl(policyLink);
    } else if (name == "more_games") {
        OpenUrl(moreGamesLink);
    }
}

void MainMenuController::SettingPanelBtnAction(const std::string& name) {
    ClickPlay();
    if (name == "back") {
        Show(SettingsPanel, false);
        Show(MainMenuPanel, true);
    }
}

void MainMenuController::ExitPanelBtnAction(const std::string& name) {
    ClickPlay();
    if (name == "yes") {
        if (auto& device = engine::Engine::current().services().device) device->Quit();
    } else if (name == "no") {
        Show(ExitPanel, false);
        Show(MainMenuPanel, true);
    }
}

// Redraws the three toggles from the stored settings. The music one is drawn directly because
// RefreshMusic would also start or stop the menu track.
void MainMenuController::ShowToggles() {
    RefreshSound();
    RefreshVibration();
    ShowToggle(MusicToggle, MusicOn());
}

void MainMenuController::RefreshSound() { ShowToggle(SoundToggle, Prefs::GetInt(keys::Sound, 1) == 1); }

void MainMenuController::RefreshVibration() { ShowToggle(VibrationToggle, Prefs::GetInt(keys::Vibrate, 1) == 1); }

void MainMenuController::RefreshMusic() {
    bool on = MusicOn();
    ShowToggle(MusicToggle, on);
    MenuMusic(on);  // the map music is left as it is
}

void MainMenuController::SoundToggleFunction() {
    Flip(keys::Sound);
    RefreshSound();
    ClickPlay();  // heard when the sound comes on, not when it goes off
}

// The flip has to come first, since RefreshMusic reads the stored value to decide whether to play.
// The click depends on the sound setting, so it can be heard even as the music goes off.
void MainMenuController::MusicToggleFunction() {
    Flip(keys::Music);
    ClickPlay();
    RefreshMusic();
}

void MainMenuController::VibrateToggleFunction() {
    Flip(keys::Vibrate);
    RefreshVibration();
    ClickPlay();
}

// Clicks share source 1 with the map music, so with fewer than two audio sources they are silent.
void MainMenuController::ClickPlay() {
    if (!Click || Prefs::GetInt(keys::Sound, 1) != 1) return;
    if (thisSources.size() >= 2 && thisSources[1]) thisSources[1]->PlayOneShot(Click);
}

void MainMenuController::UpdateCoinsDiamonds() {
    if (TotalCoins) TotalCoins->text = std::to_string(Wallet::Coins());
    if (TotalDiamonds) TotalDiamonds->text = std::to_string(Wallet::Diamonds());
}

void MainMenuController::DailyReward(bool cond) {
    Show(dailyReward, cond);
    ClickPlay();
}

// Only records the reward code 21 and clicks; no diamonds are paid here.
void MainMenuController::BottleGem_Reward() {
    Prefs::SetInt(keys::rewardValue, 21);
    ClickPlay();
}

void MainMenuController::ClaimBottle() {
    Show(claimPanel, true);
    engine::Button* button = claimPanelBtn ? claimPanelBtn->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    // Clears earlier listeners because this runs each time the panel opens. Without it, a third
    // opening would leave three listeners, and one tap would start three claims and pay three
    // times.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { BottleClaim(); });
}

void MainMenuController::BottleClaim() {
    Show(claimPanel, false);
    StartSequence(BottleSequence());
}

// The animation and the payment come together 1 s after the claim, and the bottle disappears 1.5 s
// later, at 2.5 s. The counters need no call here, as the Wallet notice updates them.
engine::Sequence MainMenuController::BottleSequence() {
    co_await engine::Wait(1);
    Show(bottleAnim, true);
    Wallet::AddDiamonds(kBottleReward);
    co_await engine::Wait(1.5f);
    Show(gemBottle, false);
}

void MainMenuController::OpenUrl(const std::string& url) const {
    if (url.empty()) {
        engine::LogWarning("No link set for this button (scenes/data/settings.json, links)");
        return;
    }
    if (auto& device = engine::Engine::current().services().device) device->OpenURL(url);
}

void MainMenuController::CardLink(int ID) {
    // IDs count from 1 and the list from 0, so ID 5 opens entry 4. The size test also covers a
    // shorter list: with three links, IDs 4 and 5 do nothing.
    if (ID >= 1 && ID <= 5 && static_cast<size_t>(ID) <= cardLinks.size()) OpenUrl(cardLinks[static_cast<size_t>(ID - 1)]);
}

void MainMenuController::PromtionGames(int Game) {
    if (Game >= 1 && Game <= 4 && static_cast<size_t>(Game) <= promotionLinks.size())
        OpenUrl(promotionLinks[static_cast<size_t>(Game - 1)]);
}

// Pays the visit reward once per network, remembered by that network's own flag; later visits only
// open the link. ID 2, for example, uses insta_visit and socialLinks[1]. The range check must stay
// ahead of both lookups.
void MainMenuController::openLink(int ID) {
    static constexpr const char* flags[] = {keys::fb_visit, keys::insta_visit, keys::youtube_visit};
    if (ID < 1 || ID > 3) return;
    const char* flag = flags[ID - 1];
    if (Prefs::GetInt(flag, 0) == 0) {
        Wallet::AddCoins(kSocialReward);
        Prefs::SetInt(flag, 1);
    }
    OpenUrl(socialLinks[static_cast<size_t>(ID - 1)]);
}

// The next spin opens just after the midnight that ends the day following nothing but the stored
// day itself: after a spin on the 10th, 23:59 that day and exactly 00:00:00 on the 11th are
// refused, and any later moment is allowed. The hour of the last spin plays no part.
bool MainMenuController::DailySpinAllowed(const std::string& lastDateSpun, engine::DateTime now) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // "yyyy-MM-dd" exactly; anything else (the "0000-00-00" default among it) counts as long ago.
    if (lastDateSpun.size() != 10 || std::sscanf(lastDateSpun.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3)
        return true;
    // The all-zero default has the right length and parses as three numbers, so it is this test on
    // the year that turns it away. Checking the ranges here also keeps such values from reaching
    // the DateTime constructor.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > 31) return true;
    engine::DateTime midnight(y, m, d);
    if (midnight.Year() != y || midnight.Month() != m || midnight.Day() != d) return true;  // 31 February
    return now > midnight.AddDays(1);
}

// Month and day are padded to two digits because DailySpinAllowed accepts only ten characters. The
// year is not padded, so the text fits for years 1000 to 9999.
std::string MainMenuController::SpinDateText(engine::DateTime day) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d", day.Year(), day.Month(), day.Day());
    return buf;
}

void MainMenuController::YourSpinMethod() {
    // The time is taken once, so the check and the saved day agree even if midnight passes during
    // the call.
    engine::DateTime now = Now();
    if (!DailySpinAllowed(Prefs::GetString(keys::LastDateSpun, "0000-00-00"), now)) return;
    if (StartSpin) StartSpin();
    std::string today = SpinDateText(now);
    Prefs::SetString(keys::LastDateSpun, today);
    engine::Log("Player spun wheel, saving date: ", today);
}

}  // namespace game
