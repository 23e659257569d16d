// Every colour sort board on a phone, tall or not: its shelves and tubes stay on the screen with a
// margin, and between the top bar and the buttons along the bottom, whatever the number of tubes.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "scenes/colorsort/ColorSortData.h"
#include "tests/colorsort/Puzzle.h"
#include "tests/support/ScreenRect.h"

using namespace engine;

namespace {

const PixelSize kPhones[] = {{720, 1280}, {720, 1600}};
constexpr float kMargin = 8;  // screen units a shelf's end keeps from the screen's edge

}  // namespace

TEST(ColorSortBoard, EveryTubeCountFitsBetweenTheBarsAndTheEdges) {
    // One shipped level per tube count, read before the scenes are played (one engine at a time).
    std::vector<std::pair<int, size_t>> picks;  // level number, tubes
    {
        test::Puzzle catalogue;
        const scenes::ColorSortData& data = catalogue.content().Table<scenes::ColorSortData>();
        std::set<size_t> counts;
        for (size_t i = 0; i < data.levels.size(); ++i)
            if (counts.insert(data.levels[i].tubes.size()).second) picks.emplace_back(static_cast<int>(i) + 1, data.levels[i].tubes.size());
    }
    ASSERT_GE(picks.size(), 5u) << "the shipped levels cover a few tube counts";
    for (auto [level, tubes] : picks) {
        for (PixelSize phone : kPhones) {
            test::Puzzle p;
            p.h().engine().services().render = std::make_unique<NullRender>(phone);
            p.Start(level);
            const std::string what = std::to_string(tubes) + " tubes at " + std::to_string(phone.width) + "x" + std::to_string(phone.height);
            const float width = Screen::size().x;
            const Rect top = test::ScreenRect("Canvas/TopBar");
            const Rect bottom = test::ScreenRect("Canvas/BottomBar/restart");
            int shelves = 0;
            for (Transform* piece : p.Level()->transform()->children()) {
                const std::string& name = piece->gameObject()->name;
                if (name != "Shelf" && name.rfind("Tube", 0) != 0) continue;
                const Rect r = test::ScreenRect(piece);
                shelves += name == "Shelf" ? 1 : 0;
                EXPECT_GE(r.x, kMargin) << what << ": " << name << " runs off the left edge";
                EXPECT_LE(r.x + r.width, width - kMargin) << what << ": " << name << " runs off the right edge";
                EXPECT_LE(r.y + r.height, top.y) << what << ": " << name << " reaches under the top bar";
                EXPECT_GE(r.y, bottom.y + bottom.height) << what << ": " << name << " reaches down to the buttons";
            }
            EXPECT_GT(shelves, 0) << what;
        }
    }
}
