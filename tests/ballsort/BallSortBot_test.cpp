// The ball-sort bot from a fresh save: through the front menu's splash and adverts and the
// loading screen into the puzzle, then level after level by taps alone; every win is paid, and a
// board knocked off the plan is planned again.
#include "ballsort/BallSortBot.h"

#include <gtest/gtest.h>

#include "ballsort/BallManager.h"
#include "engine/services/Prefs.h"
#include "tests/support/Harness.h"

namespace {

TEST(BallSortBot, WinsLevelsFromTheFrontMenuAndPaysEach) {
    test::Harness h;
    h.Load("BallSort");
    game::BallSortBot bot(4);
    bool knocked = false;
    int movesBefore = -1;  // the bot's moves when the third level started
    for (int i = 0; i < 60 * 180 * 4 && bot.BeforeFrame(1 / 60.f); ++i) {
        h.Frames(1);
        // Once the bot is under way in the third level, move a ball behind its back: it must notice.
        game::BallManager* bm = game::BallManager::instance.get();
        bool third = engine::Prefs::GetInt("Level_Ball", 0) == 2;
        int moves = bot.Report().details["moves"].get<int>();
        if (third && movesBefore < 0) movesBefore = moves;
        if (!knocked && bm && third && moves > movesBefore && bm->canSelect && !bm->ball_cond) {
            auto board = bm->Snapshot();
            for (int from = 0; from < static_cast<int>(board.size()) && !knocked; ++from)
                for (int to = 0; to < static_cast<int>(board.size()) && !knocked; ++to)
                    if (game::BallSortSolver::Legal(board, {from, to}) && !board[static_cast<size_t>(to)].empty()) {
                        bm->tubeArray[static_cast<size_t>(from)]->transform()->GetChild(
                            static_cast<int>(board[static_cast<size_t>(from)].size()) - 1)->SetParent(bm->tubeArray[static_cast<size_t>(to)]->transform());
                        knocked = true;
                    }
        }
    }
    game::BotReport r = bot.Report();
    EXPECT_TRUE(r.finished) << r.stopReason;
    EXPECT_EQ(r.levelsWon, 4);
    EXPECT_EQ(r.levelsLost, 0);
    EXPECT_EQ(r.coins, 200 * 4);
    EXPECT_EQ(r.details["Level_Ball"], 4);
    EXPECT_EQ(r.ToJson()["mode"], "ballsort");
    ASSERT_TRUE(knocked);
    EXPECT_GE(r.details["replans"].get<int>(), 1) << "the moved ball was noticed";
}

}  // namespace
