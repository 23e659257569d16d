// The rating panel and the privacy notice in the real menu scene.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toast.h"
#include "menu/RateUsHandler.h"
#include "tests/menu/MenuFixture.h"

namespace {

using menutest::MenuFixture;

class Rate : public ::testing::Test, public MenuFixture {
protected:
    // A player with eight levels won comes back to the menu: the panel asks once the splash is gone.
    game::RateUsHandler& Asked() {
        // Saved before the scene loads, since the menu decides about asking from the stored level.
        Set("LevelNo", 8);
        Open(3.6f);
        engine::GameObject* panel = engine::GameObject::Find("Canvas/RateUsPanel");
        EXPECT_TRUE(panel && panel->activeSelf());
        return *panel->GetComponent<game::RateUsHandler>();
    }
    // Counts a star as lit when its alpha is above one half, so the tests see what is drawn and
    // not a stored rating.
    int Lit(game::RateUsHandler& r) {
        int n = 0;
        for (auto& s : r.stars) n += s->color.a > 0.5f ? 1 : 0;
        return n;
    }
    void Press(game::RateUsHandler&) { ASSERT_TRUE(h.Click("Canvas/RateUsPanel/Card/rateUsBtn")); }
};

// With no star chosen the button acts as a full rating: it saves Rated, opens one address and
// closes the panel at once.
TEST_F(Rate, TheButtonRatesForRealBeforeAnyStar) {
    game::RateUsHandler& r = Asked();
    Press(r);
    EXPECT_EQ(Int("Rated"), 1);
    ASSERT_EQ(h.device().openedUrls.size(), 1u);
    EXPECT_FALSE(r.gameObject()->activeSelf());

    // Rated: the next menu does not ask again.
    h.Load("MainMenu");
    // Longer than the 3.6 s after which Asked finds the panel open, so its absence is a refusal
    // and not a look taken too early.
    h.Run(4);
    EXPECT_FALSE(On("Canvas/RateUsPanel"));
}

// SelectStar counts from zero: 4 is the fifth star, and 1 lights two. The later, lower choice
// replaces the earlier one, so the press gives thanks and neither opens the store nor saves Rated.
TEST_F(Rate, FiveThenTwoStarsThank) {
    game::RateUsHandler& r = Asked();
    r.SelectStar(4);
    EXPECT_EQ(r.text->text, "Tip: Give Us rating on Google Play Store");
    r.SelectStar(1);
    EXPECT_EQ(Lit(r), 2);
    EXPECT_EQ(r.text->text, "Click on Stars to Give Feedback");
    Press(r);
    EXPECT_EQ(Int("Rated", 0), 0);
    EXPECT_TRUE(h.device().openedUrls.empty());
    ASSERT_NE(engine::Toast::instance(), nullptr);
    EXPECT_EQ(engine::Toast::instance()->text(), "Thanks for Feedback");
    EXPECT_TRUE(r.gameObject()->activeSelf());
    // The panel is still open right after the press, which leaves the toast on view, and closes by
    // itself within about a second.
    h.Run(1.05f);
    EXPECT_FALSE(r.gameObject()->activeSelf());
}

TEST_F(Rate, TheThirdStarThanksAndTheFourthSendsToTheStore) {
    game::RateUsHandler& r = Asked();
    // Star names count from zero as well, so Star2 is the third star and lights three.
    ASSERT_TRUE(h.Click("Canvas/RateUsPanel/Card/Star2"));
    EXPECT_EQ(Lit(r), 3);
    r.SelectStar(3);
    EXPECT_EQ(Lit(r), 4);
    Press(r);
    EXPECT_EQ(Int("Rated"), 1);
    EXPECT_EQ(h.device().openedUrls.size(), 1u);
}

TEST_F(Rate, AFreshPlayerIsNotAsked) {
    Open(4);
    EXPECT_FALSE(On("Canvas/RateUsPanel"));
}

TEST_F(Rate, AMenuOpenedOnTheShopAsksOnTheNextReturnInstead) {
    Set("LevelNo", 8);
    // Set before Open because the menu reads it while starting.
    game::MainMenuController::ToStore = true;  // a level's "shop"
    Open(4);
    ASSERT_TRUE(On("Canvas/ShopPanel"));
    EXPECT_FALSE(On("Canvas/RateUsPanel")) << "it would open out of sight under the shop";
    menu().MainMenuBtnAction("back");
    // Closing the shop must not bring the question up late: this visit has skipped it.
    h.Run(1);
    EXPECT_FALSE(On("Canvas/RateUsPanel"));

    h.Load("MainMenu");  // the next return
    h.Run(3.6f);
    EXPECT_TRUE(On("Canvas/RateUsPanel"));
}

// Uses a bare harness because MenuFixture::Open saves PrivacyAge as 1 when it is unset, which
// would keep the notice from showing.
TEST(Privacy, TheNoticeShowsOnTheFirstStartOnlyEvenWhenNotAgreed) {
    test::Harness h;
    h.Load("MainMenu");
    h.Run(3.2f);
    EXPECT_TRUE(MenuFixture::On("Canvas/PrivacyPanel"));
    // Saved by showing the notice, not by agreeing to it, which is why the second load below stays
    // without it.
    EXPECT_EQ(engine::Prefs::GetInt("PrivacyAge", 0), 1);
    ASSERT_TRUE(h.Click("Canvas/PrivacyPanel/Card/Privacy"));
    EXPECT_EQ(h.device().openedUrls.size(), 1u);

    h.Load("MainMenu");  // the second start, the notice never agreed to
    h.Run(3.2f);
    EXPECT_FALSE(MenuFixture::On("Canvas/PrivacyPanel"));
}

}  // namespace
