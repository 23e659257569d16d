// The tube style shop of the ball-sort front menu: a scrolling row of styles, each bought once
// with coins and then put in use with a second tap; the style in use is saved as "BallTubeSelect"
// and the board reads it when it builds its next level. A large preview shows the style tapped.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace game {

class BallSortShop : public engine::Behaviour {
public:
    // ---- scene content (set by the scene builder)
    std::vector<engine::Sprite> allBgs;                   // preview of each style
    std::vector<engine::Ref<engine::Button>> allBtn;      // one per style; their count is the number of styles
    std::vector<engine::Ref<engine::Text>> allPrices;     // each style's price, or "Own"
    engine::Ref<engine::Image> mainBg;                    // the large preview
    engine::Ref<engine::Text> mainPrice;                  // its price, or "--"
    std::vector<int> prices;                              // coins, by style
    std::vector<engine::Ref<engine::GameObject>> dots;    // page dots; one is shown
    engine::Sprite buySprite, UseSprite, UsedSprite;      // a style button for sale, owned, in use
    std::string buyPref = "BallTubeOwned";                // prefix of the owned flags
    std::string selectPref = "BallTubeSelect";            // the style in use, and the prefix of the in-use flags
    engine::Ref<engine::Scrollbar> bar;                   // the list's scroll bar
    int totalCoins = 0;                                   // "TotalCoins" when the shop was made
    engine::Ref<engine::Text> totalCoins_t, totaldiamonds_t;
    int currentBg = 0;                                    // the style in the preview

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    /// The button of style `btn`: buys it, or puts an owned style in use.
    void BuyBtn(int btn);
    /// Shows style `bg` in the large preview.
    void BgSelect(int bg);
    /// Follows the scroll bar with the page dots.
    void OnScrollValueChanged();

private:
    void SetLock();
    void DotsHandle(int dot);
    bool Owned(int i) const;
    bool started_ = false;
};

}  // namespace game
