// A resting tube's glass and liquid join the background's texture and a moving or pouring one is
// drawn live: what each tube has marked through a lift, a pour that caps its target, and rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "tests/colorsort/Puzzle.h"

namespace {

using test::Puzzle;

// "all", "none" or "some" of the pictures tube `i` shows at rest (its layers, glass and lid).
std::string Marks(Puzzle& p, int i) {
    std::vector<engine::Image*> shown;
    engine::Transform* tube = p.TubeObject(i)->transform();
    for (int k = 0; k < 4; ++k)
        for (engine::Image* img : tube->Find("Liquid/Holder")->GetChild(k)->gameObject()->GetComponentsInChildren<engine::Image>(true))
            shown.push_back(img);
    for (engine::Image* img : tube->Find("Bottle/Glass")->gameObject()->GetComponentsInChildren<engine::Image>(true)) shown.push_back(img);
    size_t marked = 0;
    for (engine::Image* img : shown) marked += img->staticBackground;
    if (game::decider& d = p.Tube(i); d.oldLid) {
        EXPECT_EQ(d.oldLid->GetComponent<engine::Image>()->staticBackground, marked > 0) << "lid of tube " << i;
    }
    return marked == shown.size() ? "all" : marked == 0 ? "none" : "some";
}

// The parts that move whenever they show are never marked.
void MovingPartsUnmarked(Puzzle& p, int i) {
    engine::Transform* tube = p.TubeObject(i)->transform();
    for (const char* part : {"Inflow", "LeftStream", "RightStream", "Effect", "Bottle/Cap", "Liquid/Holder/Button"})
        EXPECT_FALSE(tube->Find(part)->gameObject()->GetComponent<engine::Image>()->staticBackground) << part << " of tube " << i;
}

TEST(StillTube, RestingTubesAreMarkedAndALiftedFlyingPouringOrFilledOneIsNot) {
    Puzzle p(R"([{ "tubes": [["blue", "blue", "blue", "red"], ["red", "red", "red"], [], ["blue"]] }])");
    p.Start();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Marks(p, i), "all") << "tube " << i << " at the start";

    ASSERT_TRUE(p.Tap(0));
    EXPECT_EQ(Marks(p, 0), "none") << "lifting";
    EXPECT_EQ(Marks(p, 1), "all");
    p.Settle();
    EXPECT_EQ(Marks(p, 0), "all") << "lifted, waiting for a second tap";

    ASSERT_TRUE(p.Tap(1));
    for (int f = 0; f < 120 && !p.Tube(0).transfer; ++f) p.h().Frames(1);
    ASSERT_TRUE(p.Tube(0).transfer);
    EXPECT_EQ(Marks(p, 0), "none") << "pouring";
    EXPECT_EQ(Marks(p, 1), "none") << "taking the liquid in";
    EXPECT_EQ(Marks(p, 2), "all");
    EXPECT_EQ(Marks(p, 3), "all");

    p.Settle();
    p.h().Run(1.5f);  // the cap has dropped
    ASSERT_TRUE(p.TubeObject(1)->transform()->Find("Effect")->gameObject()->activeSelf()) << "tube 1 is capped";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Marks(p, i), "all") << "tube " << i << " at rest again";
        MovingPartsUnmarked(p, i);
    }
}

}  // namespace
