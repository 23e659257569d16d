/*
 * Redraws every offer from two saved flags, each kept under a prefix followed by the offer's
 * index.
 */
#include "scenes/shops/GemOfferLook.h"

#include "engine/services/Prefs.h"
#include "engine/ui/Image.h"

namespace scenes::shops {

void GemOfferLook::Refresh() {
    for (size_t i = 0; i < offers.size(); ++i) {
        const std::string n = std::to_string(i);
        // With nothing saved, offer 0 counts as bought and the others do not.
        const bool bought = engine::Prefs::GetInt(buyPref + n, i == 0 ? 1 : 0) != 0;
        const bool selected = engine::Prefs::GetInt(selectPref + n, 0) == 1;
        const Offer& o = offers[i];
        if (o.frame) o.frame->sprite = engine::Sprite(selected ? "ui/slot_selected" : "ui/slot");
        if (o.price) o.price->SetActive(!bought);
        if (o.sold) o.sold->SetActive(bought);
    }
}

}  // namespace scenes::shops
