/*
 * Pours portions into a jug one at a time through FluidFillUp and checks what follows: a band
 * shown for each, the win, the finished glass, and the juice counted after a wait. Each test
 * builds its own JugWorld from the number of fruits in the level, with a saved juicer and a level
 * table as optional extras. Checks made straight after a portion cover what the call itself does,
 * while those after h.Run or h.Frames cover delayed work. The later tests examine the setup
 * instead: the chosen picture, the band stacks and the colour effects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/object/Prefab.h"
#include "slicing/JuicerCompleteSpriteChanger.h"
#include "tests/slicing/jug/JugFixture.h"

using jugtest::JugWorld;

TEST(Jug, SixPortionsWinAndTheJugCountsAJuiceThreeSecondsLater) {
    JugWorld w(6);
    for (int i = 0; i < 5; ++i) w.jug->FluidFillUp(1);
    EXPECT_FALSE(w.gm->levelOver());
    EXPECT_EQ(w.ShownLayers(), 5);

    w.jug->FluidFillUp(1);  // the sixth: UpdateFruits(6) wins, and the jug finishes on the same portion
    EXPECT_EQ(w.jug->fillAmount, 6);
    EXPECT_TRUE(w.gm->levelOver());
    EXPECT_TRUE(w.jug->JuiceCompleteAnimObj->activeSelf());
    auto* changer = w.jug->JuiceCompleteAnimObj->GetComponent<game::JuicerCompleteSpriteChanger>();
    ASSERT_TRUE(changer);
    EXPECT_NE(std::find(changer->JuicersSprite.begin(), changer->JuicersSprite.end(), changer->thisRenderer->sprite),
              changer->JuicersSprite.end())
        << "the finished glass is one of the juicers' pictures";
    EXPECT_EQ(w.ShownLayers(), 0) << "the finished jug empties";
    EXPECT_EQ(w.h.audio().PlayCount("juice_pour"), 6);

    // 2.9 s and then 3.1 s in total bracket the three-second wait: nothing is counted before it,
    // and the count and the hiding of the glass both come after it.
    w.h.Run(2.9f);
    EXPECT_EQ(w.Juices(), 0);
    EXPECT_TRUE(w.jug->JuiceCompleteAnimObj->activeSelf());
    w.h.Run(0.2f);
    EXPECT_EQ(w.Juices(), 1);
    EXPECT_FALSE(w.jug->JuiceCompleteAnimObj->activeSelf());
}

TEST(Jug, APortionAtAFullJugIsDroppedAndNotCounted) {
    // With 16 fruits the sixteenth portion would win and empty the jug. With 17 the jug is full
    // while the level is still one short.
    JugWorld w(17);  // one more fruit than the stack has bands
    int bands = w.Stack()->transform()->childCount();
    ASSERT_EQ(bands, 16);
    for (int i = 0; i < bands; ++i) w.jug->FluidFillUp(3);
    EXPECT_EQ(w.ShownLayers(), bands);

    w.jug->FluidFillUp(3);
    EXPECT_EQ(w.jug->fillAmount, bands);
    EXPECT_FALSE(w.gm->levelOver()) << "a dropped portion cannot win";
    EXPECT_EQ(w.h.audio().PlayCount("juice_pour"), bands);
}

TEST(Jug, APortionThatFillsTheJugAfterALossFinishesNoJuice) {
    JugWorld w(3);
    w.gm->CheckLevelFail(true);
    for (int i = 0; i < 3; ++i) w.jug->FluidFillUp(0);
    EXPECT_EQ(w.ShownLayers(), 3) << "the juice stays in the glass";
    EXPECT_FALSE(w.jug->JuiceCompleteAnimObj->activeSelf());
    // Four seconds outlast the three-second completion, so a juice counted late would show up
    // here.
    w.h.Run(4);
    EXPECT_EQ(w.Juices(), 0);
}

TEST(Jug, LeavingTheLevelDuringTheCompletionStillCountsTheJuice) {
    JugWorld w(2);
    w.jug->FluidFillUp(0);
    w.jug->FluidFillUp(0);
    w.h.Run(1);
    engine::Destroy(w.jug->gameObject());  // "next" reloads the scene a second after the win
    w.h.Frames(1);
    EXPECT_EQ(w.Juices(), 1);
    // This runs past the moment the original wait would have ended, so a timer that outlived the
    // jug would count a second juice.
    w.h.Run(3);
    EXPECT_EQ(w.Juices(), 1) << "counted once";
}

TEST(Jug, ShowsTheSelectedJuicerAndFallsBackToTheFirstOnABadSave) {
    struct Case { int saved, shown; };
    // 19 is the last valid index of the 20 juicers, 20 the first one past the end, and -4 covers
    // negative values.
    for (Case c : {Case{3, 3}, Case{19, 19}, Case{20, 0}, Case{-4, 0}}) {
        JugWorld w(6, c.saved);
        SCOPED_TRACE("SelectedJuicer " + std::to_string(c.saved));
        EXPECT_EQ(w.jug->JugRenderer->sprite, w.jug->JugSprites[static_cast<size_t>(c.shown)]);
        EXPECT_EQ(w.jug->JuicerFluidFill, w.jug->juicerFluidAll[static_cast<size_t>(c.shown)]);
        EXPECT_EQ(w.h.Logged("SelectedJuicer"), c.saved != c.shown);
    }
}

TEST(Jug, EveryJuicerHasAPictureAndTheChosenOneAStackOfHiddenBands) {
    JugWorld w(6, 7);
    ASSERT_EQ(w.jug->JugSprites.size(), 20u);
    ASSERT_EQ(w.jug->juicerFluidAll.size(), 20u);
    for (size_t i = 0; i < w.jug->juicerFluidAll.size(); ++i) {
        auto& stack = w.jug->juicerFluidAll[i];
        ASSERT_TRUE(stack);
        // Only the chosen juicer can be used in a level, so only its stack carries bands.
        if (i == 7) EXPECT_GE(stack->transform()->childCount(), 16);
        else EXPECT_EQ(stack->transform()->childCount(), 0) << i;
        for (auto* layer : stack->transform()->children()) EXPECT_FALSE(layer->gameObject()->activeSelf());
    }
    EXPECT_EQ(w.jug->JuicerFluidFill, w.jug->juicerFluidAll[7]);
    EXPECT_TRUE(w.juicers.errors().empty()) << w.juicers.errors().front();
    // Every colour a fruit (or the basket) can bring has its juice and its splash.
    auto kinds = w.fruits.root()["kinds"];
    for (size_t k = 0; k < kinds.size(); ++k) {
        // An index of -1 turns into a huge size_t, so the bounds check below stops the test before
        // the lookup.
        size_t c = static_cast<size_t>(kinds[k]["colorIndex"].Int(-1));
        ASSERT_LT(c, w.jug->FruiteInEffect.size());
        EXPECT_TRUE(w.jug->FruiteInEffect[c]);
    }
}

TEST(Jug, StacksGrowToTheFullestLevelSoItCanStillBeWon) {
    auto levels = engine::DataFile::FromText(R"({"levels": [{"places": 6}, {"places": 20}], "mapLevels": [{"places": 8}]})",
                                             "scenes/data/levels.json");
    JugWorld w(20, 0, &levels);
    EXPECT_EQ(w.jug->juicerFluidAll[0]->transform()->childCount(), 20);
    EXPECT_TRUE(w.h.Logged("a level has 20 fruit places"));
    // With only 16 bands the last four portions would be dropped and the win would never come.
    for (int i = 0; i < 20; ++i) w.jug->FluidFillUp(4);
    EXPECT_TRUE(w.gm->levelOver());
}
