// The ball-sort puzzle's front menu: the splash once a run, the totals, the sound and music
// switches, two rewarded videos (diamonds and coins), the links, quitting, and the shop panel the
// puzzle's shop button asks for. Its first start in a run also starts analytics for the whole run.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class levelChanger : public engine::Behaviour {
public:
    static inline engine::Ref<levelChanger> instance;  // the live menu
    static inline bool splashonce = false;             // the splash was shown in this run

    static constexpr float kSplashSeconds = 9;         // the splash covers the menu this long
    static constexpr float kAnalyticsAt = 2;           // analytics starts this long after the first start
    static constexpr int kVideoDiamonds = 10;
    static constexpr int kVideoCoins = 300;

    // ---- scene content (set by the scene builder)
    std::vector<engine::Ref<engine::Button>> buttons;            // the tab buttons; button i highlights tab i
    std::vector<engine::Ref<engine::GameObject>> highligtedBtns; // the highlight of each tab; one is shown
    engine::Ref<engine::GameObject> MainMenuPanel, ShopPanel, ExitPanel, SettingPanel, RateUsPanel, PolicyPanel, LoadingPanel;
    engine::Ref<engine::GameObject> splash;
    engine::Ref<engine::Text> totScore, totDiamond;
    engine::Ref<engine::Button> backBTN;                         // the shop panel's back button
    engine::AudioClip click;
    std::array<engine::Ref<engine::GameObject>, 2> soundToggle, musicToggle;  // [0] off look, [1] on look
    std::string policyLink, storeLink, developerLink;            // from the settings

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// The menu's commands: "Play", "Exit", "Policy", "Shop", "RateUs", "Quit".
    void btnActions(const std::string& actions);
    /// Lights tab `index` and dims the others.
    void highligtBtns(int index);
    /// Closes `panel` and shows the main panel.
    void backToMainMenu(engine::Ref<engine::GameObject> panel);
    /// Opens (true) or closes the settings.
    void SettingFunc(bool func);
    void ToggleSound();
    void ToggleMusic();
    /// The developer's page in the store.
    void MoreGame();
    /// The diamond video (code 5) and its payout.
    void WatchVideoDiamond();
    void DiamondComplete();
    /// The coin video (code 6) and its payout.
    void WatchVideoCions();
    void CoinComplete();

private:
    void RefreshMusic();
    void RefreshSound();
    void SwitchTo(const engine::Ref<engine::GameObject>& panel);
    void Click();
    void OpenLink(const std::string& url, const char* what);
    void OffSplash();
    void GaInitilaze();
    void AdImpression();
    void Banner();
};

}  // namespace game
