/*
 * Turns four JSON files into one ShopContent value. Read fills the weapons and their index lists
 * through ReadWeapons, the themes and juicers through ReadItems, and the gem offers itself.
 * Shortfalls are reported and filled in, so callers get exactly kWeapons weapons and at least one
 * theme, juicer and gem offer.
 */
#include "scenes/shops/ShopContent.h"

#include "engine/data/DataFile.h"
#include "scenes/Content.h"

namespace scenes {

using engine::DataNode;
using engine::Sprite;

namespace {

// Position matters: key k fills superLists[k], so keep this order and no more keys than that array
// has slots.
constexpr const char* kListKeys[] = {"m_superweapons", "three_sWeapons", "gun_weapons", "hot_sWeapons", "cold_sWeapons"};

// A colour the node lacks gets no entry in params, rather than a white one.
Sprite Art(const DataNode& node, const std::string& artKey, const std::string& fallback, std::initializer_list<const char*> colours) {
    Sprite s(node[artKey].String(fallback));
    for (const char* c : colours)
        if (node[c].exists()) s.params[c] = node[c].String("#ffffff");
    return s;
}

// Unlike Art, this copies whatever keys stand under "params", so a new blade colour needs no
// change here.
Sprite Blade(const DataNode& w) {
    Sprite s(w["sprite"].String("blades/knife"));
    DataNode params = w["params"];
    for (const std::string& key : params.keys()) s.params[key] = params[key].String("#ffffff");
    return s;
}

void ReadWeapons(const engine::DataFile& file, ShopContent& out) {
    DataNode root = file.root();
    DataNode list = root["weapons"];
    // Entries past kWeapons are ignored, which keeps the count exact.
    for (size_t i = 0; i < list.size() && out.weapons.size() < ShopContent::kWeapons; ++i) {
        DataNode w = list[i];
        ShopContent::Weapon weapon;
        weapon.data.weaponName = w["name"].String("Blade " + std::to_string(i + 1));
        weapon.data.weaponImg = Blade(w);
        weapon.data.sharpness = w["sharpness"].Float(0.5f, 0, 1);
        weapon.data.smothness = w["smothness"].Float(0.5f, 0, 1);
        weapon.data.metalStrenght = w["metalStrenght"].Float(0.5f, 0, 1);
        weapon.data.weaponGrip = w["weaponGrip"].Float(0.5f, 0, 1);
        weapon.tier = w["tier"].String("steel");
        weapon.price = w["price"].Int(1000, 0);
        out.weapons.push_back(std::move(weapon));
    }
    if (out.weapons.size() < ShopContent::kWeapons)
        list.Report("expected " + std::to_string(ShopContent::kWeapons) + " weapons, found " + std::to_string(out.weapons.size()) +
                    "; the shop shows the missing ones as plain knives");
    // Padding keeps each index from 0 to kWeapons - 1 valid, as the lists below rely on. The name
    // comes from the size before the push: with 70 weapons read, the fillers are "Blade 71" and
    // "Blade 72".
    while (out.weapons.size() < ShopContent::kWeapons) {
        ShopContent::Weapon filler;
        filler.data = {"Blade " + std::to_string(out.weapons.size() + 1), Sprite("blades/knife"), 0.5f, 0.5f, 0.5f, 0.5f};
        filler.price = 1000;
        out.weapons.push_back(filler);
    }
    for (size_t k = 0; k < std::size(kListKeys); ++k) {
        DataNode l = root[kListKeys[k]];
        if (!l.isArray()) {
            l.Report("expected a list of weapon indices; this kind has no weapons");
            continue;
        }
        for (size_t i = 0; i < l.size(); ++i) {
            // The default -1 lies outside the allowed 0 to 71, so it marks an entry with no usable
            // index, which is then skipped. Order and duplicates are kept.
            int index = l[i].Int(-1, 0, ShopContent::kWeapons - 1);
            if (index >= 0) out.superLists[k].push_back(index);
        }
    }
}

std::vector<ShopContent::Item> ReadItems(const engine::DataFile& file, const std::string& listKey, const std::string& artKey,
                                         size_t least, const char* what) {
    std::vector<ShopContent::Item> items;
    DataNode list = file.root()[listKey];
    for (size_t i = 0; i < list.size(); ++i) {
        DataNode n = list[i];
        ShopContent::Item item;
        item.name = n["name"].String(std::string(what) + " " + std::to_string(i + 1));
        item.picture = Art(n, artKey, "", {"GLASS", "TRIM"});
        item.price = n["price"].Int(0, 0);
        items.push_back(std::move(item));
    }
    // A short list is only reported, not padded as the weapons are; callers must use the vector's
    // size, not `least`.
    if (items.size() < least)
        list.Report("expected at least " + std::to_string(least) + " " + what + "s, found " + std::to_string(items.size()));
    if (items.empty()) items.push_back({std::string(what) + " 1", Sprite(), 0});  // item 0 is always there
    return items;
}

}  // namespace

ShopContent ShopContent::Read(const Content& content) {
    ShopContent out;
    ReadWeapons(content.File("weapons.json"), out);
    out.themes = ReadItems(content.File("themes.json"), "themes", "background", kThemes, "theme");
    out.juicers = ReadItems(content.File("juicers.json"), "juicers", "complete", kJuicers, "juicer");

    DataNode shop = content.File("shop.json").root();
    DataNode offers = shop["gemOffers"];
    for (size_t i = 0; i < offers.size(); ++i) out.gemOffers.push_back(offers[i].Int(1000, 0));
    if (out.gemOffers.empty()) {
        offers.Report("expected a list of coin prices; the gem exchange offers one at 1000");
        out.gemOffers.push_back(1000);
    }
    // The member's own initial value is the default, so an absent key keeps the prefix set in the
    // header.
    out.gemBuyPref = shop["buyPref"].String(out.gemBuyPref);
    out.gemSelectPref = shop["selectPref"].String(out.gemSelectPref);
    // Both prefixes are reset together, because replacing one could make them clash: an empty
    // buyPref beside a selectPref of "GemOffer" would otherwise end with two equal prefixes.
    if (out.gemBuyPref.empty() || out.gemBuyPref == out.gemSelectPref) {
        shop["buyPref"].Report("must be a prefix of its own; using \"GemOffer\" and \"GemOfferSelect\"");
        out.gemBuyPref = "GemOffer";
        out.gemSelectPref = "GemOfferSelect";
    }
    return out;
}


}  // namespace scenes
