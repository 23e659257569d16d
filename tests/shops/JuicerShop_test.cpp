// The juicer tab: coins or diamonds, the purchase sound, the preview's video buttons, badge and
// currency, the three-video unlock and the choice.
#include <gtest/gtest.h>

#include "tests/shops/ShopRig.h"

namespace {

using shoptest::Rig;

// Juicer i of the rig costs 100 × (i + 1).

TEST(Juicers, CoinsUpToFourteenSilentlyDiamondsFromFifteenWithTheirSound) {
    Rig rig;
    // Exactly the price of juicer 14, 100 × 15, and below it exactly that of juicer 15, 100 × 16.
    // Both purchases must therefore end at zero.
    rig.Set("TotalCoins", 1500);
    rig.Set("Diamonds", 1600);
    rig.Start();
    game::JuicerShop& s = rig.juicer();
    s.InPanelButtonAction(14);
    EXPECT_EQ(rig.Int("Juicer_unlocked14"), 1);
    EXPECT_EQ(rig.Int("TotalCoins", -1), 0);
    EXPECT_EQ(s.TotalCoins->text, "0");
    // The clip "cash" is the shop's buyClip; a coin purchase leaves its count at 0 and the diamond
    // purchase raises it to 1.
    EXPECT_EQ(rig.h.audio().PlayCount("cash"), 0);
    s.InPanelButtonAction(15);
    EXPECT_EQ(rig.Int("Juicer_unlocked15"), 1);
    EXPECT_EQ(rig.Int("Diamonds", -1), 0);
    EXPECT_EQ(s.totaldiamonds_t->text, "0");
    EXPECT_EQ(rig.h.audio().PlayCount("cash"), 1);
    EXPECT_EQ(rig.Int("SelectedJuicer"), 0);

    // Both balances are now zero and juicer 16 costs 1700, so the press opens the panel and
    // unlocks nothing.
    s.InPanelButtonAction(16);
    EXPECT_TRUE(Rig::On(s.DontHaveEnoughCashPanel));
    EXPECT_EQ(rig.Int("Juicer_unlocked16"), 0);
}

struct PreviewCase {
    int juicer;
    // Saved as videoCount_j before the rig starts, so the shop opens with that many videos already
    // watched.
    int videos;
    // Expected visibility of getBgVideo, videoToBuy, new_icon and the coin icon, in that order;
    // the diamond icon must be the opposite of the last.
    bool watch, unlock, badge, coinIcon;
};
void PrintTo(const PreviewCase& c, std::ostream* os) { *os << "juicer " << c.juicer << " with " << c.videos << " videos"; }

class JuicerPreview : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(JuicerPreview, ShowsTheVideoButtonsTheBadgeAndTheCurrency) {
    const PreviewCase c = GetParam();
    Rig rig;
    rig.Set("videoCount_j", c.videos);
    rig.Start();
    game::JuicerShop& s = rig.juicer();
    // With three videos saved the button may already be on; hiding it makes the check below depend
    // on JuicerSelect alone.
    s.videoToBuy->SetActive(false);  // from the counter's own check at opening
    s.JuicerSelect(c.juicer);
    EXPECT_EQ(Rig::On(s.getBgVideo), c.watch);
    EXPECT_EQ(Rig::On(s.videoToBuy), c.unlock);
    EXPECT_EQ(Rig::On(s.new_icon), c.badge);
    EXPECT_EQ(Rig::On(s.currency[0]), c.coinIcon);
    EXPECT_EQ(Rig::On(s.currency[1]), !c.coinIcon);
}

// The rows straddle each limit. Juicer 7 offers a video at a count of 2 and the unlock at 3, while
// juicer 8 offers neither even at 3. The badge begins between 11 and 12, and juicer 15 is priced
// in diamonds while 12 still takes coins.
INSTANTIATE_TEST_SUITE_P(Cases, JuicerPreview,
                         ::testing::Values(PreviewCase{7, 2, true, false, false, true}, PreviewCase{7, 3, false, true, false, true},
                                           PreviewCase{8, 3, false, false, false, true}, PreviewCase{11, 0, false, false, false, true},
                                           PreviewCase{12, 0, false, false, true, true}, PreviewCase{15, 0, false, false, true, false}));

TEST(Juicers, ThreeVideosUnlockTheCheapOneAndResetTheCounter) {
    Rig rig;
    rig.Start();
    game::JuicerShop& s = rig.juicer();
    s.JuicerSelect(5);
    s.watchVideoChance();
    // The request stores the juicer tab's own reward code; the theme tab stores 10 in the same
    // key.
    EXPECT_EQ(rig.Int("rewardValue"), 11);
    // Stands in for three finished videos, each call adding one to the counter and its label.
    for (int i = 0; i < 3; ++i) s.CompleteMethodChance();
    EXPECT_EQ(s.videoText->text, "3/3");
    EXPECT_TRUE(Rig::On(s.videoToBuy));
    s.UnlockRandomItem();
    EXPECT_EQ(rig.Int("Juicer_unlocked5"), 1);
    EXPECT_EQ(s.videoText->text, "0/3");
    EXPECT_EQ(rig.Int("videoCount_j", -1), 0);
    EXPECT_FALSE(Rig::On(s.videoToBuy));
    EXPECT_EQ(rig.Int("SelectedJuicer"), 0);
    // Juicer 5 is still on show and now owned, so a second unlock ends in the toast.
    s.UnlockRandomItem();
    EXPECT_EQ(Rig::Toast(), "Alreadey Unlocked");
}

TEST(Juicers, ReopeningKeepsThePreviewAndTheChosenOnePressedAgainRefreshesNothing) {
    Rig rig;
    rig.Set("Juicer_unlocked3", 1);
    rig.Start();
    game::JuicerShop& s = rig.juicer();
    s.JuicerSelect(9);
    // The tab is hidden for a whole frame, so the next opening is a real disable and enable.
    s.gameObject()->SetActive(false);
    rig.h.Frames(1);
    // The returned reference is dropped because it is the same controller as s.
    rig.juicer();
    EXPECT_EQ(s.currentJuicer, 9);
    EXPECT_EQ(s.mainBg->sprite.asset, "picture9");

    s.InPanelButtonAction(3);
    EXPECT_EQ(rig.Int("SelectedJuicer"), 3);
    EXPECT_EQ(Rig::Face(s.ActionButtons[3]), "face_used");
    // With the saved choice reset and a marker on the face, the second press must write 3 again
    // but leave the marker, since a redraw would replace it.
    rig.Set("SelectedJuicer", 0);
    s.ActionButtons[3]->gameObject()->GetComponent<engine::Image>()->sprite = engine::Sprite("marker");
    s.InPanelButtonAction(3);
    EXPECT_EQ(rig.Int("SelectedJuicer"), 3);
    EXPECT_EQ(Rig::Face(s.ActionButtons[3]), "marker");
}

TEST(Juicers, NoVideoIsAskedOnceEveryJuicerIsOwned) {
    Rig rig;
    // The flags are saved before the start, so the shop finds nothing left to unlock.
    for (int i = 0; i < shoptest::kJuicers; ++i) rig.Set("Juicer_unlocked" + std::to_string(i), 1);
    rig.Start();
    game::JuicerShop& s = rig.juicer();
    int clicks = rig.Clicks();
    s.watchVideoChance();
    EXPECT_EQ(rig.Int("rewardValue", -1), -1);  // never written
    EXPECT_EQ(rig.Clicks(), clicks);
}

}  // namespace
