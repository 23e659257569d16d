// LocalAnalytics: one JSON line per event in events.jsonl, remote values from remote_config.json
// or from the settings, and a malformed remote file ignored with a clear line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/LocalAnalytics.h"
#include "tests/engine/services/TempDir.h"

using namespace engine;
using nlohmann::json;
using services_test::ReadFile;
using services_test::TempDir;
using services_test::WriteFile;

namespace {

// Runs LocalAnalytics against real files in a temporary folder and reads back what it wrote.
// Events go out as lines of events.jsonl, which Lines parses again, while remote values come in
// from remote_config.json or a settings map once Initialize has run. Problems with the remote file
// show up in the shared LogBuffer, so the fixture empties it before each test.
std::vector<json> Lines(const std::filesystem::path& p) {
    std::vector<json> out;
    std::istringstream in(ReadFile(p));
    // json::parse throws on a line that is not complete JSON, a blank one included, so a broken
    // line fails the test here instead of being skipped.
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

class LocalAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogBuffer::echoToStderr = false;
        LogBuffer::Clear();
    }
    TempDir dir;
};

TEST_F(LocalAnalyticsTest, EveryEventIsOneJsonLineStampedWithTheGameClock) {
    Services s;
    // A fixed clock makes the time stamp a known string; the engine must be built with it before
    // any event is written.
    s.clock = std::make_unique<FakeClock>(DateTime(2026, 12, 23, 7, 37, 21));
    Engine e(std::move(s));
    // None of these three nested folders exists, so the events can be read back only if the
    // analytics object creates them.
    auto folder = dir / "not/yet/there";
    LocalAnalytics analytics(folder);
    std::vector<std::pair<std::string, double>> seen;
    analytics.SubscribeImpressions([&](const std::string& n, double r) { seen.push_back({n, r}); });

    analytics.Initialize();
    analytics.ProgressionEvent(ProgressionStatus::Start, "Level_Start", "Level_No12");
    // The quotes and the newline must be escaped in the file. A raw newline would split this event
    // over two lines, and parsing either half would throw.
    analytics.ProgressionEvent(ProgressionStatus::Fail, "Level \"quoted\"\n");
    analytics.ProgressionEvent(ProgressionStatus::Complete, "Level_Complete", "Level_No12");
    analytics.ReportImpression("Pineapple Ads", 0.0125);

    // Read while analytics is still alive, so each event must reach the file as it is reported and
    // not wait for the destructor.
    auto lines = Lines(folder / "events.jsonl");
    // One line for Initialize, three for progression and one for the impression. ASSERT stops the
    // test here, since the checks below index up to lines[4].
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(analytics.linesWritten(), 5);
    for (auto& l : lines) EXPECT_EQ(l["time"], "2026-12-23T07:37:21");
    EXPECT_EQ(lines[0]["event"], "initialize");
    EXPECT_EQ(lines[1], (json{{"time", "2026-12-23T07:37:21"}, {"event", "progression"}, {"status", "Start"},
                              {"part1", "Level_Start"}, {"part2", "Level_No12"}}));
    EXPECT_EQ(lines[2]["status"], "Fail");
    EXPECT_EQ(lines[2]["part1"], "Level \"quoted\"\n");
    // An omitted second part leaves the key out altogether; it is not written as an empty string.
    EXPECT_FALSE(lines[2].contains("part2"));
    EXPECT_EQ(lines[3]["status"], "Complete");
    EXPECT_EQ(lines[4]["event"], "impression");
    EXPECT_EQ(lines[4]["network"], "Pineapple Ads");
    EXPECT_DOUBLE_EQ(lines[4]["revenue"].get<double>(), 0.0125);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (std::pair<std::string, double>{"Pineapple Ads", 0.0125}));

    // A later run appends; it never starts the file again.
    LocalAnalytics next(folder);
    next.Initialize();
    // Five lines from the first object plus the new Initialize line make six.
    EXPECT_EQ(Lines(folder / "events.jsonl").size(), 6u);
}

TEST_F(LocalAnalyticsTest, RemoteValuesComeFromTheFileOnceLoaded) {
    // Values come back as text whatever their JSON type: the string "45" without its quotes, 0.5
    // as "0.5" and true as "true". An object has no such form, so "nested" gives the default and a
    // log line.
    WriteFile(dir / "remote_config.json",
              R"({"interstitial_gap": "45", "rate": 0.5, "count": 3, "show_rate_us": true, "nested": {"a": 1}})");
    LocalAnalytics analytics(dir.path());
    EXPECT_FALSE(analytics.remoteConfigReady());
    EXPECT_EQ(analytics.RemoteValue("interstitial_gap", "30"), "30");  // not loaded yet

    analytics.Initialize();
    EXPECT_TRUE(analytics.remoteConfigReady());
    EXPECT_EQ(analytics.RemoteValue("interstitial_gap", "30"), "45");
    EXPECT_EQ(analytics.RemoteValue("rate", ""), "0.5");
    EXPECT_EQ(analytics.RemoteValue("count", ""), "3");
    EXPECT_EQ(analytics.RemoteValue("show_rate_us", ""), "true");
    EXPECT_EQ(analytics.RemoteValue("nested", "default"), "default");
    EXPECT_TRUE(LogBuffer::Contains("\"nested\" is object"));
    EXPECT_EQ(analytics.RemoteValue("missing", "fallback"), "fallback");
}

TEST_F(LocalAnalyticsTest, SettingsValuesReplaceTheFile) {
    WriteFile(dir / "remote_config.json", R"({"interstitial_gap": "45"})");
    // The same key holds 45 in the file and 60 in the map, so the answer shows which source wins.
    LocalAnalytics analytics(dir.path(), std::map<std::string, std::string>{{"interstitial_gap", "60"}});
    analytics.Initialize();
    EXPECT_EQ(analytics.RemoteValue("interstitial_gap", "30"), "60");
}

TEST_F(LocalAnalyticsTest, AMalformedRemoteFileIsNamedAndIgnored) {
    struct Case {
        const char* text;
        const char* problem;
    };
    for (const Case& c : std::vector<Case>{{R"({"interstitial_gap": "45",)", "not valid JSON"},
                                          {"", "not valid JSON"},
                                          {R"(["interstitial_gap", 45])", "not array"},
                                          {R"("just text")", "not string"}}) {
        SCOPED_TRACE(c.text);
        // Each case needs its own folder: events.jsonl is appended to, so a shared one would hold
        // two lines by the second case and break the count of one below.
        TempDir here;
        WriteFile(here / "remote_config.json", c.text);
        LogBuffer::Clear();
        LocalAnalytics analytics(here.path());
        analytics.Initialize();
        // Ready means that loading has finished, not that values were found, so a caller waiting
        // for it is not held up by a bad file.
        EXPECT_TRUE(analytics.remoteConfigReady());
        EXPECT_EQ(analytics.RemoteValue("interstitial_gap", "30"), "30");
        EXPECT_TRUE(LogBuffer::Contains((here / "remote_config.json").string()));
        // The message shows the last log line on failure; the empty check is there because back()
        // on an empty vector is undefined.
        EXPECT_TRUE(LogBuffer::Contains(c.problem)) << (LogBuffer::Lines().empty() ? "" : LogBuffer::Lines().back());
        EXPECT_EQ(Lines(here / "events.jsonl").size(), 1u);  // the game's own events still go on
    }
}

}  // namespace
