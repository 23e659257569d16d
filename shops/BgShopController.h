// The background tab of the menu's shop: themes for coins (0 to 8) or diamonds (9 on), a large
// preview of any theme, choosing an owned one, unlocking the previewed theme through videos, and
// a page dot that follows the theme list as it scrolls.
#pragma once

#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class Scrollbar;
class Text;
}  // namespace engine

namespace game {

class BgShopController : public engine::Behaviour {
public:
    static inline engine::Ref<BgShopController> instance;  // the live theme tab

    using ObjectRef = engine::Ref<engine::GameObject>;
    static constexpr int kLastCoinTheme = 8;  // from 9 on, themes cost diamonds

    std::vector<engine::Sprite> allBgs;                     // preview picture per theme
    std::vector<int> BgPrice;                               // coins for 0..8, diamonds from 9
    std::vector<engine::Ref<engine::Text>> BgPriceText;     // "--" once owned
    std::vector<engine::Ref<engine::Button>> ActionButtons; // per theme: buy, use or used
    engine::Sprite BuySprite, UseSprite, UsedSprite;
    std::vector<ObjectRef> dots;                            // 5 page dots
    engine::Ref<engine::Scrollbar> bar;                     // the list's position, 0..1
    engine::Ref<engine::Image> mainBg;                      // the large preview
    engine::Ref<engine::Text> bgPrice;                      // the preview's price, "--" when owned
    std::array<ObjectRef, 2> currency;                      // beside bgPrice: 0 coin, 1 diamond
    engine::Ref<engine::Text> TotalCoins, totalCoins_t, totaldiamonds_t;
    engine::AudioClip buyClip;                              // a purchase (every other press clicks)
    int bgSelected = 0;                                     // "SelectedBg" as last read
    int totalCoins = 0;                                     // the coins the counters show
    int currentBg = 0;                                      // the previewed theme

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    /// Previews theme bg.
    void BgSelect(int bg);
    /// The button of theme index: choose it if owned, else buy it.
    void InPanelButtonAction(int index);
    void UpdateButtonsStatus();
    /// Writes reward code 10 while a theme is still locked; the same control asks for the video.
    void watchVideoChance();
    /// The completion of code 10: one more video counted.
    void CompMethodvideoChance();
    /// Unlocks the previewed theme (the video path).
    void UnlockRandomItem();
    /// Lights the page dot for the list's position.
    void OnScrollValueChanged();

private:
    bool Owned(int theme) const;
    void ShowCounters();
};

}  // namespace game
