// The controller of the menu scene: the splash, the panels (main menu, settings, exit question,
// the shop and its tabs, achievements, map, daily reward), the three play modes through the
// loading screen, the coin and diamond counters, the sound, music and vibration toggles, the gem
// bottle, the social links with their one-time reward, and the once-a-day spin.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/services/DateTime.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class MainMenuController : public engine::Behaviour {
public:
    static inline engine::Ref<MainMenuController> instance;  // the live menu controller
    static inline bool ToStore = false;  // a level scene asks the next menu to open on its shop

    using ObjectRef = engine::Ref<engine::GameObject>;
    using Toggle = std::array<ObjectRef, 2>;  // element 0 the off look, element 1 the on look

    ObjectRef MainMenuPanel;     // the main menu with the mode buttons
    ObjectRef SettingsPanel;     // sound, music and vibration toggles
    ObjectRef ExitPanel;         // the question whether to quit
    ObjectRef ShopPanel;         // the shop frame with its tabs
    ObjectRef shopWeaponPanel;   // the weapon shop frame
    ObjectRef WeaponPanel;       // weapon tab content
    ObjectRef shopBgPanel;       // background theme tab
    ObjectRef diamondPanel;      // gem exchange tab
    ObjectRef juicerPanel;       // juicer tab
    ObjectRef Splash;            // shown for 3 s when the menu opens
    ObjectRef notEnoughDiamond;  // shown by the weapon collection
    ObjectRef achievmentPanel;
    ObjectRef MapPanel;
    ObjectRef dailyReward;
    ObjectRef claimPanel;        // the gem bottle's claim panel
    ObjectRef claimPanelBtn;     // its claim button
    ObjectRef gemBottle;         // the bottle on the menu
    ObjectRef bottleAnim;        // what plays when the bottle is claimed
    Toggle MusicToggle, SoundToggle, VibrationToggle;
    std::vector<ObjectRef> shop_select;  // tab markers: 0 weapons, 1 backgrounds, 3 juicers, 4 diamonds
    engine::AudioClip Click;             // the menu's button click
    engine::Ref<engine::Text> TotalCoins, TotalDiamonds;
    std::vector<engine::Ref<engine::AudioSource>> thisSources;  // 0 menu music, 1 map music and the click

    // Links (settings): the game's store page, the privacy page, the maker's store page, the three
    // social pages (1 network, 2 photos, 3 videos), 5 promoted game cards and 4 promoted games.
    std::string rateUsLink, policyLink, moreGamesLink;
    std::array<std::string, 3> socialLinks;
    std::vector<std::string> cardLinks, promotionLinks;
    /// Turns the fortune wheel for the once-a-day spin (the wheel of the menu scene).
    std::function<void()> StartSpin;

    static constexpr int kSocialReward = 1000;  // coins for a first visit of a social page
    static constexpr int kBottleReward = 100;   // diamonds in the gem bottle
    static constexpr float kSplashSeconds = 3;

    void OnEnable() override { instance = SelfRef<MainMenuController>(); }
    void Start() override;
    /// Shows the three setting toggles as the settings stand (a settings panel built after Start).
    void ShowToggles();

    /// The menu's commands ("play", "shop", "Map_play", ...); any other name does nothing.
    void MainMenuBtnAction(const std::string& name);
    /// "back" closes the settings.
    void SettingPanelBtnAction(const std::string& name);
    /// "yes" quits, "no" closes the question.
    void ExitPanelBtnAction(const std::string& name);
    void SoundToggleFunction();
    void MusicToggleFunction();
    void VibrateToggleFunction();
    /// The menu's click, on source 1, while "Sound" is on. Shops and panels of the menu use it too.
    void ClickPlay();
    /// Shows the balances in the counters (at start and on every change of the purse).
    void UpdateCoinsDiamonds();
    void DailyReward(bool cond);
    /// Writes reward code 21; the same control asks for the video.
    void BottleGem_Reward();
    /// The completion of code 21: opens the claim panel with one listener on its button.
    void ClaimBottle();
    /// Promoted game card 1..5.
    void CardLink(int ID);
    /// Promoted game 1..4.
    void PromtionGames(int Game);
    /// Social page 1..3; the first visit of each pays 1000 coins.
    void openLink(int ID);
    /// The once-a-day spin: spins and records today when the day allows it.
    void YourSpinMethod();
    void OpenSpinWheel() { ClickPlay(); }

    /// Whether the once-a-day spin is due at `now` for the stored "LastDateSpun" text.
    static bool DailySpinAllowed(const std::string& lastDateSpun, engine::DateTime now);
    /// "2024-03-07".
    static std::string SpinDateText(engine::DateTime day);

private:
    engine::Sequence SplashSequence();
    engine::Sequence BottleSequence();
    void BottleClaim();
    void RefreshSound();
    void RefreshMusic();
    void RefreshVibration();
    void SelectTab(size_t i);
    void PlayMode(const std::string& scene);
    void OpenUrl(const std::string& url) const;
    void MenuMusic(bool play);
    void MapMusic(bool play);
};

}  // namespace game
