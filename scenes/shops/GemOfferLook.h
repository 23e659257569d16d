// How the gem exchange's offers look: a bought offer shows its check instead of its price, and
// the selected one its gold frame. The exchange keeps no state but the saved flags, so the look
// is read from them when the tab opens and after every press.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
}

namespace scenes::shops {

class GemOfferLook : public engine::Behaviour {
public:
    struct Offer {
        engine::Ref<engine::Image> frame;      // gold when selected
        engine::Ref<engine::GameObject> price; // shown until bought
        engine::Ref<engine::GameObject> sold;  // shown once bought
    };
    std::vector<Offer> offers;
    std::string buyPref, selectPref;           // the exchange's prefixes

    void OnEnable() override { Refresh(); }
    void Refresh();
};

}  // namespace scenes::shops
