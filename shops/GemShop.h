// The diamond tab of the menu's shop: a row of offers that each turn coins into 20 diamonds, once.
// Pressing an offer already bought makes it the selected one.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
}

namespace game {

class GemShop : public engine::Behaviour {
public:
    static constexpr int kDiamondsPerOffer = 20;

    std::vector<engine::Ref<engine::Image>> allBtn;  // one per offer; only their number counts
    std::vector<int> prices;                         // coins, per offer
    std::string buyPref = "GemOfferBought";          // + offer: bought when not 0
    std::string selectPref = "GemOfferSelected";     // + offer: 1 for the selected one; alone: its index

    void Start() override;
    /// Offer button btn: buys it, or selects it once bought.
    void buyGems(int btn);
};

}  // namespace game
