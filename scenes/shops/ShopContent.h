// What the shops sell, read once a run from the content: the 72 weapons (name, stats, blade,
// store price) with the five super-weapon lists from weapons.json, the themes from themes.json,
// the juicers from juicers.json and the gem exchange's offers from shop.json. Every fault is told
// with its file and path, and a safe value stands in, so a shop always opens.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "shops/WeaponData.h"

namespace scenes {

class Content;

struct ShopContent {
    static constexpr int kWeapons = 72;   // every index the collection can choose
    static constexpr int kThemes = 12;    // at least
    static constexpr int kJuicers = 20;   // at least

    struct Weapon {
        game::WeaponData data;  // name, stats; data.weaponImg is the blade as the stats view draws it
        std::string tier;       // the art family ("steel", "gold", ...)
        int price = 0;          // coins in the blade store
    };
    struct Item {
        std::string name;
        engine::Sprite picture;  // the shop's preview
        int price = 0;           // coins or diamonds, by the shop's rule
    };

    std::vector<Weapon> weapons;                 // exactly kWeapons
    std::array<std::vector<int>, 5> superLists;  // M, T, gun, hot, cold
    std::vector<Item> themes;
    std::vector<Item> juicers;
    std::vector<int> gemOffers;                  // coin price per offer
    std::string gemBuyPref = "GemOffer";
    std::string gemSelectPref = "GemOfferSelect";

    static ShopContent Read(const Content& content);
};

}  // namespace scenes
