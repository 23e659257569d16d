/*
 * Turns the command line into an Options value or one error message, and builds the help text.
 * Parse goes through the arguments once, left to right, and leaves the harder values to small
 * parsers that report failure by their return value. It stops at the first bad argument, so a
 * caller gets either complete options or a message. The names of the bot's modes, for checking and
 * for help, come from the scenes tables.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "scenes/Modes.h"

namespace app {
namespace {

// Accepts a whole decimal number with an optional leading minus and nothing around it: "12x", "
// 12" and "+12" all fail, as does a number too big for long long. After "12x" `out` may already
// hold 12, so use it only when the result is true.
bool ParseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// no number. `w` and `h` are written only once both sides have passed.
bool ParseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    long long a, b;
    // The || chain stops at the first failure, so `a` and `b` are read below only after both were
    // parsed.
    if (x == std::string::npos || !ParseInt(s.substr(0, x), a) || !ParseInt(s.substr(x + 1), b)) return false;
    if (a < 120 || b < 120 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// 100 years of 365 days, 3,153,600,000 seconds. That does not fit in 32 bits, hence the LL.
constexpr long long kMaxClockOffsetSeconds = 36500LL * 86400;

// Returns seconds. A bare number is taken as seconds at once; otherwise the text is a run of
// number and unit pairs that are added up, in any order. "1d12h" gives 86400 + 43200 = 129600, and
// a leading minus applies to the whole sum, so "-1d12h" is -129600.
std::optional<long long> ParseDuration(const std::string& text) {
    if (text.empty()) return std::nullopt;
    long long plain;
    if (ParseInt(text, plain)) return plain;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    long long total = 0;
    bool any = false;
    while (i < text.size()) {
        size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        // The first test catches a unit without digits, as in "dh"; the second a number without a
        // unit, as in "1d12".
        if (i == start || i == text.size()) return std::nullopt;
        long long n;
        // The slice holds only digits, so this fails only when the number overflows.
        if (!ParseInt(text.substr(start, i - start), n)) return std::nullopt;
        long long unit = 0;
        switch (text[i]) {
            case 'd': unit = 86400; break;
            case 'h': unit = 3600; break;
            case 'm': unit = 60; break;
            case 's': unit = 1; break;
            default: return std::nullopt;
        }
        // Keeps n * unit within a quarter of the range. The total before the addition is within a
        // quarter too, so the sum cannot overflow, and the check after it restores that bound for
        // the next round.
        if (n > std::numeric_limits<long long>::max() / unit / 4) return std::nullopt;
        total += n * unit;
        if (total > std::numeric_limits<long long>::max() / 4) return std::nullopt;
        any = true;
        ++i;
    }
    // Reached with nothing read when the text is a lone sign.
    if (!any) return std::nullopt;
    return negative ? -total : total;
}

// Splits at the first '=', so a quoted text may itself contain one: a="b=c" stores b=c under a. An
// empty key is refused, and so is an unquoted value that is not a number.
std::optional<PrefAssignment> ParsePref(const std::string& text) {
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    PrefAssignment p;
    p.key = text.substr(0, eq);
    std::string value = text.substr(eq + 1);
    // The size test keeps a single quote mark from counting as both the opening and the closing
    // one. Two marks alone give an empty text, and marks further inside are kept as they are.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        p.isText = true;
        p.text = value.substr(1, value.size() - 2);
        return p;
    }
    long long n;
    // The range is tested while the number is still a long long, because the cast below would
    // otherwise change a value that does not fit.
    if (!ParseInt(value, n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    p.number = static_cast<int>(n);
    return p;
}

// A repeated option overwrites its earlier value, except --pref, whose assignments pile up in the
// order given.
ParseResult Parse(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string msg) { return ParseResult{std::nullopt, std::move(msg)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` on, so the loop does not read the value as an option. The next argument is
        // taken even with a leading dash, which "--clock-offset -90m" relies on.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--verbose" || a == "-v") {
            o.verbose = true;
        } else if (a == "--list-scenes") {
            o.listScenes = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (a == "--save") {
            if (!value(o.savePath) || o.savePath.empty()) return fail("--save needs a file path");
        } else if (a == "--seed") {
            long long n;
            // The upper bound is the largest 32-bit unsigned number, so the cast below keeps the
            // value. When the argument is missing, `v` is still empty and the message shows ''.
            if (!value(v) || !ParseInt(v, n) || n < 0 || n > 4294967295LL) return fail("--seed needs a whole number from 0 to 4294967295, not '" + v + "'");
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--size") {
            if (!value(v) || !ParseSize(v, o.width, o.height)) return fail("--size needs WIDTHxHEIGHT (120 to 8192 each), not '" + v + "'");
        } else if (a == "--clock-offset") {
            if (!value(v)) return fail("--clock-offset needs a duration such as 2d, 36h, -90m or 45s");
            auto d = ParseDuration(v);
            if (!d) return fail("--clock-offset: '" + v + "' is not a duration (use e.g. 2d, 36h, -90m, 1d12h or seconds)");
            // Past a century either way the calendar dates of the save stop meaning anything.
            if (*d > kMaxClockOffsetSeconds || *d < -kMaxClockOffsetSeconds)
                return fail("--clock-offset: '" + v + "' is more than 100 years (36500d) either way");
            o.clockOffsetSeconds = *d;
        } else if (a == "--frames") {
            long long n;
            // Run takes a count above 0 as given and otherwise picks its own default, so 0 is
            // refused here; the upper bound keeps the cast to int exact.
            if (!value(v) || !ParseInt(v, n) || n < 1 || n > 100000000) return fail("--frames needs a positive whole number, not '" + v + "'");
            o.frames = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a PNG file path");
        } else if (a == "--pref") {
            if (!value(v)) return fail("--pref needs KEY=NUMBER or KEY=\"TEXT\"");
            auto p = ParsePref(v);
            if (!p) return fail("--pref: '" + v + "' is not KEY=NUMBER (32-bit) or KEY=\"TEXT\"");
            o.prefs.push_back(*p);
        } else if (a == "--script") {
            if (!value(o.scriptPath) || o.scriptPath.empty()) return fail("--script needs a file path");
        } else if (a == "--dump") {
            if (!value(o.dumpPath) || o.dumpPath.empty()) return fail("--dump needs a JSON file path");
        } else if (a == "--autoplay") {
            // Looking the mode up here turns a misspelt name into an option error that lists the
            // valid ones.
            if (!value(o.autoplay) || !scenes::FindMode(o.autoplay))
                return fail("--autoplay needs a mode: " + scenes::ModeNames(", "));
        } else if (a == "--levels") {
            long long n;
            if (!value(v) || !ParseInt(v, n) || n < 1 || n > 100000) return fail("--levels needs a positive whole number, not '" + v + "'");
            o.levels = static_cast<int>(n);
        } else if (a == "--report") {
            if (!value(o.reportPath) || o.reportPath.empty()) return fail("--report needs a JSON file path");
        } else if (a == "--frame-stats") {
            if (!value(o.frameStatsPath) || o.frameStatsPath.empty()) return fail("--frame-stats needs a JSON file path");
        } else {
            return fail("unknown option '" + a + "' (see --help)");
        }
    }
    return ParseResult{o, {}};
}

std::string HelpText() {
    // The bot's modes come from the table of modes, so a new mode shows here by itself.
    std::string modes;
    for (const scenes::Mode& m : scenes::Modes()) {
        std::string name = "    " + m.name;
        // Pads to column 24 to line up the descriptions, but always leaves at least one space:
        // "slicing" with its indent is 11 characters and grows to 24, while a 30-character entry
        // becomes 31.
        name.resize(std::max<size_t>(name.size() + 1, 24), ' ');
        modes += name + m.about + "\n";
    }
    // @MODES@ shares a line with --levels because each mode's entry ends in its own newline.
    std::string text = R"(pulpwheel — fruits on a turning wheel, ball sort and colour sort, one purse of coins.

Usage: pulpwheel [options]

  --scene NAME          first scene by name (see --list-scenes; default MainMenu, the menu)
  --save PATH           save file (default: $XDG_DATA_HOME/pulpwheel/save.db); the run's
                        other files (screenshots, log) then go beside it. One copy of the
                        game per save; an existing file that is not a save is refused
  --seed N              seed for the random numbers
  --size WxH            window size in pixels (default from the settings, 540x960)
  --clock-offset D      move the game's clock by D (2d, 36h, -90m, 45s, 1d12h)
  --headless            no window: draw offscreen, at 1/60 s a frame
  --frames N            frames to run headless (default: until the script ends, else 120)
  --screenshot FILE     save the last frame as a PNG
  --pref KEY=NUMBER     write a saved integer before the first scene starts (repeatable)
  --pref KEY="TEXT"     write a saved text before the first scene starts
  --script FILE         play a script through the real input path (see below)
  --dump FILE           write the scene and the saved values as JSON after the last frame
  --autoplay MODE       let the built-in bot play one of these modes:
@MODES@  --levels N            levels for the bot to play (default 10)
  --report FILE         where the bot writes what happened (JSON)
  --frame-stats FILE    every frame waits for the GPU; at the end write frames, medianMs, p99Ms,
                        maxMs (frames after the first), fillScreensMedian, fillScreensMax,
                        every frame's time (ms), the 40 slowest frames phase by phase
                        (slowFrames) and the way to the first frame (start: each step's time
                        and memory; firstFramePhases) and what else ran on our cores
                        (machine) as JSON; works with a script, the bot or a window
  --verbose, -v         show every log line on the terminal (normally only warnings and errors;
                        every line goes to pulpwheel.log in the data folder, or beside --save)
  --list-scenes         print the scenes of the build list, one a line
  --help, --version

Script lines (one per line, # starts a comment):
  wait SECONDS          run frames for that long
  waitfor PATH [S]      run frames until the object at PATH is shown (fails after S s, default 60)
  frames N              run N frames
  tap X Y               tap at X, Y of the 720x1280 reference screen, from the top left as in a
                        screenshot (a taller screen keeps the distance from its top, a wider
                        one the place in its middle column)
  hold X Y SECONDS      press at X, Y, hold, release
  click PATH            tap the centre of a UI control, e.g. Canvas/GameCompletePanel/next,
                        or a world object where it is seen, e.g. World/tubeParent/Tube0
  ad watch              let the advert on screen play to its end, then press its Close
  ad close              press the advert's Close at once (a video closed early pays nothing)
  key NAME              press and release a key (space, escape, return, m, f11, f12, left, ...)
  screenshot FILE       save the current frame as a PNG
  dump FILE             write the scene dump now

Keys: Esc back or pause, M mute, F11 full screen, F12 screenshot.
Exit codes: 0 done, 1 could not start, 2 bad option or script line.
)";
    // The 7 is the length of the marker. The marker must stay in the text above, since replace
    // throws when find returns npos.
    text.replace(text.find("@MODES@"), 7, modes);
    return text;
}

}  // namespace app
