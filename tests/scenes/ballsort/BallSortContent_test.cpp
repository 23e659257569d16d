// The ball-sort data: the shipped table is long enough, starts with the tutorial, grows harder,
// and every one of its rows deals boards that can be cleared; a broken row is turned away at load
// with its file, its row and the reason.
#include <gtest/gtest.h>

#include <random>

#include "ballsort/BallPlacement.h"
#include "scenes/Content.h"
#include "scenes/ballsort/BallSortContent.h"

namespace {

using scenes::ballsort::BallSortContent;

// The first two tests read one copy of the shipped content, loaded on the first call here and kept
// in a function static, so the returned reference stays good for later tests. The last test goes
// round it and parses a small table written in place, so its broken rows never mix with the
// shipped ones.
const BallSortContent& Shipped() {
    static auto content = scenes::Content::Load(PULPWHEEL_CONTENT_DIR);
    return content->Table<BallSortContent>();
}

TEST(BallSortContent, TheShippedTableStartsWithTheTutorialAndGrowsHarder) {
    const auto& levels = Shipped().levels;
    ASSERT_GE(levels.size(), 30u);
    EXPECT_EQ(levels[0].ball, 1);
    EXPECT_EQ(levels[0].tube, 2);
    for (size_t i = 1; i < levels.size(); ++i) {
        const auto& a = levels[i - 1];
        const auto& b = levels[i];
        // Harder: more colours, or as many with fewer spare tubes.
        bool easier = b.ball < a.ball || (b.ball == a.ball && b.tube > a.tube);
        // Equal neighbours pass, and an extra tube passes when a colour comes with it: 3 colours
        // in 5 tubes may be followed by 4 in 6, but not by 3 in 6.
        EXPECT_FALSE(easier) << "row " << i << " (" << b.ball << " colours, " << b.tube << " tubes) is easier than row " << i - 1;
    }
    EXPECT_EQ(levels.back().ball, 5);
    EXPECT_EQ(Shipped().colours.size(), 5u);
    EXPECT_GE(Shipped().styles.size(), 6u);
    EXPECT_EQ(Shipped().styles[0].price, 0) << "the first tube style is free";
}

TEST(BallSortContent, EveryRowDealsAThousandBoardsThatCanBeCleared) {
    // The fixed seed makes a failing row fail again on the next run with the same standard
    // library.
    std::mt19937 rng(2024);
    // Both ends of the distribution are inclusive, hence n - 1; n must be at least 1.
    game::BallPlacement::Pick pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    game::BallSortSolver solver;
    const auto& levels = Shipped().levels;
    for (size_t row = 1; row < levels.size(); ++row) {
        int stuck = 0, fallbacks = 0;
        for (int i = 0; i < 1000; ++i) {
            auto deal = game::BallPlacement::DealSolvable(levels[row].tube, levels[row].ball, pick, solver);
            // Each deal is solved again here, so the count does not rest on DealSolvable's own
            // word.
            stuck += !solver.Solve(deal.board).solved;
            fallbacks += deal.fallback;
        }
        EXPECT_EQ(stuck, 0) << "row " << row;
        EXPECT_EQ(fallbacks, 0) << "row " << row << " needed the stirred-up board";
    }
}

TEST(BallSortContent, RowsThatCannotBePlayedAreTurnedAwayWithTheReason) {
    auto file = engine::DataFile::FromText(R"({"levels": [
        {"ball": 2, "tube": 4},
        {"ball": 3, "tube": 3},
        {"ball": 4, "tube": 9},
        {"ball": 3, "tube": 5}
    ], "tubeStyles": [{"name": "Glass", "price": 0, "glass": "blue"}]})", "scenes/data/ballsort.json");
    BallSortContent c = scenes::ballsort::ReadBallSortContent(file);
    ASSERT_EQ(c.levels.size(), 4u) << "a rejected row keeps its place, so the level numbers stay put";
    EXPECT_EQ(c.levels[0].ball, 1) << "row 0 is always the tutorial";
    // Row 1 asked for 3 tubes and row 2 for 9; both come back with 4, while row 3 is read as
    // written.
    EXPECT_EQ(c.levels[1].ball, 2);
    EXPECT_EQ(c.levels[1].tube, 4);
    EXPECT_EQ(c.levels[2].tube, 4);
    EXPECT_EQ(c.levels[3].ball, 3);
    EXPECT_EQ(c.levels[3].tube, 5);

    // Matches any part of a message, so a bare row path is enough while the table has fewer than
    // eleven rows; "/levels/1" would also match "/levels/10".
    auto has = [&](const std::string& fragment) {
        for (const auto& e : file.errors())
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    };
    // Row 0 is reported for its place, not its numbers: 2 colours in 4 tubes is what row 1 falls
    // back to.
    EXPECT_TRUE(has("scenes/data/ballsort.json: /levels/0"));
    EXPECT_TRUE(has("/levels/1")) << "3 tubes for 3 colours";
    EXPECT_TRUE(has("more tubes than colours"));
    EXPECT_TRUE(has("/levels/2")) << "9 tubes";
    EXPECT_FALSE(has("/levels/3"));
    EXPECT_TRUE(has("/tubeStyles/0/glass"));
    EXPECT_EQ(c.styles[0].glass, "#bfeaff");
    EXPECT_EQ(c.colours.size(), 5u) << "missing colours fall back to the built-in five";
}

}  // namespace
