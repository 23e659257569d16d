// The price-list weapon shop beside the collection: every weapon has a coin price and an item
// button whose face says buy, use or used. Buying asks to confirm first, or shows what the coins
// do not reach; using an owned weapon chooses it. It also pays coins and diamonds for videos and
// has the shop's back commands.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ShopPanelController : public engine::Behaviour {
public:
    static inline engine::Ref<ShopPanelController> instance;  // the live panel

    using ObjectRef = engine::Ref<engine::GameObject>;

    static constexpr int kVideoCoins = 300;      // code 8
    static constexpr int kVideoCoins2 = 500;     // code 23
    static constexpr int kVideoDiamonds = 30;    // code 9

    ObjectRef DontHaveEnoughCashPanel;                     // the not-enough-cash panel
    ObjectRef AreYouSurePanel;                             // the purchase confirmation
    engine::Ref<engine::Button> AreYouSureBuyBtn;          // its confirm button, one purchase at a time
    std::vector<engine::Ref<engine::Button>> ActionButtons;  // item button per weapon index
    std::vector<ObjectRef> unlock;                         // the not-enough panel's picture of weapon i at i - 1
    engine::Sprite BuySprite, UseSprite, UsedSprite;       // item faces: not owned, owned, chosen
    std::vector<int> WeaponPrice;                          // coins, per weapon index
    std::vector<engine::Ref<engine::Text>> WeaponPriceText;  // "Sold" once owned
    std::string BuyPlayerPref = "weapon_unlocked";         // prefix of the ownership keys
    int WeaponSelected = 0;                                // "SelectedWeapon" as last read
    int totalCoins = 0;                                    // "TotalCoins" as last read

    void OnEnable() override;

    /// The item button of weapon `index`: confirm a purchase, or choose an owned weapon.
    void InPanelButtonAction(int index);
    /// "mmBack" and "subPanelBack"; any other name only clicks.
    void ShopPanelBtnActio(const std::string& name);
    void UpdateButtonsStatus();
    /// Write reward codes 8, 23 and 9; the same control asks for the video.
    void WatchVideo();
    void WatchVideo2();
    void DiamondWatchVideo();
    /// The completions of codes 8, 23 and 9.
    void CompleteMethodCoins();
    void CompleteMethodCoins2();
    void DiamondCompleteMethod();

private:
    void ItemBuyAction(int index, int price);
    void ShowCannotAfford(int index);
    bool OwnedHere(int index) const;
};

}  // namespace game
