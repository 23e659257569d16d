// Whole runs of the program, headless: saved values written before the first scene, a script that
// clicks through the real input path, the dump that shows the effect, and bad scripts refused.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/services/SaveLock.h"
#include "tests/support/StderrCatcher.h"

namespace fs = std::filesystem;

namespace {

class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pulpwheel-run-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    int RunWith(std::vector<std::string> args) {
        args.insert(args.end(), {"--headless", "--save", (dir / "save.db").string()});
        auto parsed = app::Parse(args);
        EXPECT_TRUE(parsed.options) << parsed.error;
        return parsed.options ? app::Run(*parsed.options) : -1;
    }
    // A run on a save of the test's choosing, with what it said on the terminal.
    int RunOn(const std::string& save, std::string* terminal = nullptr) {
        auto parsed = app::Parse({"--headless", "--frames", "3", "--save", save});
        EXPECT_TRUE(parsed.options) << parsed.error;
        test::StderrCatcher err;
        int code = parsed.options ? app::Run(*parsed.options) : -1;
        std::string text = err.Stop();
        if (terminal) *terminal = text;
        return code;
    }
    static nlohmann::json Load(const std::string& path) {
        std::ifstream in(path);
        return nlohmann::json::parse(in, nullptr, false);
    }
    static std::string TextAt(const nlohmann::json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path && o.contains("text")) return o["text"];
        return "<none>";
    }

    fs::path dir;
};

}  // namespace

TEST_F(RunTest, ScriptedClickShowsInTheDumpAndIsSaved) {
    // Past the splash, into the settings, and the vibration toggle flipped off.
    std::string script = Write("s.txt", "wait 3.2\nclick Canvas/MainMenuPanel/TopBar/settings\nwait 0.5\n"
                                        "click Canvas/SettingsPanel/Card/Toggles/VibrationToggle\nwait 0.2\ndump " +
                                            (dir / "mid.json").string() + "\n");
    std::string dump = (dir / "end.json").string();
    ASSERT_EQ(RunWith({"--pref", "TotalCoins=4", "--pref", "PrivacyAge=1", "--script", script, "--dump", dump}), 0);

    nlohmann::json end = Load(dump);
    ASSERT_FALSE(end.is_discarded());
    EXPECT_EQ(end["scene"], "MainMenu");
    EXPECT_EQ(end["prefs"]["Vibrate"], 0);
    EXPECT_EQ(TextAt(end, "Canvas/MainMenuPanel/TopBar/TotalCoinsBar/TotalCoins"), "4");
    EXPECT_EQ(Load((dir / "mid.json").string())["prefs"]["Vibrate"], 0);

    // The write went to the save file: a second run starts from it.
    ASSERT_EQ(RunWith({"--frames", "2", "--dump", dump}), 0);
    EXPECT_EQ(Load(dump)["prefs"]["Vibrate"], 0);
    EXPECT_EQ(Load(dump)["prefs"]["TotalCoins"], 4);
}

// A click on a world object taps where the camera shows it, on any screen shape: on the first
// ball-sort level, a click on the second tube lifts its ball and the tutorial moves on.
TEST_F(RunTest, AScriptedClickOnAWorldObjectTapsWhereItIsSeen) {
    for (const char* size : {"720x1280", "1280x720"}) {
        std::string dump = (dir / (std::string(size) + ".json")).string();
        std::string script = Write("s.txt", "waitfor World/tubeParent/Tube1 10\nwait 1\nclick World/tubeParent/Tube1\nwait 0.3\n");
        ASSERT_EQ(RunWith({"--size", size, "--scene", "FruitSort", "--pref", "Level_Ball=0", "--script", script, "--dump", dump}), 0);
        nlohmann::json d = Load(dump);
        bool lifted = false;
        for (const auto& o : d["objects"])
            if (o["path"] == "Canvas/tut2b") lifted = o["activeInHierarchy"];
        EXPECT_TRUE(lifted) << size << ": the click did not reach the tube";
    }
}

TEST_F(RunTest, TextPrefsAndScreenshots) {
    std::string shot = (dir / "shot.png").string();
    std::string dump = (dir / "d.json").string();
    ASSERT_EQ(RunWith({"--frames", "30", "--pref", "Greeting=\"hello there\"", "--screenshot", shot, "--dump", dump}), 0);
    EXPECT_EQ(Load(dump)["prefs"]["Greeting"], "hello there");
    ASSERT_TRUE(fs::exists(shot));
    std::ifstream png(shot, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(RunTest, AScriptsLastScreenshotIsSaved) {
    std::string shot = (dir / "last.png").string();
    ASSERT_EQ(RunWith({"--scene", "Gameplay", "--script", Write("s.txt", "wait 0.1\nscreenshot " + shot + "\n")}), 0);
    EXPECT_TRUE(fs::exists(shot));
}

TEST_F(RunTest, FrameStatsSummariseEveryFrameAfterTheFirst) {
    std::string stats = (dir / "frames.json").string();
    ASSERT_EQ(RunWith({"--scene", "MainMenu", "--frames", "12", "--frame-stats", stats}), 0);
    nlohmann::json j = Load(stats);
    ASSERT_FALSE(j.is_discarded());
    ASSERT_EQ(j["ms"].size(), 12u);
    EXPECT_EQ(j["frames"], 11);
    std::vector<double> later(j["ms"].begin() + 1, j["ms"].end());
    EXPECT_DOUBLE_EQ(j["maxMs"].get<double>(), *std::max_element(later.begin(), later.end()));
    EXPECT_LE(j["medianMs"].get<double>(), j["p99Ms"].get<double>());
    EXPECT_LE(j["p99Ms"].get<double>(), j["maxMs"].get<double>());
    // Whatever draws (OpenGL offscreen or, without it, nothing), fill is never negative and the
    // median sits under the worst frame.
    EXPECT_GE(j["fillScreensMedian"].get<double>(), 0);
    EXPECT_LE(j["fillScreensMedian"].get<double>(), j["fillScreensMax"].get<double>());
    // What else ran on our cores over the run: counts since the run began, never negative.
    for (const char* key : {"stealMs", "involuntarySwitches", "voluntarySwitches", "minorFaults", "majorFaults"})
        EXPECT_GE(j["machine"][key].get<double>(), 0) << key;
    EXPECT_TRUE(j["machine"]["otherProcessesMs"].is_number());
    // The slowest frames come slowest first, each with where its time went; the phases cover
    // the engine's update and the drawing, and those timed (all but the present) add up to no
    // more than the frame.
    ASSERT_TRUE(j["slowFrames"].is_array());
    ASSERT_EQ(j["slowFrames"].size(), 11u);
    double before = 1e300;
    for (const auto& f : j["slowFrames"]) {
        size_t i = f["frame"].get<size_t>();
        ASSERT_GE(i, 1u);
        ASSERT_LT(i, 12u);
        EXPECT_DOUBLE_EQ(f["ms"].get<double>(), j["ms"][i].get<double>());
        EXPECT_LE(f["ms"].get<double>(), before);
        before = f["ms"].get<double>();
        double sum = 0;
        for (const auto& [name, ms] : f["phases"].items())
            if (name != "present") sum += ms.get<double>();
        EXPECT_LE(sum, f["ms"].get<double>() + 1e-6);
        EXPECT_TRUE(f["phases"].contains("update"));
        EXPECT_TRUE(f["phases"].contains("scene load"));
    }
    EXPECT_DOUBLE_EQ(j["slowFrames"][0]["ms"].get<double>(), j["maxMs"].get<double>());
    // The way to the first frame: this run's marks only (the tests run several in one process),
    // each once; those of the main thread in the order the start makes them, the first frame's
    // phases after them, and the last of those no later than the frame was done.
    ASSERT_TRUE(j["start"].is_array());
    std::map<std::string, double> at;
    for (const auto& m : j["start"]) {
        EXPECT_TRUE(at.emplace(m["name"].get<std::string>(), m["clockSeconds"].get<double>()).second) << m["name"] << " twice";
        EXPECT_GT(m["residentMiB"].get<double>(), 0);
    }
    std::vector<std::string> order = {"main", "save lock", "log and settings", "save and data joined", "engine", "first scene built", "update", "draw walk"};
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(at.count(order[i])) << order[i];
        if (i > 0) {
            EXPECT_LE(at[order[i - 1]], at[order[i]]) << order[i - 1] << " / " << order[i];
        }
    }
    EXPECT_LE(at["gpu"], j["firstFrameClockSeconds"].get<double>() + 1e-9);
    EXPECT_TRUE(j["firstFramePhases"].contains("scene art"));
}

TEST_F(RunTest, BadScriptsAndScenesEndWithCodeTwo) {
    EXPECT_EQ(RunWith({"--script", Write("bad.txt", "wait 1\njump 3\n")}), 2);
    EXPECT_EQ(RunWith({"--script", Write("gone.txt", "click Canvas/NoSuchButton\n")}), 2);
    EXPECT_EQ(RunWith({"--script", Write("late.txt", "waitfor Canvas/NoSuchPanel 0.5\n")}), 2);
    EXPECT_EQ(RunWith({"--scene", "Nowhere"}), 2);
    EXPECT_EQ(RunWith({"--script", (dir / "missing.txt").string()}), 2);
    fs::create_directories(dir / "folder.txt");
    EXPECT_EQ(RunWith({"--script", (dir / "folder.txt").string()}), 2);
}

// F12 from a script goes the way of the real key, and a run with --save elsewhere keeps every file
// it writes beside that save: the data folder is not even made.
TEST_F(RunTest, ScriptedF12SavesAScreenshotBesideTheSaveAndTheDataFolderStaysUntouched) {
    std::string script = Write("s.txt", "waitfor Canvas/TopScoreBar 5\nkey f12\nframes 3\n");
    ASSERT_EQ(RunWith({"--scene", "Gameplay", "--script", script}), 0);
    int shots = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("screenshot-", 0) == 0 && e.path().extension() == ".png") ++shots;
    EXPECT_EQ(shots, 1);
    EXPECT_TRUE(fs::is_directory(dir / "cache")) << "rasterised art is kept beside the save as well";
    EXPECT_FALSE(fs::exists(dir / "data" / "pulpwheel"));
}

// A plain headless run keeps the terminal for warnings and errors: the diagnostic lines are in the
// log file beside the save, and --verbose shows them too.
TEST_F(RunTest, DiagnosticLinesGoToTheLogFileAndReachTheTerminalOnlyWhenVerbose) {
    engine::LogBuffer::echoToStderr = true;
    std::string quiet, verbose;
    {
        test::StderrCatcher terminal;
        EXPECT_EQ(RunWith({"--scene", "Gameplay", "--frames", "30"}), 0);
        quiet = terminal.Stop();
    }
    EXPECT_EQ(quiet, "");
    std::ifstream in(dir / "pulpwheel.log");
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_NE(file.str().find("info    time temp: "), std::string::npos) << file.str();
    {
        test::StderrCatcher terminal;
        EXPECT_EQ(RunWith({"--scene", "Gameplay", "--frames", "30", "--verbose"}), 0);
        verbose = terminal.Stop();
    }
    EXPECT_NE(verbose.find("time temp: "), std::string::npos) << verbose;
}

// One save, one writer: while one copy holds the save a second one refuses to start, saying which
// save and why, and touches nothing; another save runs beside it. A file given to --save that is
// not a save is refused and left exactly as it was.
TEST_F(RunTest, ASaveHeldByAnotherCopyOrNotASaveIsRefusedAndLeftAlone) {
    const std::string save = (dir / "save.db").string();
    ASSERT_EQ(RunOn(save), 0);
    {
        engine::SaveLock first(save);
        ASSERT_EQ(first.state(), engine::SaveLock::State::Held);
        std::string said;
        EXPECT_EQ(RunOn(save, &said), 1);
        EXPECT_NE(said.find(save), std::string::npos) << said;
        EXPECT_NE(said.find("another copy of the game"), std::string::npos) << said;
        EXPECT_EQ(RunOn((dir / "other.db").string()), 0);
    }
    EXPECT_EQ(RunOn(save), 0);

    const std::string notes = Write("notes.txt", "call the plumber\n");
    std::string said;
    EXPECT_EQ(RunOn(notes, &said), 1);
    EXPECT_NE(said.find("not a save"), std::string::npos) << said;
    std::ifstream in(notes);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "call the plumber\n");
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
}

// A save a newer version of the game wrote is played as it stands and never written: the run says
// so on the terminal, and one that changed something exits 1 saying it was not saved (as on a save
// that can only be read); the file keeps every byte.
TEST_F(RunTest, ASaveFromANewerVersionIsPlayedButNotWritten) {
    const std::string save = (dir / "save.db").string();
    ASSERT_EQ(RunOn(save), 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 50", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    std::ifstream before(save, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(before), {});

    std::string said;
    EXPECT_EQ(RunOn(save, &said), 0);  // nothing changed, nothing lost
    EXPECT_NE(said.find("newer version of the game (save format 50"), std::string::npos) << said;
    test::StderrCatcher err;
    EXPECT_EQ(RunWith({"--frames", "3", "--pref", "TotalCoins=5"}), 1);
    said = err.Stop();
    EXPECT_NE(said.find("Progress was not saved"), std::string::npos) << said;
    EXPECT_NE(said.find("the save is from a newer version of the game"), std::string::npos) << said;
    std::ifstream after(save, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), bytes);
}

// A screenshot that cannot be written fails the run, saying where and why.
TEST_F(RunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const std::string shot = (dir / "no-such-folder" / "shot.png").string();
    test::StderrCatcher err;
    EXPECT_EQ(RunWith({"--frames", "3", "--screenshot", shot}), 1);
    std::string said = err.Stop();
    EXPECT_NE(said.find("cannot write " + shot), std::string::npos) << said;
    EXPECT_NE(said.find("could not be written"), std::string::npos) << said;
}
