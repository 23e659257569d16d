// The daily panel's free gift once taken: the caption sits on a plate that hides the Claim pill
// whole, and the check marks the gift without covering its title or amount.
#include <gtest/gtest.h>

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
