// Fill is counted as the area of every triangle inside the clip in force.
#include <gtest/gtest.h>

#include "engine/render/PixelArea.h"

using namespace engine;

namespace {

// Sets the position alone; the area does not depend on colour or texture.
RenderVertex V(float x, float y) {
    RenderVertex v;
    v.x = x;
    v.y = y;
    return v;
}

}  // namespace

TEST(PixelArea, CountsOnlyWhatIsInsideTheClip) {
    const PixelRect clip{0, 0, 100, 100};
    struct Case {
        const char* what;
        RenderVertex a, b, c;
        double area;
    };
    // Areas worked by hand. "left part outside" keeps a right triangle with legs of 50, so 1250.
    // In "corner poking in" the long side runs along x + y = 220, beyond the clip's corner at 200,
    // so the whole 10 × 10 square counts.
    const Case cases[] = {
        {"inside", V(10, 10), V(50, 10), V(10, 50), 800},
        {"wound the other way", V(10, 10), V(10, 50), V(50, 10), 800},
        {"left part outside", V(-50, 0), V(50, 0), V(-50, 100), 1250},
        {"covering the whole clip", V(-100, -100), V(400, -100), V(-100, 400), 10000},
        {"wholly outside", V(200, 200), V(300, 200), V(200, 300), 0},
        {"corner poking in", V(90, 90), V(130, 90), V(90, 130), 100},
        {"degenerate", V(0, 0), V(50, 50), V(100, 100), 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(ClippedTriangleArea(c.a, c.b, c.c, clip), c.area, 1e-6) << c.what;
    // This clip has height but no width.
    EXPECT_EQ(ClippedTriangleArea(V(0, 0), V(10, 0), V(0, 10), {0, 0, 0, 10}), 0) << "an empty clip shows nothing";
}
