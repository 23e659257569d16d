/*
 * Drives the front menu by showing one panel object and hiding another, with the totals read from
 * the wallet and the switches from saved preferences. Start chooses between the shop and the main
 * panel. The first start of a run without a shop request also sets off a timed chain: splash at
 * once, analytics at 2 seconds, advert revenue reporting a second later, splash off at 9 and the
 * banner at 9.5. Each rewarded video is split in two, one method storing a code and asking for the
 * advert, the other paying out.
 */
#include "ballsort/levelChanger.h"

#include "core/AdShowInterstitial.h"
#include "core/AdsManager.h"
#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "core/Wallet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/Device.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Toast.h"

namespace game {

using engine::Prefs;
using engine::Ref;

namespace {

void Show(const Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

engine::Analytics* AnalyticsService() { return engine::Engine::current().services().analytics.get(); }

}  // namespace

// The first menu enabled keeps the slot; a second one does not displace it, and OnDisable empties
// it only for the menu that holds it.
void levelChanger::OnEnable() {
    if (!instance) instance = SelfRef<levelChanger>();
}

void levelChanger::OnDisable() {
    if (instance.get() == this) instance = nullptr;
}

void levelChanger::Start() {
    // Claims the slot again in case another menu held it during OnEnable and has let go since.
    if (!instance) instance = SelfRef<levelChanger>();

    // The request is used up here, so the next start opens the main panel again. This branch
    // leaves splashonce alone, so splash and analytics wait for the first start without a request.
    if (Prefs::GetInt(keys::Shop, 0) == 1) {
        Show(MainMenuPanel, false);
        Show(ShopPanel, true);
        Prefs::SetInt(keys::Shop, 0);
    } else {
        Show(MainMenuPanel, true);
        Show(ShopPanel, false);
        // The flag is static and outlives this object: a menu built later in the same run skips
        // the splash and asks for the banner straight away.
        if (splashonce) {
            Banner();
        } else {
            Show(splash, true);
            Invoke([this] { OffSplash(); }, kSplashSeconds, "OffSplash");
            Invoke([this] { GaInitilaze(); }, kAnalyticsAt, "GaInitilaze");
            splashonce = true;
        }
    }

    RefreshMusic();
    RefreshSound();
    // Leaving the shop clears the request, even one written again while it was open.
    if (backBTN) backBTN->onClick.AddListener([] { Prefs::SetInt(keys::Shop, 0); });
    if (totScore) totScore->text = std::to_string(Wallet::Coins());
    if (totDiamond) totDiamond->text = std::to_string(Wallet::Diamonds());
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i])
            buttons[i]->onClick.AddListener([self = SelfRef<levelChanger>(), i] {
                // The index is captured by value, so each button keeps its own tab number after
                // the loop has moved on.
                if (self) self->highligtBtns(static_cast<int>(i));
            });
}

void levelChanger::Click() {
    if (SoundManager::instance && click) SoundManager::instance->PlayGeneraClip(click);
}

void levelChanger::SwitchTo(const Ref<engine::GameObject>& panel) {
    Show(panel, true);
    Show(MainMenuPanel, false);
    Click();
}

// An empty link is only logged, with `what` naming it in the warning; without a device service
// nothing happens.
void levelChanger::OpenLink(const std::string& url, const char* what) {
    auto* device = engine::Engine::current().services().device.get();
    if (url.empty()) engine::LogWarning("No ", what, " link in the settings");
    else if (device) device->OpenURL(url);
}

// Commands are matched exactly, case included, and an unknown one does nothing. "Exit" only opens
// the exit panel; it is "Quit" that ends the program.
void levelChanger::btnActions(const std::string& actions) {
    if (actions == "Play") {
        SwitchTo(LoadingPanel);
    } else if (actions == "Exit") {
        SwitchTo(ExitPanel);
        if (AdShowInterstitial::instance) AdShowInterstitial::instance->Show_Interstitial(true);
    } else if (actions == "Policy") {
        OpenLink(policyLink, "privacy-policy");
    } else if (actions == "Shop") {
        SwitchTo(ShopPanel);
    } else if (actions == "RateUs") {
        OpenLink(storeLink, "store");
    } else if (actions == "Quit") {
        Click();
        if (auto* device = engine::Engine::current().services().device.get()) device->Quit();
    }
}

void levelChanger::highligtBtns(int index) {
    for (auto& h : highligtedBtns) Show(h, false);
    // An index outside the list leaves every tab dimmed, since the loop above has already run.
    if (index >= 0 && index < static_cast<int>(highligtedBtns.size())) Show(highligtedBtns[static_cast<size_t>(index)], true);
    Click();
}

void levelChanger::backToMainMenu(Ref<engine::GameObject> panel) {
    Show(panel, false);
    Show(MainMenuPanel, true);
    Click();
    if (AdsManager::instance) AdsManager::instance->HideMrecBanner();
    Banner();
}

// Opening leaves the main panel as it is; only closing shows that panel again and asks for the
// banner.
void levelChanger::SettingFunc(bool func) {
    Show(SettingPanel, func);
    if (!func) {
        Show(MainMenuPanel, true);
        Banner();
    }
}

void levelChanger::ToggleSound() {
    // An unsaved switch reads as 1, so the first toggle stores 0. Any value other than 1 counts as
    // off and toggles to 1.
    Prefs::SetInt(keys::Sound, Prefs::GetInt(keys::Sound, 1) == 1 ? 0 : 1);
    RefreshSound();
}

void levelChanger::ToggleMusic() {
    Prefs::SetInt(keys::Music, Prefs::GetInt(keys::Music, 1) == 1 ? 0 : 1);
    RefreshMusic();
}

// Sets both looks and the playback from the saved value, so it serves at start as well as after a
// toggle. The sound switch has no such playback step: RefreshSound changes only the pictures.
void levelChanger::RefreshMusic() {
    bool on = Prefs::GetInt(keys::Music, 1) == 1;
    Show(musicToggle[1], on);
    Show(musicToggle[0], !on);
    if (SoundManager* s = SoundManager::instance.get()) {
        if (on) s->PlayBGClip();
        else if (s->BGSource) s->BGSource->Stop();
    }
}

void levelChanger::RefreshSound() {
    bool on = Prefs::GetInt(keys::Sound, 1) == 1;
    Show(soundToggle[1], on);
    Show(soundToggle[0], !on);
}

void levelChanger::MoreGame() { OpenLink(developerLink, "developer"); }

void levelChanger::WatchVideoDiamond() {
    // Stored before the advert is requested, so the code is in place by the time a reward can
    // arrive; 5 marks diamonds and 6 coins.
    Prefs::SetInt(keys::rewardValue, 5);
    if (AdsManager::instance) AdsManager::instance->ShowRewardedAd();
}

void levelChanger::DiamondComplete() {
    Wallet::AddDiamonds(kVideoDiamonds);
    if (totDiamond) totDiamond->text = std::to_string(Wallet::Diamonds());
    // The amount is spelled out in the text, so it has to change together with kVideoDiamonds; the
    // coin message depends on kVideoCoins in the same way.
    engine::Toast::Show("You Got 10 Diamonds", 1, engine::Color::black(), engine::ToastPosition::MiddleCenter);
}

void levelChanger::WatchVideoCions() {
    Prefs::SetInt(keys::rewardValue, 6);
    if (AdsManager::instance) AdsManager::instance->ShowRewardedAd();
}

void levelChanger::CoinComplete() {
    Wallet::AddCoins(kVideoCoins);
    if (totScore) totScore->text = std::to_string(Wallet::Coins());
    engine::Toast::Show("You Got 300 Coins", 1, engine::Color::black(), engine::ToastPosition::MiddleCenter);
}

void levelChanger::OffSplash() {
    Show(splash, false);
    Invoke([this] { Banner(); }, 0.5f, "Banner");
    if (AdsManager::instance) AdsManager::instance->ShowAdIfReady();
}

void levelChanger::GaInitilaze() {
    if (engine::Analytics* a = AnalyticsService()) a->Initialize();
    Invoke([this] { AdImpression(); }, 1, "AdImpression");
}

void levelChanger::AdImpression() {
    // Every advert's impression revenue goes on to analytics, for the rest of the run.
    if (auto* ads = engine::Engine::current().services().ads.get()) {
        // Subscribing twice would report each payment twice; splashonce prevents that by letting
        // Start schedule this chain once a run. The handler captures nothing of the menu and looks
        // analytics up at each notice, so it does not depend on this object staying alive.
        for (engine::AdFormat f : {engine::AdFormat::Interstitial, engine::AdFormat::Rewarded, engine::AdFormat::Banner,
                                   engine::AdFormat::MRec, engine::AdFormat::AppOpen})
            ads->Subscribe(engine::AdNoticeKind::Revenue, f, [](const engine::AdNotice& n) {
                if (engine::Analytics* a = AnalyticsService()) a->ReportImpression(n.networkName, n.revenue);
            });
    }
    if (engine::Analytics* a = AnalyticsService()) a->ProgressionEvent(engine::ProgressionStatus::Start, "MainMenu_Start");
}

void levelChanger::Banner() {
    if (AdsManager::instance) AdsManager::instance->ShowBanner();
}

}  // namespace game
