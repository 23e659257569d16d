// The menu builds only what its first frame shows before it; its hidden screens come after, a
// few frames later or the moment anything reaches for one. Either way the scene must end up the
// same as one built whole: the same objects, in the same order, showing the same things.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Dump.h"
#include "engine/input/Input.h"
#include "engine/scene/DeferredParts.h"
#include "tests/menu/MenuFixture.h"

using namespace engine;

namespace {

// The scene's objects and saved values, without the frame's number and time. A hidden object's
// place is left out: the ambient motions of hidden panels (a jar's bob) run from the moment their
// part was built, so their phase differs by the frames between; what shows is compared whole.
nlohmann::json Picture() {
    nlohmann::json d = app::DumpScene();
    nlohmann::json objects = d["objects"];
    for (auto& o : objects)
        if (!o.value("activeInHierarchy", false)) o.erase("position");
    return {{"objects", objects}, {"prefs", d["prefs"]}};
}

struct Case {
    const char* what;
    std::function<void(menutest::MenuFixture&)> act;  // done on the first frame, before the parts' turn
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Runs the menu to `frames` with `act` on its first frame, built whole or in parts.
nlohmann::json RunMenu(bool whole, const Case& c, int frames, size_t* waitingAtAct = nullptr) {
    menutest::MenuFixture m;
    m.h.engine().System<DeferredParts>().deferring = !whole;
    m.Set("PrivacyAge", 1);
    m.h.Load("MainMenu");
    m.h.Frames(1);
    if (waitingAtAct) *waitingAtAct = DeferredParts::Pending();
    c.act(m);
    m.h.Frames(frames - 1);
    return Picture();
}

class OpenedBeforeItsTurn : public testing::TestWithParam<Case> {};

}  // namespace

TEST_P(OpenedBeforeItsTurn, IsCompleteAndTheSameAsBuiltAhead) {
    size_t waiting = 0;
    nlohmann::json parts = RunMenu(false, GetParam(), 12, &waiting);
    EXPECT_GT(waiting, 0u) << "the hidden screens were built before the first frame";
    nlohmann::json whole = RunMenu(true, GetParam(), 12);
    ASSERT_EQ(parts["objects"].size(), whole["objects"].size());
    for (size_t i = 0; i < whole["objects"].size(); ++i)
        ASSERT_EQ(parts["objects"][i], whole["objects"][i]) << "object " << i;
    EXPECT_EQ(parts["prefs"], whole["prefs"]);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, OpenedBeforeItsTurn,
    testing::Values(Case{"nothing asked", [](menutest::MenuFixture&) {}},
                    Case{"the weapon shop by command", [](menutest::MenuFixture& m) { m.menu().MainMenuBtnAction("shop_weapon"); }},
                    Case{"the map by command", [](menutest::MenuFixture& m) { m.menu().MainMenuBtnAction("Map_play"); }},
                    Case{"the quit question by the back key", [](menutest::MenuFixture&) { Input::QueueKeyDown(KeyCode::Escape); }},
                    Case{"a look-up by path (a script's waitfor)", [](menutest::MenuFixture&) {
                             EXPECT_NE(GameObject::Find("Canvas"), nullptr);
                             EXPECT_EQ(DeferredParts::Pending(), 0u);
                         }}));

TEST(DeferredMenu, EveryScreenIsBuiltWithinAFewFramesOfTheFirst) {
    menutest::MenuFixture m;
    m.Set("PrivacyAge", 1);
    m.h.Load("MainMenu");
    const size_t parts = DeferredParts::Pending();
    EXPECT_GE(parts, 4u) << "the map, settings, feature panels and shop wait for the first frame";
    EXPECT_EQ(m.menu().ShopPanel, nullptr);
    m.h.Frames(1 + static_cast<int>(parts));  // the first frame, then at least one part a frame
    EXPECT_EQ(DeferredParts::Pending(), 0u);
    EXPECT_NE(m.menu().ShopPanel, nullptr);
    EXPECT_NE(m.menu().MapPanel, nullptr);
    EXPECT_NE(m.menu().SettingsPanel, nullptr);
}

TEST(DeferredMenu, WhatTheFirstFrameShowsIsBuiltAhead) {
    {
        menutest::MenuFixture m;  // a level asked for the shop: it opens on the second frame
        game::MainMenuController::ToStore = true;
        m.Set("PrivacyAge", 1);
        m.h.Load("MainMenu");
        EXPECT_NE(m.menu().ShopPanel, nullptr);
        EXPECT_NE(m.menu().notEnoughDiamond, nullptr) << "the shop raises this notice over itself";
        m.h.Frames(2);
        EXPECT_TRUE(m.On(m.menu().ShopPanel));
    }
    {
        menutest::MenuFixture m;  // the first start's privacy notice shows over the splash
        m.h.Load("MainMenu");
        m.h.Frames(1);
        EXPECT_TRUE(m.On("Canvas/PrivacyPanel"));
    }
}
