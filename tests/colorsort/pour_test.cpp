// The tubes as a player meets them: lifting and setting down, where a pour lands, how far it
// runs, the tilt and stream, capping, the win freezing the board, and pours that meet.
#include <gtest/gtest.h>

#include <map>

#include "colorsort/checking.h"
#include "engine/object/Object.h"
#include "engine/object/RectTransform.h"
#include "engine/services/Prefs.h"
#include "tests/colorsort/Puzzle.h"

namespace {

using test::Puzzle;

engine::Vector2 At(game::decider& d) { return d.poses->anchoredPosition; }

TEST(Pour, LiftThenTapTheSameTubeSetsItDownAndItsButtonStaysUsable) {
    Puzzle p(R"([{ "tubes": [["red", "blue", "red", "blue"], ["blue", "red", "blue", "red"], [], []] }])");
    p.Start();
    game::decider& t = p.Tube(0);
    const float start = At(t).y;
    ASSERT_TRUE(p.Tap(0));
    p.h().Run(0.2f);  // 250 units a second
    EXPECT_NEAR(At(t).y - start, 250 * (0.2f + 1 / 60.f), 6);
    p.Settle();
    EXPECT_FLOAT_EQ(At(t).y, start + 100);

    ASSERT_TRUE(p.Tap(0));
    EXPECT_TRUE(p.h().Logged("same tude"));
    p.h().Run(0.2f);
    EXPECT_NEAR(start + 100 - At(t).y, 250 * (0.2f + 1 / 60.f), 6);
    p.Settle();
    EXPECT_FLOAT_EQ(At(t).y, start);

    EXPECT_TRUE(t.button->activeInHierarchy());
    ASSERT_TRUE(p.Tap(0));  // and it lifts again
    p.Settle();
    EXPECT_FLOAT_EQ(At(t).y, start + 100);
}

TEST(Pour, AnEmptyTargetTakesTheLayerInItsFirstSlotAOneLayerTargetInItsSecond) {
    struct Case {
        int target;
        const char* slot;
    } cases[] = {{1, "Slot0"}, {2, "Slot1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Puzzle p(R"([{ "tubes": [["blue", "blue", "blue", "red"], [], ["red"], ["blue", "red", "red"]] }])");
        p.Start();
        ASSERT_TRUE(p.Tap(0));
        ASSERT_TRUE(p.Tap(c.target));
        ASSERT_TRUE(p.Tube(0).otherfill);
        EXPECT_EQ(p.Tube(0).otherfill->transform()->parent()->gameObject()->name, c.slot);
        p.Settle();
        EXPECT_EQ(p.Layers(0), (std::vector<std::string>{"blue", "blue", "blue"}));
        EXPECT_EQ(p.Layers(c.target).back(), "red");
    }
}

TEST(Pour, ThreeOnTopIntoTwoFreeSlotsRunsTwoThenBuzzesOnlyWithVibrationOn) {
    for (int vibrate : {1, 0}) {
        SCOPED_TRACE(vibrate);
        Puzzle p(R"([{ "tubes": [["blue", "red", "red", "red"], ["blue", "red"], ["blue", "blue"], []] }])");
        p.h().prefs().Set("Vibrate", vibrate);
        p.Start();
        ASSERT_TRUE(p.Tap(0));
        ASSERT_TRUE(p.Tap(1));
        p.Settle();
        EXPECT_EQ(p.Layers(0), (std::vector<std::string>{"blue", "red"}));
        EXPECT_EQ(p.Layers(1), (std::vector<std::string>{"blue", "red", "red", "red"}));
        EXPECT_EQ(p.h().device().vibrations.size(), vibrate == 1 ? 1u : 0u);
        // Heard as it is asked for, as it starts to run, and once more for the second layer.
        EXPECT_EQ(p.h().audio().PlayCount("glass_pour"), 3);
        EXPECT_EQ(At(p.Tube(0)), (engine::Vector2{p.Tube(0).firstpos.x, p.Tube(0).firstpos.y}));
        EXPECT_FLOAT_EQ(p.Tube(0).transform()->localEulerAngles.z, 0);
    }
}

TEST(Pour, ATubeTiltsTowardItsTargetAndPoursFromThatSide) {
    struct Case {
        int from, to;
        float tilt, liquid;
        const char* stream;
        const char* other;
    } cases[] = {{1, 0, 70, -30, "LeftStream", "RightStream"}, {0, 1, -70, 30, "RightStream", "LeftStream"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stream);
        Puzzle p(R"([{ "tubes": [["blue", "blue", "red"], ["blue", "blue", "red"], ["red", "red"], []] }])");
        p.Start();
        ASSERT_TRUE(p.Tap(c.from));
        ASSERT_TRUE(p.Tap(c.to));
        game::decider& t = p.Tube(c.from);
        for (int f = 0; f < 120 && !t.transfer; ++f) p.h().Frames(1);
        ASSERT_TRUE(t.transfer) << "the pour never ran";
        EXPECT_FLOAT_EQ(t.transform()->localEulerAngles.z, c.tilt);
        EXPECT_NEAR(t.liquidTurn, c.liquid, 0.5f);
        auto* tube = p.TubeObject(c.from)->transform();
        EXPECT_TRUE(tube->Find(c.stream)->gameObject()->activeSelf());
        EXPECT_FALSE(tube->Find(c.other)->gameObject()->activeSelf());
        EXPECT_TRUE(p.TubeObject(c.to)->transform()->Find("Inflow")->gameObject()->activeSelf());
        p.Settle();
        EXPECT_FALSE(tube->Find(c.stream)->gameObject()->activeSelf());
    }
}

// The target's lid is made again at every recount, which while liquid runs in is every frame: it
// must follow the new top layer without a single object made or destroyed on the way.
TEST(Pour, TheTargetsLidFollowsItsTopLayerWithoutMakingObjects) {
    Puzzle p(R"([{ "tubes": [["blue", "blue", "red", "red"], ["blue"], ["red", "red"], ["blue"]] }])");
    p.Start();
    ASSERT_TRUE(p.Tap(0));
    ASSERT_TRUE(p.Tap(2));
    game::decider& target = p.Tube(2);
    for (int f = 0; f < 120 && !p.Tube(0).transfer; ++f) p.h().Frames(1);
    ASSERT_TRUE(p.Tube(0).transfer);
    p.h().Frames(1);
    const engine::GameObject* lid = target.oldLid.get();
    ASSERT_NE(lid, nullptr);
    const size_t objects = engine::Object::LiveCount();
    for (int f = 0; f < 30; ++f) {
        p.h().Frames(1);
        EXPECT_EQ(engine::Object::LiveCount(), objects) << "frame " << f;
        EXPECT_EQ(target.oldLid.get(), lid);
    }
    p.Settle();
    EXPECT_EQ(p.Layers(2), (std::vector<std::string>{"red", "red", "red", "red"}));
    ASSERT_TRUE(target.oldLid);
    EXPECT_EQ(target.oldLid.get(), lid);
    EXPECT_EQ(target.oldLid->transform()->parent()->parent()->gameObject()->name, "Slot3");  // on the top layer
    EXPECT_TRUE(target.oldLid->activeSelf());
}

TEST(Pour, TheFourthLayerCapsTheTubeAsSoonAsItShows) {
    Puzzle p(R"([{ "tubes": [["red", "red", "red"], ["blue", "blue", "blue", "red"], ["blue"], []] }])");
    p.Start();
    ASSERT_TRUE(p.Tap(1));
    ASSERT_TRUE(p.Tap(0));
    engine::Transform* cap = p.TubeObject(0)->transform()->Find("Bottle/Cap");
    for (int f = 0; f < 180 && !cap->gameObject()->activeSelf(); ++f) p.h().Frames(1);
    ASSERT_TRUE(cap->gameObject()->activeSelf());
    EXPECT_LT(p.Tube(1).thisfill->fillAmount, 1.f);  // the last layer has only begun to run
    EXPECT_GT(static_cast<engine::RectTransform*>(cap)->anchoredPosition.y, 480);
    EXPECT_TRUE(p.Tube(0).effect->activeSelf());
    EXPECT_FALSE(p.Tube(0).enabled());
    p.h().Run(1.05f);
    EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(cap)->anchoredPosition.y, 240);
    p.Settle();
    EXPECT_EQ(p.Layers(0), (std::vector<std::string>{"red", "red", "red", "red"}));

    // It takes no further part: a tap on it is no first tap, so the next one lifts its tube.
    ASSERT_TRUE(p.Tap(0));
    ASSERT_TRUE(p.Tap(1));
    EXPECT_TRUE(p.Tube(1).moveup);
    EXPECT_TRUE(p.Tube(0).button->activeSelf());
}

TEST(Pour, TheLastTubeDoneWinsOnceAndFreezesEveryTube) {
    Puzzle p(R"([{ "tubes": [["red", "red", "red"], ["red"], ["blue", "blue", "blue", "blue"], []] }])");
    p.Start();
    const int coins = engine::Prefs::GetInt("TotalCoins", 0);
    ASSERT_TRUE(p.Tap(1));
    ASSERT_TRUE(p.Tap(0));
    ASSERT_TRUE(p.Tap(3));  // lift the empty one while the pour runs
    for (int f = 0; f < 240 && !game::decider::complete_cond; ++f) p.h().Frames(1);
    ASSERT_TRUE(game::decider::complete_cond);
    EXPECT_TRUE(p.h().Logged("win win"));
    EXPECT_EQ(engine::Prefs::GetInt("TotalCoins", 0), coins + 200);
    EXPECT_FALSE(p.cm().completePanel->activeSelf());
    const engine::Vector2 lifted = At(p.Tube(3));
    p.h().Run(1);
    EXPECT_EQ(At(p.Tube(3)), lifted);  // stopped where it was
    p.h().Run(1.1f);
    EXPECT_TRUE(p.cm().completePanel->activeSelf());
    EXPECT_EQ(p.cm().win_Coin->text, "200");
    EXPECT_EQ(engine::Prefs::GetInt("TotalCoins", 0), coins + 200);  // paid once
}

// Pours that meet: two into one tube, and one into a tube that is itself pouring. However they
// overlap, every pour ends, no layer is left half full and no liquid is lost or made.
TEST(Pour, PoursThatMeetNeitherLoseNorMakeLiquid) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> taps;  // lift, then pour into
    } cases[] = {{"two into one", {{0, 2}, {1, 2}}}, {"out of a tube being poured into", {{1, 0}, {0, 2}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Puzzle p(R"([{ "tubes": [["blue", "red"], ["blue", "red"], [], ["blue", "blue", "red", "red"]] }])");
        p.Start();
        for (auto [from, to] : c.taps) {
            ASSERT_TRUE(p.Tap(from));
            ASSERT_TRUE(p.Tap(to));
        }
        p.Settle(10);
        std::map<std::string, int> count;
        for (int i = 0; i < p.TubeCount(); ++i) {
            EXPECT_FALSE(p.Tube(i).transfer || p.Tube(i).fmove || p.Tube(i).bmove) << "tube " << i << " never came to rest";
            for (const std::string& layer : p.Layers(i)) {
                EXPECT_EQ(layer.find(' '), std::string::npos) << "tube " << i << " has a part layer: " << layer;
                ++count[layer];
            }
        }
        EXPECT_EQ(count, (std::map<std::string, int>{{"blue", 4}, {"red", 4}}));
    }
}

}  // namespace
