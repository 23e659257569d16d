// Every key of the save format at hostile values (the 32-bit limits, minus one, text where a
// number belongs, dates no culture reads), every scene of the build list started on them, and
// every mode's bot playing on them: nothing crashes, and no counter wraps from one limit to the other.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/services/Prefs.h"
#include "scenes/Modes.h"
#include "tests/support/Harness.h"

namespace {

using engine::PrefsStore;

// The keys named in the first column of the save format's tables; a per-item key ("UnlockWeapon"
// + i) stands for its first few items.
std::vector<std::string> DocumentedKeys() {
    std::ifstream in(std::string(PULPWHEEL_CONTENT_DIR) + "/../docs/SAVE_FORMAT.md");
    std::set<std::string> keys;
    std::string line;
    const std::regex name("`([A-Za-z_0-9]+)`( \\+ i)?");
    while (std::getline(in, line)) {
        if (line.rfind("| `", 0) != 0) continue;
        std::string first = line.substr(1, line.find('|', 1) - 1);
        for (std::sregex_iterator it(first.begin(), first.end(), name), end; it != end; ++it) {
            std::string key = (*it)[1];
            keys.insert(key);
            if ((*it)[2].matched)
                for (int i = 0; i < 4; ++i) keys.insert(key + std::to_string(i));
        }
    }
    return {keys.begin(), keys.end()};
}

struct HostileCase {
    const char* name;
    PrefsStore::Value value;
};
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileSave : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileSave, EverySceneStartsAndPlaysWithoutWrapping) {
    const std::vector<std::string> keys = DocumentedKeys();
    ASSERT_GT(keys.size(), 60u) << "the save format's key tables were not found";
    const HostileCase c = GetParam();
    std::vector<std::string> scenes;
    {
        test::Harness probe;
        scenes = probe.engine().sceneManager().Names();
    }
    ASSERT_GE(scenes.size(), 5u);
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        test::Harness h;
        for (const std::string& k : keys) h.prefs().Set(k, c.value);
        h.Load(scene);
        h.Run(3);
        h.TapScreen({360, 640});
        h.Run(1);
    }
    // Each mode's bot then plays two levels on them, so the counters move.
    for (const scenes::Mode& mode : scenes::Modes()) {
        SCOPED_TRACE(mode.name);
        test::Harness h;
        for (const std::string& k : keys) h.prefs().Set(k, c.value);
        h.Load(mode.firstScene);
        std::unique_ptr<game::Bot> bot = mode.makeBot(2);
        for (int frame = 0; frame < 60 * 600 && bot->BeforeFrame(1 / 60.f); ++frame) h.Frames(1);
        const auto* limit = std::get_if<int32_t>(&c.value);
        if (!limit || (*limit != INT32_MAX && *limit != INT32_MIN)) continue;
        for (const std::string& k : keys) {
            int32_t now = engine::Prefs::GetInt(k, 0);
            // Moving off a limit is play; landing at the far side of zero from it is a wrap.
            if (*limit == INT32_MAX) EXPECT_GE(now, -1000) << k;
            else EXPECT_LE(now, 1000) << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Values, HostileSave,
                         ::testing::Values(HostileCase{"largest", int32_t{INT32_MAX}}, HostileCase{"smallest", int32_t{INT32_MIN}},
                                           HostileCase{"minus one", int32_t{-1}},
                                           HostileCase{"text and broken dates", std::string("99/99/9999 25:61:61 \xff")}));

}  // namespace
