// Atlas pages: packing, families, big pictures, and recycling when the pages are full.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"

using namespace engine;

namespace {

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class AtlasTest : public ::testing::Test {
protected:
    AtlasTest() { LogBuffer::echoToStderr = false; }
    NullRender backend{PixelSize{720, 1280}};
    std::vector<uint8_t> pixels = std::vector<uint8_t>(600 * 600 * 4, 200);
};

}  // namespace

TEST_F(AtlasTest, PacksWithoutOverlapInsideThePageAndKeepsWhiteCorner) {
    Atlas atlas(backend, {256, 4, 128, 128, 4, 2});
    std::vector<Atlas::Slot> slots;
    LogBuffer::Clear();
    for (int i = 0; i < 40; ++i) {
        Atlas::Slot s;
        int w = 10 + (i * 7) % 50, h = 12 + (i * 11) % 40;
        ASSERT_TRUE(atlas.Insert(w, h, pixels.data(), w * 4, 1, s));
        EXPECT_EQ(s.rect.w, w);
        EXPECT_EQ(s.rect.h, h);
        slots.push_back(s);
    }
    // NullRender refuses (and logs) writes outside a texture, so a clean log means every upload fit.
    EXPECT_TRUE(LogBuffer::Lines().empty());
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_TRUE(atlas.Valid(slots[i]));
        EXPECT_GE(slots[i].rect.y, 8) << "below the white block";
        for (size_t j = i + 1; j < slots.size(); ++j) {
            if (slots[i].texture == slots[j].texture) {
                EXPECT_FALSE(Overlap(slots[i].rect, slots[j].rect)) << i << " " << j;
            }
        }
    }
    float u = 0, v = 0;
    EXPECT_TRUE(atlas.WhiteUV(slots[0].texture, u, v));
    EXPECT_NEAR(u * 256, 3, 1e-4);
}

// A page with no height left for a new shelf puts a small picture on a taller shelf with room
// rather than opening another page.
TEST_F(AtlasTest, NoRoomForAShelfTakesATallerOne) {
    Atlas atlas(backend, {256, 4, 250, 250, 4, 2});
    Atlas::Slot tall, small;
    ASSERT_TRUE(atlas.Insert(100, 200, pixels.data(), 400, 1, tall));
    ASSERT_TRUE(atlas.Insert(50, 50, pixels.data(), 200, 1, small));
    EXPECT_EQ(small.texture, tall.texture);
    EXPECT_EQ(small.rect.y, tall.rect.y) << "on the tall picture's shelf";
    EXPECT_FALSE(Overlap(small.rect, tall.rect));
    EXPECT_EQ(atlas.sharedPages(), 1);
}

TEST_F(AtlasTest, FamiliesKeepToTheirOwnPagesWhileTheyHaveRoom) {
    Atlas atlas(backend, {256, 8, 240, 240, 4, 2});
    Atlas::Slot a, b, c, d;
    ASSERT_TRUE(atlas.Insert(100, 100, pixels.data(), 400, 1, a, "blades"));
    ASSERT_TRUE(atlas.Insert(200, 200, pixels.data(), 800, 1, b, "fruits"));  // no room beside the blade
    ASSERT_NE(a.texture, b.texture);
    // Small pictures would fit on either page; each goes to its own family's.
    ASSERT_TRUE(atlas.Insert(20, 20, pixels.data(), 80, 1, c, "fruits"));
    ASSERT_TRUE(atlas.Insert(20, 20, pixels.data(), 80, 1, d, "blades"));
    EXPECT_EQ(c.texture, b.texture);
    EXPECT_EQ(d.texture, a.texture);
}

TEST_F(AtlasTest, BigPicturesGetTheirOwnTextureAndIdleOnesAreDropped) {
    Atlas atlas(backend, {256, 2, 128, 128, 2, 2});
    Atlas::Slot big[3];
    for (auto& s : big) ASSERT_TRUE(atlas.Insert(500, 300, pixels.data(), 2000, 1, s));
    EXPECT_EQ(atlas.soloPages(), 3);
    EXPECT_EQ(backend.TextureSize(big[0].texture), (PixelSize{500, 300}));
    atlas.Touch(big[2], 500);
    atlas.Trim(501);  // over the limit of 2: the ones idle longest go
    EXPECT_EQ(atlas.soloPages(), 2);
    EXPECT_FALSE(atlas.Valid(big[0]));
    EXPECT_TRUE(atlas.Valid(big[2]));
}

TEST_F(AtlasTest, FullPagesRecycleTheLeastRecentlyUsed) {
    Atlas atlas(backend, {256, 2, 200, 200, 4, 2});
    Atlas::Slot first, second, third;
    ASSERT_TRUE(atlas.Insert(200, 200, pixels.data(), 800, 1, first));
    ASSERT_TRUE(atlas.Insert(200, 200, pixels.data(), 800, 2, second));
    atlas.Touch(first, 3);  // the first page is drawn again later: the second is older
    ASSERT_TRUE(atlas.Insert(200, 200, pixels.data(), 800, 4, third));
    EXPECT_EQ(atlas.sharedPages(), 2);
    EXPECT_EQ(atlas.recycled(), 1u);
    EXPECT_TRUE(atlas.Valid(first));
    EXPECT_FALSE(atlas.Valid(second)) << "its page was recycled; the owner makes it again";
    EXPECT_EQ(third.texture, second.texture);

    // Every page in use this very frame: a third is made rather than pulling art from under the frame.
    Atlas::Slot fourth;
    atlas.Touch(first, 5);
    atlas.Touch(third, 5);
    ASSERT_TRUE(atlas.Insert(200, 200, pixels.data(), 800, 5, fourth));
    EXPECT_EQ(atlas.sharedPages(), 3);
    EXPECT_TRUE(atlas.Valid(first));
    EXPECT_TRUE(atlas.Valid(third));
}

// Art a scene asked for ahead (a hidden panel's) is held: however long it goes undrawn, its own
// texture is not dropped and its shared page not recycled, until the next scene's asks begin.
TEST_F(AtlasTest, HeldPicturesStayUndrawnUntilTheHoldsAreReleased) {
    Atlas atlas(backend, {256, 1, 240, 240, 1, 2});
    Atlas::Slot big[3], small[2];
    for (auto& s : big) ASSERT_TRUE(atlas.Insert(500, 300, pixels.data(), 2000, 1, s));
    ASSERT_TRUE(atlas.Insert(100, 100, pixels.data(), 400, 1, small[0]));
    atlas.Hold(big[0]);
    atlas.Hold(big[1]);
    atlas.Hold(small[0]);
    atlas.Trim(1000);  // long idle, over the limit of one own texture
    EXPECT_TRUE(atlas.Valid(big[0]));
    EXPECT_TRUE(atlas.Valid(big[1]));
    EXPECT_FALSE(atlas.Valid(big[2])) << "not held: idle and over the limit";
    // The only shared page is full and held: another page is made rather than recycling it.
    ASSERT_TRUE(atlas.Insert(200, 200, pixels.data(), 800, 1001, small[1]));
    EXPECT_TRUE(atlas.Valid(small[0]));
    EXPECT_EQ(atlas.sharedPages(), 2);
    EXPECT_EQ(atlas.heldPages(), 3);

    atlas.ReleaseHolds();
    EXPECT_EQ(atlas.heldPages(), 0);
    atlas.Hold(big[1]);  // the next scene asks for one of them again
    atlas.Trim(2000);
    EXPECT_FALSE(atlas.Valid(big[0]));
    EXPECT_TRUE(atlas.Valid(big[1]));
    EXPECT_EQ(atlas.sharedPages(), 1) << "the page over the limit goes once nothing holds it";
}

// A low first page comes on top of the page limit: the atlas still holds its full pages, a
// picture too high for the low page never goes on it, and trimming leaves it.
TEST_F(AtlasTest, LowFirstPageIsExtraToTheLimit) {
    Atlas::Def def{256, 2, 250, 250, 4, 2};
    def.firstPageHeight = 64;
    Atlas atlas(backend, def);
    Atlas::Slot low, tall, full[2], fill;
    LogBuffer::Clear();
    ASSERT_TRUE(atlas.Insert(40, 40, pixels.data(), 160, 1, low));
    EXPECT_EQ(backend.TextureSize(low.texture), (PixelSize{256, 64}));
    ASSERT_TRUE(atlas.Insert(100, 100, pixels.data(), 400, 2, tall));  // too high for the low page
    EXPECT_NE(tall.texture, low.texture);
    EXPECT_EQ(backend.TextureSize(tall.texture), (PixelSize{256, 256}));
    ASSERT_TRUE(atlas.Insert(200, 200, pixels.data(), 800, 3, full[0]));
    EXPECT_EQ(atlas.sharedPages(), 3) << "two full pages, the limit, and the low one";
    EXPECT_EQ(atlas.recycled(), 0u);

    // Over the limit a picture recycles the oldest page that can hold it: not the low page, the
    // oldest, for a picture too high for it.
    ASSERT_TRUE(atlas.Insert(200, 200, pixels.data(), 800, 4, full[1]));
    EXPECT_EQ(atlas.sharedPages(), 3);
    EXPECT_TRUE(atlas.Valid(low));
    EXPECT_FALSE(atlas.Valid(tall));
    EXPECT_EQ(full[1].texture, tall.texture);
    // A picture it can hold, with no room anywhere, does recycle it.
    ASSERT_TRUE(atlas.Insert(250, 50, pixels.data(), 1000, 5, fill));
    EXPECT_EQ(fill.texture, low.texture);
    EXPECT_FALSE(atlas.Valid(low));
    EXPECT_EQ(atlas.recycled(), 2u);
    EXPECT_TRUE(LogBuffer::Lines().empty()) << "every upload fit inside its page";

    atlas.Trim(1000);  // the full pages are within the limit: nothing goes, the low page neither
    EXPECT_EQ(atlas.sharedPages(), 3);
    EXPECT_TRUE(atlas.Valid(fill));
    EXPECT_TRUE(atlas.Valid(full[0]));
}
