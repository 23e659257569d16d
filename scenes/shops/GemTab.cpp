// The gem exchange: six offers that each turn coins into 20 diamonds, once.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuController.h"
#include "scenes/kit/WalletCounter.h"
#include "scenes/shops/GemOfferLook.h"
#include "scenes/shops/ShopParts.h"
#include "shops/GemShop.h"

namespace scenes::shops {

using namespace engine;
using kit::Place;

// Puts the shop logic (GemShop) and its look (GemOfferLook) on the same area, then adds one card
// per price. The two components are tied by the offer's index and the saved-flag prefixes, so both
// must get the same prefixes and the same order of offers.
void BuildGemTab(Build& b, GameObject* area) {
    Transform* root = area->transform();
    auto* gem = area->AddComponent<game::GemShop>();
    gem->prices = b.content->gemOffers;
    gem->buyPref = b.content->gemBuyPref;
    gem->selectPref = b.content->gemSelectPref;
    auto* look = area->AddComponent<GemOfferLook>();
    look->buyPref = gem->buyPref;
    look->selectPref = gem->selectPref;

    Counters counters = CounterRow(root, {{0, 1}, {90, -36}, {176, 56}}, {{0, 1}, {276, -36}, {176, 56}});
    kit::FollowPurse(counters.coins, kit::WalletCounter::Currency::Coins);
    kit::FollowPurse(counters.diamonds, kit::WalletCounter::Currency::Diamonds);
    kit::Label(root, "Title", "Trade coins for gems", {{0.5f, 1}, {0, -120}, {560, 52}}, {.size = 40});
    CardText(root, "Hint", "Each offer gives 20 gems, once.", {{0.5f, 1}, {0, -168}, {560, 36}}, 28);

    const Vector2 card{184, 250};
    Ref<game::GemShop> ref(gem);
    Ref<GemOfferLook> lookRef(look);
    for (size_t i = 0; i < gem->prices.size(); ++i) {
        const int col = static_cast<int>(i % 3), row = static_cast<int>(i / 3);
        // Three cards to a row, with the middle column at x 0. Offer 4 is column 1, row 1, so it
        // sits at x 0 and y -330 - 268 = -598; offer 0 sits at x -198 and y -330.
        GameObject* go = kit::Node(root, "Offer" + std::to_string(i),
                                   {{0.5f, 1}, {(static_cast<float>(col) - 1) * (card.x + 14), -330 - static_cast<float>(row) * (card.y + 18)}, card});
        Image* frame = go->AddComponent<Image>();
        frame->sprite = Sprite("ui/slot");
        Button* button = go->AddComponent<Button>();
        button->targetGraphic = Ref<Graphic>(frame);
        const int index = static_cast<int>(i);
        // The look is refreshed after buyGems so that it reads the flags as the press left them.
        // The index is captured by value because the listener outlives the loop.
        button->onClick.AddListener([ref, lookRef, index, menu = Ref<game::MainMenuController>(b.menu)] {
            if (menu) menu->ClickPlay();
            if (ref) ref->buyGems(index);
            if (lookRef) lookRef->Refresh();
        });
        // Appended once per price, so a frame's place in allBtn equals the index passed to
        // buyGems.
        gem->allBtn.emplace_back(frame);
        kit::Icon(go->transform(), "Gems", "diamond_pile", {{0.5f, 1}, {0, -70}, {110, 110}});
        kit::Label(go->transform(), "Amount", "+20", {{0.5f, 1}, {0, -146}, {150, 44}}, {.size = 38});
        PriceTag tag = MakePriceTag(go->transform(), "Price", {{0.5f, 0}, {0, 40}, {140, 40}}, 32);
        // Offers are priced in coins, so the tag's diamond is hidden.
        tag.diamond->SetActive(false);
        tag.label->text = std::to_string(gem->prices[i]);
        GameObject* sold = kit::Icon(go->transform(), "Sold", "check", {{0.5f, 0}, {0, 44}, {56, 56}})->gameObject();
        sold->GetComponent<Image>()->color = kit::palette::green;
        // The label's parent is registered, not the label, so Refresh hides the whole tag once the
        // offer is bought. The position in offers becomes the number in the saved key, so the push
        // order must follow the prices.
        look->offers.push_back({Ref<Image>(frame), Ref<GameObject>(tag.label->transform()->parent()->gameObject()), Ref<GameObject>(sold)});
    }
}

}  // namespace scenes::shops
