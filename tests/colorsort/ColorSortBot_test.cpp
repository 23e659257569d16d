// The colour sort bot plays the first ten levels from a fresh save through the real taps and wins
// every one, pouring exactly the plan it made.
#include <gtest/gtest.h>

#include "colorsort/ColorSortBot.h"
#include "engine/services/Prefs.h"
#include "tests/colorsort/Puzzle.h"

namespace {

TEST(ColorSortBot, WinsTheFirstTenLevelsFromAFreshSave) {
    test::Puzzle p;
    p.h().Load("ColorSort");
    game::ColorSortBot bot(10);
    for (int i = 0; i < 60 * 600 && bot.BeforeFrame(1 / 60.f); ++i) p.h().Frames(1);
    game::BotReport r = bot.Report();
    EXPECT_TRUE(r.finished) << r.stopReason;
    EXPECT_EQ(r.levelsWon, 10);
    EXPECT_EQ(r.levelsLost, 0);
    EXPECT_EQ(r.coins, 200 * 10);
    EXPECT_EQ(r.details["Color_Level"], 9);  // the tenth level's next is not pressed
    EXPECT_EQ(r.details["replans"], 0);
}

}  // namespace
