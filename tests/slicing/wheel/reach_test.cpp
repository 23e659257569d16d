// Every level of the shipped table can be won: each fruit place comes round under the launcher
// soon enough. A rhythm whose turns cancel out (say +105, -125, -105, +125) leaves part of the
// ring out of reach for ever, and that level could never be finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// Seconds until the wheel has shown every angle at the bottom, following its steps' end points
// (overshooting curves only ever show more).
double CoverSeconds(const nlohmann::json& steps, double stepSeconds) {
    double turned = 0, lo = 0, hi = 0, seconds = 0;
    for (int cycle = 0; cycle < 200; ++cycle) {
        for (const auto& s : steps) {
            turned += s["z"].get<double>();
            seconds += stepSeconds;
            lo = std::min(lo, turned);
            hi = std::max(hi, turned);
            if (hi - lo >= 360) return seconds;
        }
    }
    return 1e9;
}

}  // namespace

TEST(LevelTable, EveryFruitPlaceComesRoundUnderTheLauncher) {
    std::ifstream in(std::string(PULPWHEEL_CONTENT_DIR) + "/data/levels.json");
    ASSERT_TRUE(in);
    nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(table.is_discarded());
    for (const char* set : {"levels", "mapLevels"}) {
        const auto& levels = table[set];
        for (size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].value("bonus", false)) continue;  // the bonus cannon level has no wheel
            // The base step durations of the wheel: normal levels 3.5 s up to index 20, then 3 s;
            // map levels 2 s up to index 4, then 1 s.
            bool map = std::string(set) == "mapLevels";
            double t = map ? (i <= 4 ? 2.0 : 1.0) : (i <= 20 ? 3.5 : 3.0);
            const auto& steps = levels[i]["steps"];
            double limit = std::max(20.0, 1.5 * t * static_cast<double>(steps.size()));
            EXPECT_LE(CoverSeconds(steps, t), limit) << set << " " << i << ": part of the ring never reaches the launcher";
        }
    }
}
