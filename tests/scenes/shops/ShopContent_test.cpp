// What the shops sell, as read from the shipped files, and what a broken file turns into: every
// fault told with its file and path, a safe value in its place, and every shop still complete.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "scenes/Content.h"
#include "scenes/shops/ShopContent.h"
#include "shops/WeaponController.h"

namespace {

namespace fs = std::filesystem;

bool Has(const std::vector<std::string>& lines, const std::string& fragment) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

TEST(ShopContent, TheShippedFilesFillEveryShop) {
    auto content = scenes::Content::Load(PULPWHEEL_CONTENT_DIR);
    const auto& shop = content->Table<scenes::ShopContent>();
    ASSERT_EQ(shop.weapons.size(), 72u);
    EXPECT_GE(shop.themes.size(), 12u);
    EXPECT_GE(shop.juicers.size(), 20u);
    EXPECT_FALSE(shop.gemOffers.empty());
    for (const auto& w : shop.weapons) EXPECT_FALSE(w.data.weaponName.empty());

    // Every kind has a weapon in every group a player reaches early (the panels' ranges).
    for (int panel = 1; panel <= 5; ++panel) {
        const auto range = game::WeaponController::kPanelRange[panel];
        for (size_t kind = 0; kind < 5; ++kind) {
            const auto& list = shop.superLists[kind];
            bool found = std::any_of(list.begin(), list.end(), [&](int w) { return w >= range.first && w <= range.last; });
            EXPECT_TRUE(found) << "kind " << kind << " in panel " << panel;
        }
    }
    // Weapon 0 is the plain start: no power.
    for (const auto& list : shop.superLists) EXPECT_EQ(std::count(list.begin(), list.end(), 0), 0);
}

TEST(ShopContent, ABrokenFileIsToldAndEveryShopStaysWhole) {
    const bool echo = engine::LogBuffer::echoToStderr;
    engine::LogBuffer::echoToStderr = false;  // the faults are the point here, not output
    const fs::path root = fs::temp_directory_path() / ("pulpwheel-shop-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    std::ofstream(root / "data" / "weapons.json")
        << R"({"m_superweapons": [3, 99, "five"], "gun_weapons": "all",
               "weapons": [{"name": "Good", "sprite": "blades/knife", "sharpness": 0.5, "smothness": 0.5,
                            "metalStrenght": 0.5, "weaponGrip": 0.5, "price": 100},
                           {"name": 7, "sharpness": 3, "price": "cheap"}]})";
    std::ofstream(root / "data" / "shop.json") << R"({"gemOffers": [], "buyPref": "Same", "selectPref": "Same"})";
    auto content = scenes::Content::Load(root.string());
    const auto& shop = content->Table<scenes::ShopContent>();
    const auto faults = content->Faults();
    fs::remove_all(root);
    engine::LogBuffer::echoToStderr = echo;

    ASSERT_EQ(shop.weapons.size(), 72u);  // the missing ones stand in as plain knives
    EXPECT_EQ(shop.weapons[0].data.weaponName, "Good");
    EXPECT_FLOAT_EQ(shop.weapons[1].data.sharpness, 0.5f);
    EXPECT_EQ(shop.weapons[1].price, 1000);
    EXPECT_EQ(shop.superLists[0], std::vector<int>({3}));
    EXPECT_TRUE(shop.superLists[2].empty());
    EXPECT_EQ(shop.gemOffers, std::vector<int>({1000}));
    EXPECT_NE(shop.gemBuyPref, shop.gemSelectPref);
    EXPECT_GE(shop.themes.size(), 1u);   // themes.json is missing altogether
    EXPECT_GE(shop.juicers.size(), 1u);

    for (const char* f : {"weapons.json: /weapons/1/name", "weapons.json: /weapons/1/sharpness", "weapons.json: /weapons/1/price",
                          "weapons.json: /m_superweapons/1", "weapons.json: /m_superweapons/2", "weapons.json: /gun_weapons",
                          "weapons.json: /weapons: expected 72 weapons, found 2", "shop.json: /gemOffers", "shop.json: /buyPref"})
        EXPECT_TRUE(Has(faults, f)) << f;
}

}  // namespace
