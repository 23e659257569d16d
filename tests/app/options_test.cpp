// The command line and the script language: good input parsed, bad input refused with a message.
#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Script.h"
#include "scenes/Modes.h"

using namespace app;

// One command line carries all the flags at once, so a flag that swallowed its neighbour's value
// would upset the checks that follow it.
TEST(Options, ParsesEveryFlag) {
    auto r = Parse({"--scene", "Gameplay", "--save", "/tmp/s.db", "--seed", "7", "--size", "720x1280",
                    "--clock-offset", "1d12h", "--headless", "--frames", "120", "--screenshot", "a.png",
                    "--pref", "TotalCoins=500", "--pref", "Name=\"Ann Lee\"", "--script", "s.txt", "--dump", "d.json",
                    "--frame-stats", "f.json"});
    // Stops the test here on a refusal, since the next line dereferences the options.
    ASSERT_TRUE(r.options) << r.error;
    const Options& o = *r.options;
    EXPECT_EQ(o.scene, "Gameplay");
    EXPECT_EQ(o.savePath, "/tmp/s.db");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    // The parts of an offset add up: 1d12h is 24 + 12 = 36 hours, kept as 129600 seconds.
    EXPECT_EQ(o.clockOffsetSeconds, 36 * 3600);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    ASSERT_EQ(o.prefs.size(), 2u);
    // Saved values stay in the order given. A bare 500 becomes a number, while quotes make a value
    // text and are themselves dropped, leaving the space inside intact.
    EXPECT_FALSE(o.prefs[0].isText);
    EXPECT_EQ(o.prefs[0].number, 500);
    EXPECT_TRUE(o.prefs[1].isText);
    EXPECT_EQ(o.prefs[1].text, "Ann Lee");
    EXPECT_EQ(o.frameStatsPath, "f.json");
}

TEST(Options, RefusesBadInputWithAMessage) {
    // Each row is a whole command line. Some are malformed, such as a flag with no value; others
    // read well but are out of range, such as a size of 10x10 or 0 frames.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--scene"},
        {"--seed", "-1"},
        {"--seed", "12x"},
        {"--size", "720"},
        {"--size", "10x10"},
        {"--clock-offset", "3 weeks"},
        {"--clock-offset", "5q"},
        {"--clock-offset", "36501d"},              // a century and a day: the calendar would wrap
        {"--clock-offset", "-9999999999999999s"},
        {"--clock-offset", "9000000000000d9000000000000d9000000000000d9000000000000d9000000000000d"},
        {"--frames", "0"},
        {"--pref", "NoEquals"},
        {"--pref", "Coins=4294967296"},  // does not fit 32 bits
        {"--pref", "=5"},
        {"--autoplay", "chess"},
        {"--frame-stats"},
    };
    for (const auto& args : bad) {
        auto r = Parse(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}

TEST(Options, TheBotsModesComeFromTheTableOfModes) {
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(scenes::Modes().empty());
    const std::string help = HelpText();
    for (const scenes::Mode& m : scenes::Modes()) {
        auto r = Parse({"--autoplay", m.name});
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->autoplay, m.name);
        // The four leading spaces match the name as an indented entry of the help, not a mention
        // inside a sentence.
        EXPECT_NE(help.find("    " + m.name), std::string::npos) << m.name;
        EXPECT_NE(help.find(m.about), std::string::npos) << m.name;
        EXPECT_TRUE(m.makeBot) << m.name;
    }
    EXPECT_NE(Parse({"--autoplay", "chess"}).error.find(scenes::ModeNames()), std::string::npos);
}

// A number without a unit counts as seconds, and a leading minus covers the whole duration. A unit
// with no number, or a second sign further in, is refused.
TEST(Options, DurationsInEveryUnit) {
    EXPECT_EQ(ParseDuration("45"), 45);
    EXPECT_EQ(ParseDuration("2d"), 2 * 86400);
    EXPECT_EQ(ParseDuration("-90m"), -90 * 60);
    EXPECT_EQ(ParseDuration("1h30m15s"), 3600 + 1800 + 15);
    EXPECT_FALSE(ParseDuration("h"));
    EXPECT_FALSE(ParseDuration("1d-2h"));
}

TEST(Script, ParsesCommandsAndFlipsYFromTheTop) {
    auto p = ParseScript("# warm up\nwait 1.5\nframes 3\ntap 360 1180  # near the bottom\nhold 10 20 0.5\n"
                         "click Canvas/Panel/next\nkey space\nscreenshot out.png\ndump d.json\nwaitfor Canvas/Panel 5\n",
                         "s.txt");
    ASSERT_TRUE(p.ok()) << p.error;
    // Ten lines give nine commands, because the opening comment line yields none.
    ASSERT_EQ(p.commands.size(), 9u);
    EXPECT_EQ(p.commands[0].kind, ScriptCommand::Wait);
    EXPECT_FLOAT_EQ(p.commands[0].seconds, 1.5f);
    EXPECT_EQ(p.commands[2].kind, ScriptCommand::Tap);
    // Scripts measure y down from the top, commands up from the bottom: 1280 - 1180 = 100.
    EXPECT_FLOAT_EQ(p.commands[2].screen.y, 100);
    EXPECT_EQ(p.commands[2].line, 4);
    EXPECT_EQ(p.commands[4].text, "Canvas/Panel/next");
    EXPECT_EQ(p.commands[8].kind, ScriptCommand::WaitFor);
    EXPECT_FLOAT_EQ(p.commands[8].seconds, 5);
}

TEST(Script, NamesTheBadLine) {
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"wait\n", "s.txt:1:"},
        {"wait 1\ntap 900 10\n", "s.txt:2:"},
        {"wait 1\n\nfly away\n", "s.txt:3:"},
        {"key hyperspace\n", "s.txt:1:"},
        {"hold 1 2\n", "s.txt:1:"},
        {"wait -1\n", "s.txt:1:"},
        {"waitfor\n", "s.txt:1:"},
        {"waitfor Canvas/Panel 0\n", "s.txt:1:"},
    };
    for (const auto& [text, where] : bad) {
        auto p = ParseScript(text, "s.txt");
        EXPECT_FALSE(p.ok()) << text;
        // Searching backwards from position 0 can match only at the very start, so the message
        // must open with the file and line.
        EXPECT_EQ(p.error.rfind(where, 0), 0u) << p.error;
    }
}

// A script file written by another editor or damaged on the way: a byte-order mark is no part of
// the first line, and bytes that are not text are shown escaped instead of reaching the terminal.
TEST(Script, AByteOrderMarkIsSkippedAndRawBytesAreEscaped) {
    auto marked = ParseScript("\xEF\xBB\xBFwait 1\nframes 2\n", "s.txt");
    ASSERT_TRUE(marked.ok()) << marked.error;
    EXPECT_EQ(marked.commands.size(), 2u);

    auto junk = ParseScript("wait 1\n\x1b[2J\x07\xff\xfe go\n", "s.txt");
    ASSERT_FALSE(junk.ok());
    // The doubled backslashes look for escapes spelled out as visible characters. Printable bytes
    // such as [2J stay as they are, and the quoted word ends at the space before "go".
    EXPECT_NE(junk.error.find("'\\x1b[2J\\x07\\xff\\xfe'"), std::string::npos) << junk.error;
    // Where char is signed, bytes from 0x80 up are negative and fail the lower bound; elsewhere
    // they fail the upper one.
    for (char c : junk.error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(c);
}

TEST(Script, AScreenshotIsTakenBeforeTheNextLinePlays) {
    // The picture is saved as the coming frame is drawn: whatever the next line does (here a dump)
    // waits for the frame after, so it cannot show in the picture.
    auto p = ParseScript("screenshot a.png\ndump d.json\nscreenshot b.png\n", "s.txt");
    ASSERT_TRUE(p.ok()) << p.error;
    std::vector<std::string> done;
    ScriptPlayer player(p.commands, {[&](const std::string& f) { done.push_back("shot " + f); },
                                     [&](const std::string& f) { done.push_back("dump " + f); }});
    ASSERT_TRUE(player.BeforeFrame(1.f / 60));
    EXPECT_EQ(done, (std::vector<std::string>{"shot a.png"}));
    ASSERT_TRUE(player.BeforeFrame(1.f / 60));
    // A dump does not hold up the script, so the second screenshot is requested in the same call.
    // That call still returns true, leaving a frame in which the picture can be drawn; the next
    // one returns false.
    EXPECT_EQ(done, (std::vector<std::string>{"shot a.png", "dump d.json", "shot b.png"}));
    EXPECT_FALSE(player.BeforeFrame(1.f / 60));
}
