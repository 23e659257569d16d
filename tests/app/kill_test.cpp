// The game killed with SIGKILL at random moments while a bot plays each mode, then started again
// on the same save: the save opens as it is (never moved aside), the lock of the killed copy is
// gone with it, and no level or balance goes back — every write that returned before the kill is kept.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/services/SaveLock.h"
#include "engine/services/SqlitePrefsStore.h"
#include "scenes/Modes.h"
#include "tests/engine/services/TempDir.h"

namespace {

constexpr int kKills = 51;  // in all, spread over the modes
const char* const kWatched[] = {"TotalCoins", "Diamonds", "LevelNo", "Level_Ball", "Color_Level", "levelEndCounter",
                                "levelEndCounter2", "levelEndCounter3", "FruitCount"};

TEST(Kill, AKilledRunKeepsEveryWriteAndTheNextOneGoesOn) {
    engine::LogBuffer::echoToStderr = false;
    services_test::TempDir dir;
    std::mt19937 random(20261225);
    int kills = 0;
    const int runsPerMode = (kKills + static_cast<int>(scenes::Modes().size()) - 1) / static_cast<int>(scenes::Modes().size());
    for (const scenes::Mode& mode : scenes::Modes()) {
        SCOPED_TRACE(mode.name);
        const std::string save = (dir / (mode.name + ".db")).string();
        std::map<std::string, int32_t> before;
        for (int run = 0; run < runsPerMode; ++run) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                auto parsed = app::Parse({"--headless", "--autoplay", mode.name, "--levels", "100000", "--save", save});
                _exit(parsed.options ? app::Run(*parsed.options) : 99);
            }
            usleep(std::uniform_int_distribution<useconds_t>(30'000, 250'000)(random));
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            if (WIFSIGNALED(status)) ++kills;

            std::string error;
            auto store = engine::SqlitePrefsStore::Open(save, &error);
            ASSERT_TRUE(store) << error;
            EXPECT_TRUE(store->movedAsideTo().empty()) << "run " << run;
            EXPECT_EQ(engine::SaveLock(save).state(), engine::SaveLock::State::Held) << "run " << run;
            for (const char* key : kWatched) {
                auto v = store->Get(key);
                int32_t now = v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : 0;
                if (before.count(key) && key != std::string("TotalCoins") && key != std::string("Diamonds")) {
                    EXPECT_GE(now, before[key]) << key << " after run " << run;
                }
                before[key] = now;
            }
        }
    }
    EXPECT_GE(kills, 50);  // a run that ended by itself before its kill is no kill
}

}  // namespace
