// Random numbers as the game draws them: ranges, seeds, and scripted draws in tests.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/services/Random.h"

using namespace engine;

// Checks the two random sources behind the game's draws. SeededRandom is called directly for its
// range ends and repeatability, while ScriptedRandom is installed as an engine service and reached
// through the static Random::Range, which uses queued values first and then a fallback.
TEST(Random, IntegerRangesExcludeTheTopAndFloatRangesIncludeIt) {
    SeededRandom r(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.RangeInt(50, 80);  // a balloon pick: 50 to 79
        ASSERT_GE(v, 50);
        ASSERT_LT(v, 80);
        sawLow |= v == 50;
        sawHigh |= v == 79;
        float f = r.RangeFloat(-1, 1);
        ASSERT_GE(f, -1);
        ASSERT_LE(f, 1);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.RangeInt(3, 3), 3) << "an empty range gives its lower end";
}

TEST(Random, TheSameSeedGivesTheSameRun) {
    SeededRandom a(7), b(7), c(8);
    // Two seeds may agree on a single draw, so one difference in 50 is enough.
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        int x = a.RangeInt(0, 1000);
        EXPECT_EQ(x, b.RangeInt(0, 1000));
        differs |= x != c.RangeInt(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, ScriptedDrawsComeFirstClampedThenTheFallback) {
    auto scripted = std::make_unique<ScriptedRandom>();
    // Ownership moves into the services and then the engine, so this raw pointer is the way left
    // to queue draws, valid only while e lives.
    ScriptedRandom* s = scripted.get();
    Services services;
    services.random = std::move(scripted);
    Engine e(std::move(services));
    s->QueueInt(2);
    s->QueueInt(99);  // out of range: clamped to the top of the asked range
    s->QueueFloat(0.25f);
    EXPECT_EQ(Random::Range(0, 5), 2);
    // The top is excluded, so 99 asked for in 0 to 5 becomes 4.
    EXPECT_EQ(Random::Range(0, 5), 4);
    EXPECT_FLOAT_EQ(Random::Range(0.f, 1.f), 0.25f);
    EXPECT_EQ(s->pendingInts(), 0u);
    int v = Random::Range(10, 12);
    EXPECT_TRUE(v == 10 || v == 11);
}
