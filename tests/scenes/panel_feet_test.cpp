// The puzzles' pop-up panels: each button on a card stands above the groove near the card's foot
// (the card art's bottom 40 of 720), as on the menu's and the fruit game's panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/support/Harness.h"
#include "tests/support/ScreenRect.h"

TEST(PuzzlePanels, EveryButtonStandsAboveItsCardsFoot) {
    struct Case {
        const char* scene;
        std::vector<const char*> panels;
    };
    for (const Case& c : {Case{"BallSort", {"SettingPanel", "ExitPanel", "RateUsPanel", "PolicyPanel", "ShopPanel"}},
                          Case{"FruitSort", {"pausePanel", "completePanel"}},
                          Case{"ColorSort", {"pausePanel", "shopPanel", "completePanel"}}}) {
        test::Harness h;
        h.Load(c.scene);
        h.Frames(2);
        for (const char* name : c.panels) {
            SCOPED_TRACE(std::string(c.scene) + "/" + name);
            engine::Transform* hidden = engine::GameObject::Find("Canvas")->transform()->Find(name);
            ASSERT_NE(hidden, nullptr);
            hidden->gameObject()->SetActive(true);
            h.Run(0.8f);  // popped in
            engine::Transform* card = hidden->Find("Card");
            EXPECT_FALSE(card->gameObject()->GetComponentsInChildren<engine::Button>().empty()) << "no button";
            const std::vector<std::string> over = test::ButtonsOverTheFoot(card);
            EXPECT_TRUE(over.empty()) << (over.empty() ? "" : over.front()) << " hangs over the card's foot";
            hidden->gameObject()->SetActive(false);
            h.Run(0.2f);
        }
    }
}
