// What a kept texture (the static background, what lies beneath a dim) holds from frame to frame:
// when it starts, the strips that make it, the places a change makes it draw again, and the part a card hides.
#include <gtest/gtest.h>

#include "engine/render/KeptLayer.h"

using namespace engine;

namespace {

constexpr PixelSize kSurface{400, 800};
constexpr PixelRect kCard{100, 200, 200, 400};

double Area(const std::vector<PixelRect>& rects) {
    double a = 0;
    for (const PixelRect& r : rects) a += double(r.w) * r.h;
    return a;
}

bool Touches(const std::vector<PixelRect>& rects, PixelRect r) {
    for (const PixelRect& x : rects)
        if (KeptLayer::Intersect(x, r).w > 0) return true;
    return false;
}

// A background and three small draws: one at the top, one under the card, one at the bottom.
std::vector<KeptLayer::Draw> Scene() {
    return {{1, {0, 0, 400, 800}}, {2, {10, 10, 40, 40}}, {3, {150, 300, 50, 50}}, {4, {300, 700, 60, 60}}};
}

// Made in full: the frame before and four strips.
void Made(KeptLayer& layer, const std::vector<KeptLayer::Draw>& draws, PixelRect hole = kCard) {
    layer.strips = 4;
    layer.ramp = 1;
    layer.Next(draws, hole, kSurface);
    for (int i = 0; i < 4; ++i) layer.Next(draws, hole, kSurface);
}

}  // namespace

TEST(KeptLayer, StartsOnceTheDrawsStayTheSameAndIsMadeAStripAFrame) {
    // Strips of a quarter of the height, at once or growing to it over four frames.
    struct Case {
        int ramp;
        std::vector<int> rows;  // made after each strip
    };
    for (const Case& c : {Case{1, {200, 400, 600, 800}}, Case{4, {50, 150, 300, 500, 700, 800}}}) {
        KeptLayer layer;
        layer.strips = 4;
        layer.ramp = c.ramp;
        EXPECT_FALSE(layer.Next(Scene(), kCard, kSurface).use) << "a first frame has nothing to compare with";
        int rows = 0;
        for (int made : c.rows) {
            KeptLayer::Plan p = layer.Next(Scene(), kCard, kSurface);
            ASSERT_TRUE(p.use);
            EXPECT_EQ(p.rows, made) << "ramp " << c.ramp;
            for (const PixelRect& r : p.redraw) {
                EXPECT_GE(r.y, rows) << "only the new strip is drawn";
                EXPECT_LE(r.y + r.h, p.rows);
                EXPECT_EQ(KeptLayer::Intersect(r, kCard).w, 0) << "nor what the card hides";
            }
            rows = p.rows;
        }
        KeptLayer::Plan p = layer.Next(Scene(), kCard, kSurface);
        EXPECT_TRUE(p.use);
        EXPECT_TRUE(p.redraw.empty()) << "unchanged: shown as it is";
    }
}

TEST(KeptLayer, AChangeIsDrawnAgainWhereItWasAndWhereItIs) {
    struct Case {
        const char* what;
        std::vector<KeptLayer::Draw> now;
        PixelRect hole;
        double redrawn;  // pixels
    };
    auto moved = Scene();
    moved[1] = {5, {20, 20, 40, 40}};  // the top draw moves a little: old and new place
    auto underCard = Scene();
    underCard.erase(underCard.begin() + 2);  // the draw under the card is left out
    auto added = Scene();
    added.push_back({6, {300, 100, 30, 30}});  // a new one
    auto smallerCard = Scene();
    const Case cases[] = {
        {"moved", moved, kCard, 50.0 * 50},
        {"left out under the card", underCard, kCard, 0},
        {"new", added, kCard, 30.0 * 30},
        {"the card shrinks by 10 on each side", smallerCard, {110, 210, 180, 380}, 200.0 * 400 - 180.0 * 380},
    };
    for (const Case& c : cases) {
        KeptLayer layer;
        Made(layer, Scene());
        KeptLayer::Plan p = layer.Next(c.now, c.hole, kSurface);
        EXPECT_TRUE(p.use) << c.what;
        EXPECT_EQ(p.rows, kSurface.height) << c.what;
        EXPECT_DOUBLE_EQ(Area(p.redraw), c.redrawn) << c.what;
    }
}

TEST(KeptLayer, TooMuchChangeOrNoSteadyFrameDrawsDirectly) {
    KeptLayer layer;
    Made(layer, Scene());
    auto big = Scene();
    big[3] = {7, {0, 500, 400, 300}};  // a third of the screen and more
    EXPECT_FALSE(layer.Next(big, kCard, kSurface).use);
    KeptLayer::Plan again = layer.Next(big, kCard, kSurface);
    EXPECT_TRUE(again.use) << "steady again: started over";
    EXPECT_EQ(again.rows, 200) << "from the first strip";
    // A layer that may keep up to half the screen changing draws the same change again in place.
    KeptLayer lenient;
    lenient.mostChanged = 0.5;
    Made(lenient, Scene());
    KeptLayer::Plan kept = lenient.Next(big, kCard, kSurface);
    ASSERT_TRUE(kept.use) << "0.39 of the screen changed";
    EXPECT_TRUE(Touches(kept.redraw, {0, 500, 400, 300}) && Touches(kept.redraw, {300, 700, 60, 60}));
    EXPECT_LE(Area(kept.redraw), 400.0 * 300 + 60 * 60);

    // A shake moves everything for a few frames and then puts it back where the texture holds it:
    // shown from the texture again at once, nothing drawn into it.
    KeptLayer shaken;
    Made(shaken, Scene());
    for (int dx : {3, -2, 1}) {
        auto moved = Scene();
        for (auto& d : moved) d.hash += 100 * uint64_t(dx + 3), d.bounds.x += dx;
        EXPECT_FALSE(shaken.Next(moved, kCard, kSurface).use) << "moving: drawn directly";
    }
    KeptLayer::Plan back = shaken.Next(Scene(), kCard, kSurface);
    EXPECT_TRUE(back.use);
    EXPECT_EQ(back.rows, 800);
    EXPECT_TRUE(back.redraw.empty());

    KeptLayer other;
    Made(other, Scene());
    other.Next(Scene(), kCard, {400, 900});
    KeptLayer::Plan p = other.Next(Scene(), kCard, {400, 900});
    EXPECT_EQ(p.rows, 225) << "a new surface size starts from the first strip";

    // A card that grows hides more; when it shrinks back only what it uncovers is drawn.
    KeptLayer grow;
    Made(grow, Scene(), {150, 250, 100, 300});
    EXPECT_TRUE(grow.Next(Scene(), kCard, kSurface).redraw.empty()) << "grown: nothing to draw";
    KeptLayer::Plan shrunk = grow.Next(Scene(), {150, 250, 100, 300}, kSurface);
    EXPECT_DOUBLE_EQ(Area(shrunk.redraw), 200.0 * 400 - 100.0 * 300);
    EXPECT_FALSE(Touches(shrunk.redraw, {150, 250, 100, 300}));
}

TEST(KeptLayer, ThePlacesOfTheDrawsAreMadeOnTheFirstFrameAndTheStripsMakeOnlyTheGround) {
    // The background is the ground; the three draws over it are made where they lie at once.
    KeptLayer layer;
    layer.strips = 4;
    layer.ramp = 1;
    layer.Next(Scene(), kCard, kSurface, 1);
    const PixelRect bottom{300, 700, 60, 60};
    KeptLayer::Plan first = layer.Next(Scene(), kCard, kSurface, 1);
    ASSERT_TRUE(first.use);
    EXPECT_EQ(first.rows, 200);
    // The top draw lies in the first strip, the one under the card is hidden: only the bottom one.
    EXPECT_EQ(first.places, std::vector<PixelRect>{bottom});
    EXPECT_DOUBLE_EQ(Area(first.redraw), 400.0 * 200 + 60 * 60);

    struct Step {
        const char* what;
        std::vector<KeptLayer::Draw> draws;
        int rows;
        std::vector<PixelRect> places;
        double redrawn;
    };
    auto moved = Scene();
    moved[3] = {8, {310, 700, 60, 60}};  // 10 px to the right: old and new place again, and the new strip of its place made
    const Step steps[] = {
        {"a strip beside the card", Scene(), 400, {bottom}, 400.0 * 200 - 200 * 200},
        {"a moved draw", moved, 600, {{300, 700, 70, 60}}, 400.0 * 200 - 200 * 200 + 60 * 60 + 10 * 60},
        {"the last strip, less the place it holds", moved, 800, {}, 400.0 * 200 - 70 * 60},
        {"made", moved, 800, {}, 0},
    };
    for (const Step& s : steps) {
        KeptLayer::Plan p = layer.Next(s.draws, kCard, kSurface, 1);
        ASSERT_TRUE(p.use) << s.what;
        EXPECT_EQ(p.rows, s.rows) << s.what;
        EXPECT_EQ(p.places, s.places) << s.what;
        EXPECT_DOUBLE_EQ(Area(p.redraw), s.redrawn) << s.what;
        EXPECT_FALSE(Touches(p.redraw, kCard)) << s.what;
        for (const PixelRect& place : p.places) EXPECT_GE(place.y, p.rows) << s.what << ": places lie below the rows";
    }

    // No strips (a ground as cheap to draw as to show): kept from the first frame, places only,
    // the bottom draw and the one sticking out of the card (but for what the card hides).
    KeptLayer places;
    places.strips = 0;
    auto out = Scene();
    out[2].bounds = {250, 300, 100, 50};
    KeptLayer::Plan p = places.Next(out, kCard, kSurface, 1);
    ASSERT_TRUE(p.use);
    EXPECT_EQ(p.rows, 0);
    EXPECT_EQ(p.places, (std::vector<PixelRect>{{10, 10, 40, 40}, {250, 300, 100, 50}, bottom}));
    EXPECT_DOUBLE_EQ(Area(p.redraw), 40.0 * 40 + 50 * 50 + 60 * 60);
    EXPECT_TRUE(places.Next(out, kCard, kSurface, 1).redraw.empty());
    // A shake draws directly and keeps the places for when the draws come back.
    for (int dx : {3, -2}) {
        auto moved = out;
        for (auto& d : moved) d.hash += 100 * uint64_t(dx + 3), d.bounds.x += dx;
        EXPECT_FALSE(places.Next(moved, kCard, kSurface, 1).use) << "moving: drawn directly";
    }
    KeptLayer::Plan back = places.Next(out, kCard, kSurface, 1);
    EXPECT_TRUE(back.use);
    EXPECT_EQ(back.places, p.places);
    EXPECT_TRUE(back.redraw.empty());
}
