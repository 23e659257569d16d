// The menu's pop-up panels: each button on a card stands above the groove near the card's foot
// (the card art's bottom 40 of 720), so no pill hangs over the card's edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/scene/DeferredParts.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/ScreenRect.h"

TEST(MenuPanels, EveryButtonStandsAboveItsCardsFoot) {
    menutest::MenuFixture m;
    m.h.engine().System<engine::DeferredParts>().deferring = false;  // every panel built with the scene
    m.Open();
    for (const char* name : {"heartPanel", "SettingsPanel", "ExitPanel", "achievmentPanel", "dailyReward", "GemBankPanel", "claimPanel",
                             "RateUsPanel", "PrivacyPanel", "AreYouSurePanel", "DontHaveEnoughCashPanel",
                             "JuicerCashPanel", "notEnoughDiamond", "SpinWheelPanel"}) {
        engine::Transform* hidden = engine::GameObject::Find("Canvas")->transform()->Find(name);  // hidden: not found by path
        ASSERT_NE(hidden, nullptr) << name;
        engine::GameObject* panel = hidden->gameObject();
        panel->SetActive(true);
        m.h.Run(0.8f);  // popped in
        engine::Transform* card = panel->transform()->Find("Card");
        EXPECT_FALSE(card->gameObject()->GetComponentsInChildren<engine::Button>().empty()) << name << " has no button";
        const std::vector<std::string> over = test::ButtonsOverTheFoot(card);
        EXPECT_TRUE(over.empty()) << name << ": " << (over.empty() ? "" : over.front()) << " hangs over the card's foot";
        panel->SetActive(false);
        m.h.Run(0.2f);
    }
}
