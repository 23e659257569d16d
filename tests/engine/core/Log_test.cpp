// Log lines by level: the ring keeps them all, the file keeps them all and stays small, the
// terminal gets warnings and errors, and library lines printed straight to stderr are held back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StderrToLog.h"
#include "tests/support/StderrCatcher.h"

using namespace engine;
using test::StderrCatcher;
namespace fs = std::filesystem;

namespace {

// These tests send lines through the log's static functions and then compare the places a line can
// end up: the text a stderr catcher hands back, the ring, and the file, which Read loads whole.
// The fixture names a directory for them and sets the log's shared settings before and after,
// since those outlive a single test. A catcher must be in place before the lines are written and
// stopped before its text is compared.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class LogTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart. The directory is removed but
    // not made, because one test checks that it is still absent after SetFile.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pulpwheel-log-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        LogBuffer::Clear();
        LogBuffer::echoToStderr = true;
    }
    // The file is closed before its directory is deleted, and the level goes back to Warning
    // because one test lowers it to Debug.
    void TearDown() override {
        LogBuffer::CloseFile();
        LogBuffer::terminalLevel = LogLevel::Warning;
        LogBuffer::echoToStderr = false;
        fs::remove_all(dir);
    }
    fs::path dir;
};

}  // namespace

TEST_F(LogTest, TheTerminalGetsWarningsAndErrorsTheFileAndTheRingGetEveryLineUnchanged) {
    LogBuffer::SetFile((dir / "sub" / "pulpwheel.log").string());
    StderrCatcher terminal;
    LogDebug("library chatter");
    Log("time temp: ", 3.5);
    LogWarning("levels.json: /levels/0: expected a list");
    LogError("Save file \"x\" cannot be used");
    std::string shown = terminal.Stop();

    // The terminal shows the bare message, while the file puts the level name in front, padded to
    // eight columns: "info" gets four spaces and "warning" one.
    EXPECT_EQ(shown, "levels.json: /levels/0: expected a list\nSave file \"x\" cannot be used\n");
    EXPECT_TRUE(LogBuffer::Contains("time temp: 3.5"));
    EXPECT_TRUE(LogBuffer::Contains("library chatter"));
    std::string file = Read(dir / "sub" / "pulpwheel.log");
    for (const char* line : {"debug   library chatter\n", "info    time temp: 3.5\n", "warning levels.json: /levels/0: expected a list\n",
                             "error   Save file \"x\" cannot be used\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;

    // --verbose: everything reaches the terminal.
    LogBuffer::terminalLevel = LogLevel::Debug;
    StderrCatcher verbose;
    Log("Advert service initialised");
    EXPECT_EQ(verbose.Stop(), "Advert service initialised\n");
}

TEST_F(LogTest, TheFileIsMadeOnlyWhenALineComesAndRotatesToStaySmall) {
    fs::path log = dir / "pulpwheel.log";
    LogBuffer::echoToStderr = false;
    LogBuffer::SetFile(log.string(), 2048);
    EXPECT_FALSE(fs::exists(dir)) << "naming the file creates nothing";
    // A line is about 70 characters, so 400 of them come to some 28,000 bytes, over thirteen times
    // the limit, and the file has to rotate again and again.
    for (int i = 0; i < 400; ++i) Log("Interstitial failed to load with error code: 204; trying again in ", i, " s");
    ASSERT_TRUE(fs::exists(log));
    ASSERT_TRUE(fs::exists(dir / "pulpwheel.log.1"));
    EXPECT_LT(fs::file_size(log), 2048u + 200);
    EXPECT_LT(fs::file_size(dir / "pulpwheel.log.1"), 2048u + 200);
    EXPECT_NE(Read(log).find("trying again in 399 s"), std::string::npos) << "the newest line is in the current file";
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 2) << "one current file and one older";

    // A later run starts on a full file: it moves aside first.
    LogBuffer::CloseFile();
    { std::ofstream(log, std::ios::app) << std::string(3000, 'x') << "\n"; }
    // The file now holds over 3000 bytes, past the 2048 limit, so a size under 200 after one more
    // line shows that the line went into a fresh file.
    LogBuffer::SetFile(log.string(), 2048);
    Log("Advert service initialised");
    EXPECT_LT(fs::file_size(log), 200u);
}

TEST_F(LogTest, LibraryLinesPrintedToStderrGoToTheLogAsDebugInstead) {
    LogBuffer::SetFile((dir / "pulpwheel.log").string());
    StderrCatcher terminal;
    {
        // The redirection ends with this block, before the warning below, which must reach the
        // terminal catcher again.
        StderrToLog quiet;
        std::fprintf(stderr, "ALSA lib confmisc.c:855:(parse_card) cannot find card '0'\n");
        const std::string raw = "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n";
        // fprintf goes through stdio and write goes straight to the descriptor, so replacing the
        // stream alone would miss this line.
        ssize_t written = ::write(STDERR_FILENO, raw.data(), raw.size());  // as a C library writes, unbuffered
        EXPECT_EQ(written, static_cast<ssize_t>(raw.size()));
    }
    LogWarning("audio: no sound device (no card); the game carries on silent");
    EXPECT_EQ(terminal.Stop(), "audio: no sound device (no card); the game carries on silent\n");
    EXPECT_TRUE(LogBuffer::Contains("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'"));
    std::string file = Read(dir / "pulpwheel.log");
    EXPECT_NE(file.find("debug   ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default"), std::string::npos) << file;
}
