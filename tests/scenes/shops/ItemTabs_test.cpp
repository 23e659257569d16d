// The theme tab's video offer wins the theme on show, so it is offered only while that theme is
// locked: a press on it with nothing to win would spend the video for nothing, or pay whatever
// reward code an earlier video left stored.
#include <gtest/gtest.h>

#include <string>

#include "tests/menu/MenuFixture.h"

namespace {

const std::string kTab = "Canvas/ShopPanel/Card/Content/shopBgPanel/";

void OpenThemes(menutest::MenuFixture& m) {
    m.Open();
    ASSERT_TRUE(m.h.Click("Canvas/MainMenuPanel/Dock/shop"));
    ASSERT_TRUE(m.h.Click("Canvas/ShopPanel/Card/Tabs/BgTab"));
    m.h.Run(0.5f);
}

TEST(ThemeVideoOffer, ShownOnlyWhileTheThemeOnShowIsLocked) {
    menutest::MenuFixture m;
    OpenThemes(m);
    EXPECT_FALSE(m.On(kTab + "watchVideoChance")) << "theme 0, everyone's, is on show";
    EXPECT_FALSE(m.On(kTab + "VideoHint"));

    ASSERT_TRUE(m.h.Click(kTab + "List/Content/Item3/Preview"));
    ASSERT_TRUE(m.On(kTab + "watchVideoChance")) << "a locked theme on show";
    EXPECT_TRUE(m.On(kTab + "VideoHint"));
    m.h.ClearLog();
    ASSERT_TRUE(m.h.Click(kTab + "watchVideoChance"));
    EXPECT_EQ(m.Int("rewardValue"), 10);
    EXPECT_TRUE(m.h.Logged("Load Rewarded Ad") || m.h.Logged("Rewarded Ad Not Ready")) << "the press asks for the video";

    // Won (as the video's completion does): the offer goes with the lock.
    m.Set("Bg_unlocked3", 1);
    m.h.Frames(2);
    EXPECT_FALSE(m.On(kTab + "watchVideoChance"));
}

TEST(ThemeVideoOffer, EveryThemeOwnedAsksForNoVideoAndPaysNoStaleCode) {
    menutest::MenuFixture m;
    for (int i = 0; i < 64; ++i) m.Set("Bg_unlocked" + std::to_string(i), 1);
    m.Set("rewardValue", 9);  // the blade store's diamonds, from an earlier video
    OpenThemes(m);
    ASSERT_TRUE(m.h.Click(kTab + "List/Content/Item5/Preview"));
    m.h.ClearLog();
    EXPECT_FALSE(m.h.Click(kTab + "watchVideoChance")) << "the offer is not on screen";
    EXPECT_FALSE(m.h.Logged("Load Rewarded Ad"));
    EXPECT_FALSE(m.h.Logged("Rewarded Ad Not Ready"));
    EXPECT_EQ(m.Int("rewardValue"), 9);
}

}  // namespace
