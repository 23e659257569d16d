// The juicer tab of the menu's shop: the jugs of the fruit-slicing levels for coins (0 to 14) or
// diamonds (15 on), a preview with a new-juicer badge from 12 on, choosing an owned one, the cheap
// ones (0 to 7) unlocked by three videos, and a page dot that follows the list as it scrolls.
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

class JuicerShop : public engine::Behaviour {
public:
    static inline engine::Ref<JuicerShop> instance;  // the live juicer tab

    using ObjectRef = engine::Ref<engine::GameObject>;
    static constexpr int kLastCoinJuicer = 14;   // from 15 on, juicers cost diamonds
    static constexpr int kLastVideoJuicer = 7;   // 0..7 can also be unlocked by videos
    static constexpr int kFirstNewJuicer = 12;   // from 12 on, the preview carries the new badge
    static constexpr int kVideosToUnlock = 3;

    std::vector<engine::Ref<engine::Button>> ActionButtons;  // per juicer: buy, use or used
    engine::Sprite BuySprite, UseSprite, UsedSprite;
    std::vector<int> juicerPrice;                            // coins for 0..14, diamonds from 15
    std::vector<engine::Ref<engine::Text>> juicerPriceText;  // "--" once owned
    ObjectRef DontHaveEnoughCashPanel;                       // the not-enough-currency panel
    engine::AudioClip buyClip;                               // a diamond purchase
    engine::Ref<engine::Text> videoText;                     // the video counter, "2/3"
    ObjectRef getBgVideo;                                    // the preview's watch-a-video button
    ObjectRef videoToBuy;                                    // its unlock-by-video button, from three videos
    engine::Ref<engine::Image> mainBg;                       // the large preview
    std::vector<engine::Sprite> allBgs;                      // preview picture per juicer
    engine::Ref<engine::Text> bgPrice;                       // the preview's price, "--" when owned
    std::array<ObjectRef, 2> currency;                       // beside bgPrice: 0 coin, 1 diamond
    ObjectRef new_icon;                                      // the preview's new-juicer badge
    engine::Ref<engine::Text> TotalCoins, totalCoins_t, totaldiamonds_t;
    std::vector<ObjectRef> dots;                             // 5 page dots
    engine::Ref<engine::Scrollbar> bar;                      // the list's position, 0..1
    int juicerSelected = 0;                                  // "SelectedJuicer" as last read
    int totalCoins = 0;                                      // the coins the counters show
    int currentJuicer = 0;                                   // the previewed juicer

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    /// Previews juicer `juicer`.
    void JuicerSelect(int juicer);
    /// The button of juicer index: choose it if owned, else buy it.
    void InPanelButtonAction(int index);
    void UpdateButtonsStatus();
    /// Writes reward code 11 while a juicer is still locked; the same control asks for the video.
    void watchVideoChance();
    /// The completion of code 11: one more video counted.
    void CompleteMethodChance();
    /// Unlocks the previewed juicer through the video path.
    void UnlockRandomItem();
    /// Lights the page dot for the list's position.
    void OnScrollValueChanged();

private:
    bool Owned(int juicer) const;
    void CheckButton();
    void DotsHandle(int dot);
    void ShowPreviewState();
    void ShowCoins();
};

}  // namespace game
