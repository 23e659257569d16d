// The theme and juicer tabs offer a video only for what it can still unlock: the theme tab's offer
// steps aside while an owned theme is previewed (a video for it would pay nothing), and the juicer
// tab's video counter goes with its watch or unlock button.
#include <gtest/gtest.h>

#include <string>

#include "tests/menu/MenuFixture.h"

namespace {

const std::string kContent = "Canvas/ShopPanel/Card/Content/";

void OpenTab(menutest::MenuFixture& m, const char* tab) {
    m.Open();
    ASSERT_TRUE(m.h.Click("Canvas/MainMenuPanel/Dock/shop"));
    m.h.Run(0.8f);
    ASSERT_TRUE(m.h.Click(std::string("Canvas/ShopPanel/Card/Tabs/") + tab));
    m.h.Run(0.6f);
}

}  // namespace

TEST(ThemeTab, TheVideoOfferShowsOnlyForAThemeNotYetOwned) {
    menutest::MenuFixture m;
    m.Set("Bg_unlocked3", 1);
    m.Set("TotalCoins", 5000);
    OpenTab(m, "BgTab");
    const std::string tab = kContent + "shopBgPanel/";
    auto offered = [&] { return m.On(tab + "VideoHint") && m.On(tab + "watchVideoChance"); };
    auto hidden = [&] { return !m.On(tab + "VideoHint") && !m.On(tab + "watchVideoChance"); };

    EXPECT_TRUE(hidden()) << "the tab opens on the forest, which every player owns";
    struct Case {
        int item;
        bool offer;
    };
    for (Case c : {Case{2, true}, Case{3, false}, Case{1, true}}) {
        ASSERT_TRUE(m.h.Click(tab + "List/Content/Item" + std::to_string(c.item) + "/Preview"));
        m.h.Frames(2);
        EXPECT_TRUE(c.offer ? offered() : hidden()) << "theme " << c.item;
    }
    // Bought while previewed, the theme has nothing left for a video to unlock.
    ASSERT_TRUE(m.h.Click(tab + "List/Content/Item1/ActionButton"));
    m.h.Frames(2);
    ASSERT_EQ(m.Int("Bg_unlocked1"), 1);
    EXPECT_TRUE(hidden());
}

TEST(JuicerTab, TheVideoCounterGoesWithItsButton) {
    menutest::MenuFixture m;
    m.Set("videoCount_j", 1);
    OpenTab(m, "JuicerTab");
    const std::string tab = kContent + "juicerPanel/";
    EXPECT_FALSE(m.On(tab + "videoText")) << "the owned first juicer shows a counter for no button";
    ASSERT_TRUE(m.h.Click(tab + "List/Content/Item1/Preview"));
    m.h.Frames(2);
    EXPECT_TRUE(m.On(tab + "getBgVideo"));
    EXPECT_TRUE(m.On(tab + "videoText"));
    EXPECT_EQ(m.TextAt(tab + "videoText"), "1/3");
    ASSERT_TRUE(m.h.Click(tab + "List/Content/Item0/Preview"));
    m.h.Frames(2);
    EXPECT_FALSE(m.On(tab + "getBgVideo"));
    EXPECT_FALSE(m.On(tab + "videoText"));
}

TEST(ThemeTab, EveryThemeOwnedAsksForNoVideoAndPaysNoStaleCode) {
    menutest::MenuFixture m;
    for (int i = 0; i < 64; ++i) m.Set("Bg_unlocked" + std::to_string(i), 1);
    m.Set("rewardValue", 9);  // the blade store's diamonds, left by an earlier video
    OpenTab(m, "BgTab");
    const std::string tab = kContent + "shopBgPanel/";
    ASSERT_TRUE(m.h.Click(tab + "List/Content/Item5/Preview"));
    m.h.Frames(2);
    m.h.ClearLog();
    EXPECT_FALSE(m.h.Click(tab + "watchVideoChance")) << "the offer is not on screen";
    EXPECT_FALSE(m.h.Logged("Load Rewarded Ad"));
    EXPECT_FALSE(m.h.Logged("Rewarded Ad Not Ready"));
    EXPECT_EQ(m.Int("rewardValue"), 9);
}
