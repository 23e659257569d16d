// Fruit, half and blade pictures keep every shape inside their frame: the game places and sizes
// them by it, and whatever passes its edge is cut off flat (a stem, a ring, a tip). Each picture is
// rasterised with its template's defaults, at its own size and at the larger sizes a phone draws
// it, and its outermost rows and columns must stay clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ArtWorker.h"
#include "engine/render/SvgSource.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What a picture shows on its edges: the side and how far along it the first solid pixel is.
std::string SolidOnEdge(const Raster& r) {
    // An eighth covered or more: a shape reaching the edge, not the faint fringe of one that ends
    // a pixel short of it.
    constexpr uint8_t solid = 32;
    auto alpha = [&](int x, int y) { return r.rgba[(size_t(y) * size_t(r.width) + size_t(x)) * 4 + 3]; };
    for (int x = 0; x < r.width; ++x) {
        if (alpha(x, 0) >= solid) return "top at x=" + std::to_string(x);
        if (alpha(x, r.height - 1) >= solid) return "bottom at x=" + std::to_string(x);
    }
    for (int y = 0; y < r.height; ++y) {
        if (alpha(0, y) >= solid) return "left at y=" + std::to_string(y);
        if (alpha(r.width - 1, y) >= solid) return "right at y=" + std::to_string(y);
    }
    return "";
}

}  // namespace

TEST(ArtFrames, FruitsHalvesAndBladesStayInsideTheirFrames) {
    int checked = 0;
    for (const char* family : {"fruits", "blades"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(PULPWHEEL_CONTENT_DIR) / "art" / family)) {
            if (entry.path().extension() != ".svg") continue;
            const std::string text = ReadFile(entry.path());
            Vector2 size;
            std::string error;
            ASSERT_TRUE(SvgSource::ReadSize(text, size, error)) << entry.path() << ": " << error;
            RasterJob job;
            job.svg = SvgSource::Fill(text, {}, SvgSource::ReadDefaults(text));
            for (float scale : {1.f, 2.f, 3.f}) {
                job.width = static_cast<int>(size.x * scale + 0.5f);
                job.height = static_cast<int>(size.y * scale + 0.5f);
                job.longSide = std::max(job.width, job.height);
                Raster r = RasteriseSvg(job);
                ASSERT_TRUE(r.ok) << entry.path() << ": " << r.error;
                EXPECT_EQ(SolidOnEdge(r), "") << std::string(family) << "/" << entry.path().filename().string() << " at "
                                              << job.width << "x" << job.height << " is cut";
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 30);  // every fruit, both halves of each, and the blades were found
}
