// The game killed with SIGKILL at random moments while a bot plays each mode, then started again
// on the same save: the save opens as it is (never moved aside), the lock of the killed copy is
// gone with it, no level goes back, and the purse is exactly what its log says was paid and spent
// up to the kill (the purse logs each change before its write and once the write returned):
// nothing lost, nothing counted twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <regex>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/services/SaveLock.h"
#include "engine/services/SqlitePrefsStore.h"
#include "scenes/Modes.h"
#include "tests/engine/services/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 51;  // in all, spread over the modes
const char* const kLevels[] = {"LevelNo", "Level_Ball", "Color_Level", "levelEndCounter", "levelEndCounter2", "levelEndCounter3",
                               "FruitCount"};
const char* const kPurse[] = {"TotalCoins", "Diamonds"};

// One line of the purse's log: a change about to be written (before -> after), or, with `done`,
// the write of `after` returned.
struct PurseLine {
    std::string key;
    int64_t before = 0, after = 0;
    bool done = false;
};

// The purse lines of one run's log (its rotated part first); a line the kill cut short is left out.
std::vector<PurseLine> PurseLog(const fs::path& folder) {
    static const std::regex writing(R"(Purse: (\w+) (-?\d+) -> (-?\d+) )"), written(R"(Purse: (\w+) now (-?\d+)$)");
    std::vector<PurseLine> out;
    for (const char* name : {"pulpwheel.log.1", "pulpwheel.log"}) {
        const std::string text = services_test::ReadFile(folder / name);
        for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
            std::smatch m;
            const std::string one = text.substr(at, end - at);
            if (std::regex_search(one, m, writing)) out.push_back({m[1], std::stoll(m[2]), std::stoll(m[3]), false});
            else if (std::regex_search(one, m, written)) out.push_back({m[1], 0, std::stoll(m[2]), true});
        }
    }
    return out;
}

// Until the run's log shows its first change of the purse (false when none comes in time).
bool WaitForAPayout(const fs::path& log, pid_t child) {
    for (int i = 0; i < 30'000; ++i) {
        if (services_test::ReadFile(log).find("Purse: ") != std::string::npos) return true;
        if (waitpid(child, nullptr, WNOHANG) != 0) return false;
        usleep(2'000);
    }
    return false;
}

int32_t IntIn(const engine::SqlitePrefsStore& store, const char* key) {
    auto v = store.Get(key);
    return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : 0;
}

TEST(Kill, AKilledRunKeepsEveryWriteAndEveryPayoutOnce) {
    engine::LogBuffer::echoToStderr = false;
    services_test::TempDir dir;
    std::mt19937 random(20261225);
    int kills = 0;
    const int runsPerMode = (kKills + static_cast<int>(scenes::Modes().size()) - 1) / static_cast<int>(scenes::Modes().size());
    for (const scenes::Mode& mode : scenes::Modes()) {
        SCOPED_TRACE(mode.name);
        const fs::path folder = dir / mode.name;  // the run's log goes beside its save
        fs::create_directories(folder);
        const std::string save = (folder / "save.db").string();
        std::map<std::string, int32_t> levels;
        std::map<std::string, int64_t> purse;  // as the save held it after the last kill
        int changes = 0, cutBetween = 0, afterPayouts = 0;
        for (int run = 0; run < runsPerMode; ++run) {
            for (const char* name : {"pulpwheel.log", "pulpwheel.log.1"}) fs::remove(folder / name);
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                auto parsed = app::Parse({"--headless", "--autoplay", mode.name, "--levels", "100000", "--save", save});
                _exit(parsed.options ? app::Run(*parsed.options) : 99);
            }
            // Every other run is killed a moment after its first payout, so each mode's purse is
            // tested however slow the build; the others anywhere from the start on.
            const bool afterAPayout = run % 2 == 1 && WaitForAPayout(folder / "pulpwheel.log", child);
            afterPayouts += afterAPayout;
            usleep(std::uniform_int_distribution<useconds_t>(afterAPayout ? 0 : 30'000, 250'000)(random));
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            if (WIFSIGNALED(status)) ++kills;

            std::string error;
            auto store = engine::SqlitePrefsStore::Open(save, &error);
            ASSERT_TRUE(store) << error;
            EXPECT_TRUE(store->movedAsideTo().empty()) << "run " << run;
            EXPECT_EQ(engine::SaveLock(save).state(), engine::SaveLock::State::Held) << "run " << run;
            for (const char* key : kLevels) {
                int32_t now = IntIn(*store, key);
                if (levels.count(key)) {
                    EXPECT_GE(now, levels[key]) << key << " after run " << run;
                }
                levels[key] = now;
            }

            // Each change starts where the last one (or the save, at the start) left off, and each
            // write that returned is of that change; the save holds the last change that returned,
            // or either side of one the kill cut short.
            std::map<std::string, PurseLine> open;  // a change whose write had not returned yet
            for (const PurseLine& l : PurseLog(folder)) {
                if (l.done) {
                    EXPECT_TRUE(open.count(l.key) && open[l.key].after == l.after) << l.key << " " << l.after << " in run " << run;
                    purse[l.key] = l.after;
                    open.erase(l.key);
                    ++changes;
                    continue;
                }
                EXPECT_FALSE(open.count(l.key)) << l.key << " in run " << run;
                EXPECT_EQ(l.before, purse[l.key]) << l.key << " in run " << run << ": a change without its line, or one made twice";
                open[l.key] = l;
            }
            for (const char* key : kPurse) {
                const int64_t now = IntIn(*store, key);
                if (open.count(key) && (now == open[key].before || now == open[key].after)) {
                    cutBetween += now == open[key].after;
                } else {
                    EXPECT_EQ(now, purse[key]) << key << " after run " << run << ": a payout lost or doubled";
                }
                purse[key] = now;
            }
        }
        EXPECT_EQ(afterPayouts, runsPerMode / 2) << "runs that paid nothing before their kill";
        std::printf("[ %s ] %d purse changes checked over %d kills (%d after a payout, %d between a write and its line); TotalCoins %lld, "
                    "Diamonds %lld at the end\n", mode.name.c_str(), changes, runsPerMode, afterPayouts, cutBetween,
                    static_cast<long long>(purse["TotalCoins"]), static_cast<long long>(purse["Diamonds"]));
    }
    EXPECT_GE(kills, 50);  // a run that ended by itself before its kill is no kill
}

}  // namespace
