// The daily panel's free gift once taken: the caption sits on a plate that hides the Claim pill
// whole, and the check marks the gift without covering its title or amount; the calendar's pages
// show which day is locked, open or next.
#include <gtest/gtest.h>

#include "menu/Daily_Reward.h"
#include "menu/SavedDate.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/ScreenRect.h"

using engine::Rect;

namespace {

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

TEST(DailyPanelLayout, TheClaimedCaptionHidesTheClaimPillAndTheCheckMarksTheGift) {
    menutest::MenuFixture m;
    m.Open();
    ASSERT_TRUE(m.h.Click("Canvas/MainMenuPanel/Dock/DailyRewardButton"));
    m.h.Run(0.6f);  // popped in
    const std::string gift = "Canvas/dailyReward/Card/FreeReward/";
    ASSERT_TRUE(m.h.Click(gift + "FreeRewardBtn"));
    m.h.Frames(2);
    ASSERT_TRUE(m.On(gift + "freeClaimed"));

    const Rect plate = test::ScreenRect(gift + "freeClaimed/Plate"), pill = test::ScreenRect(gift + "FreeRewardBtn");
    ASSERT_GT(pill.width, 0);
    EXPECT_TRUE(Inside(pill, plate)) << "the dimmed Claim pill shows beside the caption's plate";
    EXPECT_TRUE(Inside(test::ScreenRect(gift + "freeClaimed/Plate/Caption"), plate)) << "the caption runs off its plate";

    const Rect check = test::ScreenRect(gift + "freeClaimed/Check");
    EXPECT_TRUE(test::Overlap(check, test::ScreenRect(gift + "Gift"))) << "the check is not on the gift";
    for (const char* part : {"Title", "Amount", "freeClaimed/Plate"})
        EXPECT_FALSE(test::Overlap(check, test::ScreenRect(gift + part))) << "the check covers " << part;
}

// Each calendar page shows its state: locked pages carry a padlock and no video badge, the day
// to open next glows (also while its video has paid and waits for the Claim), open pages stay
// plain. Opened fresh, the offer renews and every page is open; opened again within the period,
// only the pages the scene opens are.
TEST(DailyPanelLayout, EachPageShowsWhetherItIsLockedOpenOrNext) {
    struct Case {
        bool renewed;  // the offer renews as the panel opens (a first opening)
        const char* pages;  // per page: 'L' locked, 'O' open, 'N' next (and 'C' claimed below)
    };
    for (const Case& c : {Case{true, "NOOO"}, Case{false, "NLLL"}}) {
        menutest::MenuFixture m;
        if (!c.renewed) {
            m.Set("DailyTimeStart", 1);
            game::WriteSavedDate("DailyCounting", game::Now());
        }
        m.Open();
        ASSERT_TRUE(m.h.Click("Canvas/MainMenuPanel/Dock/DailyRewardButton"));
        m.h.Run(0.6f);
        auto pages = [&](const std::string& want, const char* when) {
            for (int i = 0; i < 4; ++i) {
                const std::string slot = "Canvas/dailyReward/Card/Slot" + std::to_string(i);
                const char w = want[static_cast<size_t>(i)];
                SCOPED_TRACE(std::string(when) + ", page " + std::to_string(i) + " should be " + w);
                EXPECT_EQ(m.On(slot + "/Padlock"), w == 'L');
                EXPECT_EQ(m.On("Canvas/dailyReward/Card/Glow" + std::to_string(i)), w == 'N');
                EXPECT_EQ(m.On(slot + "/VideoIcon"), w == 'O' || w == 'N');
            }
        };
        pages(c.pages, c.renewed ? "renewed" : "within the period");

        auto* daily = engine::GameObject::Find("Canvas/dailyReward")->GetComponent<game::Daily_Reward>();
        daily->VideoReward(0);  // the first video has paid: its Claim is up
        m.h.Frames(2);
        EXPECT_TRUE(m.On("Canvas/dailyReward/Card/Glow0")) << "the page waiting for its Claim is no longer marked";
        EXPECT_FALSE(m.On("Canvas/dailyReward/Card/Slot0/VideoIcon")) << "a page whose video has paid still asks for one";
        ASSERT_TRUE(m.h.Click("Canvas/dailyReward/Card/Slot0/claim"));
        m.h.Frames(2);
        std::string after = c.pages;
        after[0] = 'C';
        after[1] = 'N';
        pages(after, "after the first day's claim");
        EXPECT_FALSE(m.On("Canvas/dailyReward/Card/Glow0"));
    }
}
