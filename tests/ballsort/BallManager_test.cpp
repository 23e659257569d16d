// The ball-sort puzzle played through its real scene: taps go through the input queue and the
// point query, balls fall under physics, and the board, the win and the extra tubes are watched
// from the outside (the saved values, the tubes' children, what is shown).
#include "ballsort/BallManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "ballsort/BallSortSolver.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/services/Analytics.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Toast.h"
#include "tests/support/Harness.h"

namespace {

using engine::GameObject;
using engine::Prefs;
using game::BallManager;
using Board = game::BallSortSolver::Board;

class BallSort : public ::testing::Test {
protected:
    test::Harness h;
    engine::RecordingAnalytics* analytics = nullptr;

    BallSort() {
        auto a = std::make_unique<engine::RecordingAnalytics>();
        analytics = a.get();
        h.engine().services().analytics = std::move(a);
    }

    // Level row 1 (2 colours, 4 tubes) with the placement draw scripted: each number is the tube
    // of the next ball (the four of colour 1, then the four of colour 2).
    void Start(int levelBall, std::initializer_list<int> tubes = {}) {
        Prefs::SetInt("Level_Ball", levelBall);
        for (int t : tubes) h.random().QueueInt(t);
        h.Load("FruitSort");
        h.Frames(2);
    }

    BallManager& bm() { return *BallManager::instance; }
    GameObject& Tube(int i) { return *bm().tubeArray[static_cast<size_t>(i)]; }
    int Balls(int i) { return Tube(i).transform()->childCount(); }
    GameObject* Child(int tube, int k) { return Tube(tube).transform()->GetChild(k)->gameObject(); }

    // A finger on a world point, through the camera and the input queue like a player's.
    void TapWorld(engine::Vector2 world) {
        engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        h.TapScreen(screen.xy());
    }
    void TapTube(int i) { TapWorld(Tube(i).transform()->position().xy()); }
    void TapBall(int tube, int k) { TapWorld(Child(tube, k)->transform()->position().xy()); }
    // A lift, then the wait until taps count again.
    void Lift(int tube) {
        TapTube(tube);
        h.Run(0.15f);
    }
    // Lift from one tube, drop on another, and let the ball land and the checks run.
    void Move(int from, int to) {
        Lift(from);
        TapTube(to);
        h.Run(0.8f);
    }
    void Solve() {
        auto r = game::BallSortSolver().Solve(bm().Snapshot());
        ASSERT_TRUE(r.solved);
        for (auto m : r.moves) Move(m.from, m.to);
    }
    bool Lifted(GameObject* ball) {
        return ball->GetComponent<engine::Rigidbody2D>()->bodyType == engine::RigidbodyType2D::Static &&
               !ball->GetComponent<engine::CircleCollider2D>()->enabled;
    }
    int Count(const std::string& fragment) {
        int n = 0;
        for (const auto& line : h.Log()) n += line.find(fragment) != std::string::npos;
        return n;
    }
};

// t0 = 1 1 2 2 (full), t1 = 1 1, t2 = 2 2, t3 empty.
const std::initializer_list<int> kFourTubes = {0, 0, 1, 1, 0, 0, 2, 2};

TEST_F(BallSort, ScriptedDrawLaysTheBoardOut) {
    Start(1, kFourTubes);
    EXPECT_EQ(bm().Snapshot(), (Board{{1, 1, 2, 2}, {1, 1}, {2, 2}, {}}));
    EXPECT_EQ(bm().fruitTxt->text, "8");
    EXPECT_EQ(bm().levelTxt->text, "Level 02");
}

TEST_F(BallSort, TappingAnyBallLiftsTheTopBallAndItsOwnTubeDropsItBack) {
    Start(1, kFourTubes);
    GameObject* top = Child(0, 3);
    TapBall(0, 0);  // the bottom ball
    EXPECT_TRUE(bm().ball_cond);
    EXPECT_EQ(bm().ballSelected.get(), top);
    EXPECT_TRUE(Lifted(top));
    h.Run(0.3f);
    EXPECT_NEAR(top->transform()->localPosition.y, BallManager::kHoverHeight, 1e-3);

    TapTube(0);
    EXPECT_FALSE(bm().ball_cond);
    EXPECT_FALSE(Lifted(top));
    h.Run(1.5f);
    EXPECT_EQ(bm().Snapshot()[0], (game::BallSortSolver::Tube{1, 1, 2, 2}));
    EXPECT_LT(top->transform()->localPosition.y, 3.f) << "it fell back into its tube";
}

TEST_F(BallSort, IllegalMovesFallBackAndLegalOnesLand) {
    Start(1, kFourTubes);
    struct Case {
        const char* what;
        int from, to;
    };
    for (Case c : {Case{"onto another colour", 1, 2}, Case{"onto a full tube", 1, 0}}) {
        Move(c.from, c.to);
        EXPECT_EQ(bm().Snapshot(), (Board{{1, 1, 2, 2}, {1, 1}, {2, 2}, {}})) << c.what;
        EXPECT_FALSE(bm().ball_cond) << c.what;
    }
    Move(2, 3);
    EXPECT_EQ(bm().Snapshot(), (Board{{1, 1, 2, 2}, {1, 1}, {2}, {2}})) << "onto an empty tube it always lands";
    Move(3, 2);
    EXPECT_EQ(bm().Snapshot(), (Board{{1, 1, 2, 2}, {1, 1}, {2, 2}, {}})) << "onto its own colour";
    h.Run(1.f);
    EXPECT_LT(Child(2, 1)->transform()->localPosition.y, 0.f) << "physics carried it down onto the ball below";
    // At rest every ball is a still body with its collider on: what lands later rests on it, and
    // a board at rest costs the physics world nothing a step. The next drop lands all the same.
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < Balls(t); ++k) {
            GameObject* ball = Child(t, k);
            EXPECT_EQ(ball->GetComponent<engine::Rigidbody2D>()->bodyType, engine::RigidbodyType2D::Static) << t << "/" << k;
            EXPECT_TRUE(ball->GetComponent<engine::CircleCollider2D>()->enabled) << t << "/" << k;
        }
    // A ball under another at rest sits out of the physics world, and comes back once the ball
    // over it is lifted: the lifted ball dropped back lands on it.
    EXPECT_FALSE(Child(1, 0)->GetComponent<engine::Rigidbody2D>()->simulated);
    EXPECT_TRUE(Child(1, 1)->GetComponent<engine::Rigidbody2D>()->simulated);
    Move(1, 1);
    h.Run(1.f);
    EXPECT_GT(Child(1, 1)->transform()->localPosition.y, Child(1, 0)->transform()->localPosition.y + 1.f) << "it fell through the ball under it";
    // The glass of a tube where nothing falls sits out too; a drop into it brings it back, so
    // the ball rests on its floor.
    EXPECT_FALSE(Tube(3).GetComponent<engine::Rigidbody2D>()->simulated);
    Move(2, 3);
    h.Run(1.f);
    EXPECT_NEAR(Child(3, 0)->transform()->localPosition.y, bm().ballPos_y[0], 0.1f) << "it went through the empty tube's floor";
    Move(3, 2);
    h.Run(1.f);
    EXPECT_EQ(bm().Snapshot(), (Board{{1, 1, 2, 2}, {1, 1}, {2, 2}, {}}));
    const float below = Child(2, 0)->transform()->localPosition.y, above = Child(2, 1)->transform()->localPosition.y;
    EXPECT_LT(above, 0.f) << "it fell onto the still ball";
    EXPECT_GT(above, below + 1.f) << "it rests on the still ball, not inside it";
}

TEST_F(BallSort, ATapWithinATenthOfASecondOfALiftIsIgnored) {
    Start(1, kFourTubes);
    TapTube(2);
    GameObject* ball = bm().ballSelected.get();
    TapTube(3);  // two frames later
    EXPECT_TRUE(bm().ball_cond);
    EXPECT_EQ(ball->transform()->parent(), Tube(2).transform());
    h.Run(0.1f);
    TapTube(3);
    EXPECT_FALSE(bm().ball_cond);
    EXPECT_EQ(ball->transform()->parent(), Tube(3).transform());
}

TEST_F(BallSort, TheFourthBallClearsItsTubeAndTheLastColourWins) {
    Start(1, kFourTubes);
    int coins = Prefs::GetInt("TotalCoins", 0);
    Move(0, 2);                       // t0 = 1 1 2, t2 = 2 2 2
    Lift(0);
    TapTube(2);                       // the fourth 2
    EXPECT_EQ(Tube(2).tag, "Player") << "out of play at once";
    for (int k = 0; k < Balls(2); ++k) EXPECT_EQ(Child(2, k)->tag, "Player");
    h.Run(0.3f);
    EXPECT_EQ(Balls(2), 4);
    h.Run(0.3f);
    EXPECT_EQ(Balls(2), 0) << "gone 0.5 s later";
    EXPECT_NE(GameObject::Find("BallManager/confetti"), nullptr);
    EXPECT_EQ(bm().fruitTxt->text, "4");
    EXPECT_EQ(Tube(2).tag, "Tube");
    EXPECT_EQ(bm().fruitCount, 1);
    h.Run(1.5f);
    EXPECT_EQ(Prefs::GetInt("Level_Ball", 0), 1) << "an earlier colour does not win";

    Move(1, 2);                       // any ball goes into the emptied tube
    EXPECT_EQ(bm().Snapshot()[2], (game::BallSortSolver::Tube{1}));
    Move(2, 0);                       // t0 = 1 1 1
    Move(1, 0);                       // the fourth 1: the last colour
    EXPECT_EQ(bm().fruitCount, 2);
    EXPECT_EQ(bm().fruitTxt->text, "0");
    h.Run(0.1f);
    EXPECT_EQ(Prefs::GetInt("Level_Ball", 0), 1) << "the win comes a second after the clear";
    h.Run(0.8f);
    EXPECT_EQ(Prefs::GetInt("Level_Ball", 0), 2);
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), coins + 200);
    EXPECT_TRUE(bm().finalConfetti->activeSelf());
    EXPECT_FALSE(bm().completePanel->activeSelf());
    h.Run(2.1f);
    EXPECT_TRUE(bm().completePanel->activeSelf());
    EXPECT_EQ(bm().complete_levelCoin->text, "200");
    EXPECT_EQ(Prefs::GetInt("levelEndCounter2", 0), 1);
    EXPECT_EQ(Count("Only Tube Code"), 8);
}

TEST_F(BallSort, TheTutorialClearsWithOneMove) {
    Start(0);
    EXPECT_EQ(bm().Snapshot(), (Board{{1, 1, 1}, {1}}));
    EXPECT_TRUE(bm().tut1->activeSelf());
    Lift(1);
    EXPECT_FALSE(bm().tut1->activeSelf());
    EXPECT_TRUE(bm().tut2->activeSelf());
    EXPECT_TRUE(bm().tut2b->activeSelf());
    TapTube(0);
    EXPECT_FALSE(bm().tut2->activeSelf());
    h.Run(1.8f);
    EXPECT_EQ(Prefs::GetInt("Level_Ball", 0), 1);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].part2, "Level_No0");
    h.Run(2.f);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[1].status, engine::ProgressionStatus::Complete);
    EXPECT_EQ(analytics->events[1].part1, "Level_Complete");
    EXPECT_EQ(analytics->events[1].part2, "Level_No1");
}

TEST_F(BallSort, TheCaptionShowsTheSavedLevelEvenPastTheTable) {
    for (auto [saved, caption] : {std::pair{8, "Level 09"}, std::pair{99, "Level 100"}}) {
        Start(saved);
        EXPECT_EQ(bm().levelTxt->text, caption);
        EXPECT_LT(bm().level, static_cast<int>(bm().levels.size()));
    }
}

TEST_F(BallSort, InterstitialsFollowTheRemoteCadence) {
    struct Case {
        const char* advalue;  // nullptr: no remote values
        int levelBall;        // before the win
        bool advert;
    };
    const Case cases[] = {{nullptr, 2, true}, {nullptr, 1, false}, {"0", 2, false}, {"2", 1, true}, {"-2", 1, true}, {"two", 2, true}};
    for (const Case& c : cases) {
        analytics->remoteReady = c.advalue != nullptr;
        if (c.advalue) analytics->remote["advalue"] = c.advalue;
        Start(c.levelBall);
        h.Run(3.f);  // the interstitial has loaded
        h.ClearLog();
        Solve();
        h.Run(4.f);
        ASSERT_TRUE(bm().completePanel->activeSelf()) << c.levelBall;
        EXPECT_EQ(Count("interstial Showing"), c.advert ? 1 : 0) << (c.advalue ? c.advalue : "no remote") << ", win to " << c.levelBall + 1;
        EXPECT_EQ(analytics->events.back().part2, "Level_No" + std::to_string(c.levelBall + 1));
        h.ads().CloseShowing();
        h.Frames(2);
    }
}

TEST_F(BallSort, TheWinPanelVideosPayOnce) {
    Start(0);
    Move(1, 0);
    h.Run(4.f);
    int coins = Prefs::GetInt("TotalCoins", 0), diamonds = Prefs::GetInt("Diamonds", 0);
    ASSERT_TRUE(h.Click("Canvas/completePanel/Card/coin2x_btn"));
    EXPECT_EQ(Prefs::GetInt("rewardValue", 0), 3);
    h.ads().CompleteShowing();
    h.Frames(2);
    h.ads().CloseShowing();
    h.Frames(2);
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), coins + 200);
    EXPECT_EQ(bm().complete_levelCoin->text, "400");
    EXPECT_EQ(bm().panel_coin->text, std::to_string(coins + 200));
    EXPECT_FALSE(bm().coin2x_btn->gameObject()->activeSelf());
    EXPECT_TRUE(bm().diamond2x_btn->gameObject()->activeSelf()) << "the diamond offer stays until used";

    h.Run(6.f);  // past the gateway's 5 s between payouts
    ASSERT_TRUE(h.Click("Canvas/completePanel/Card/diamond2x_btn"));
    EXPECT_EQ(Prefs::GetInt("rewardValue", 0), 4);
    h.ads().CompleteShowing();
    h.Frames(2);
    EXPECT_EQ(Prefs::GetInt("Diamonds", 0), diamonds + 20);
    EXPECT_EQ(bm().panel_diamond->text, std::to_string(diamonds + 20));
    EXPECT_FALSE(bm().diamond2x_btn->gameObject()->activeSelf());
}

TEST_F(BallSort, TheExtraTubeStock) {
    Start(14);  // 5 colours, 7 tubes
    EXPECT_EQ(Prefs::GetInt("ExtraTube", 0), 3) << "the first start gives three";
    EXPECT_EQ(bm().extraTube->text, "3");
    EXPECT_TRUE(bm().extraTube->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(bm().extraTubeAd->activeSelf());

    bm().BranchVideo();
    EXPECT_EQ(bm().level_tube, 8);
    EXPECT_EQ(Tube(7).name, "Tube7");
    EXPECT_EQ(Prefs::GetInt("ExtraTube", 0), 2);
    h.Run(1.f);
    Move(0, 7);
    EXPECT_EQ(Balls(7), 1) << "the new tube takes part like the others";

    // At the limit the toast is all that happens: nothing is spent on a tube that cannot come.
    Prefs::SetInt("ExtraTube", 1);
    bm().BranchVideo();
    EXPECT_EQ(bm().level_tube, 8);
    EXPECT_EQ(Prefs::GetInt("ExtraTube", 0), 1);
    ASSERT_NE(engine::Toast::instance(), nullptr);
    EXPECT_EQ(engine::Toast::instance()->text(), "Can't add more tubes");

    // At 0 the button asks for a video; its payout fills the stock and adds no tube.
    Prefs::SetInt("ExtraTube", 0);
    Start(3);
    EXPECT_TRUE(bm().extraTubeAd->activeSelf()) << "a later start with stock 0 shows the video badge";
    EXPECT_FALSE(bm().extraTube->transform()->parent()->gameObject()->activeSelf());
    int tubes = bm().level_tube;
    h.Run(3.f);
    bm().BranchVideo();
    EXPECT_EQ(Prefs::GetInt("rewardValue", 0), 1);
    h.ads().CompleteShowing();
    h.Frames(2);
    EXPECT_EQ(Prefs::GetInt("ExtraTube", 0), 2);
    EXPECT_EQ(bm().level_tube, tubes);
    EXPECT_EQ(bm().extraTube->text, "2");
    EXPECT_FALSE(bm().extraTubeAd->activeSelf());
}

TEST_F(BallSort, CommandsPauseAndLeave) {
    Start(1, kFourTubes);
    ASSERT_TRUE(h.Click("Canvas/TopBar/pause"));
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(bm().pausePanel->activeSelf());
    TapTube(2);
    EXPECT_FALSE(bm().ball_cond) << "a tap on the pause panel does not reach the board";
    h.Run(1.f);  // the panel pops in (on real time, over the paused game), then the interstitial
    h.ads().CloseShowing();
    h.Frames(2);
    ASSERT_TRUE(h.Click("Canvas/pausePanel/Card/resume"));
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(bm().pausePanel->activeSelf());

    ASSERT_TRUE(h.Click("Canvas/shop_on"));
    EXPECT_EQ(Prefs::GetInt("Shop", 0), 1);
    h.Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "BallSort") << "the cart opens the front menu, on its tube shop";

    Start(1, kFourTubes);
    EXPECT_EQ(Prefs::GetInt("Shop", 1), 0) << "the puzzle clears the shop request when it starts";
    bm().BtnAction("Pause");  // commands match exactly
    EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(BallSort, EscapePausesAndResumesButNotOverTheWin) {
    auto esc = [&] {
        engine::Input::QueueKeyDown(engine::KeyCode::Escape);
        h.Frames(1);
        engine::Input::QueueKeyUp(engine::KeyCode::Escape);
        h.Frames(1);
    };
    Start(0);
    esc();
    EXPECT_TRUE(bm().pausePanel->activeSelf());
    esc();
    EXPECT_FALSE(bm().pausePanel->activeSelf());
    h.Run(1.f);
    h.ads().CloseShowing();  // the interstitial the pause asked for, if one had loaded
    h.Frames(2);
    Move(1, 0);
    h.Run(4.f);
    ASSERT_TRUE(bm().completePanel->activeSelf());
    esc();
    EXPECT_FALSE(bm().pausePanel->activeSelf());
}

}  // namespace
