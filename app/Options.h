// The command line of the pulpwheel program. Parse() never exits: it returns the options or a
// message saying what is wrong, and main() prints it with exit code 2.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct PrefAssignment {
    std::string key;
    bool isText = false;   // KEY="TEXT" writes a string, KEY=NUMBER an integer
    int number = 0;
    std::string text;
};

struct Options {
    std::string scene;               // first scene by name; empty = "MainMenu"
    std::string savePath;            // empty = $XDG_DATA_HOME/pulpwheel/save.db
    std::optional<unsigned> seed;    // random seed; unset = from the clock
    int width = 0, height = 0;       // window size; 0 = from the settings
    long long clockOffsetSeconds = 0;  // --clock-offset: moves the game's local clock
    bool headless = false;           // no window: draw offscreen
    int frames = 0;                  // headless: frames to run at 1/60 s (0 = until the script ends or 120)
    std::string screenshot;          // save the last frame as PNG
    std::vector<PrefAssignment> prefs;  // written before the first scene starts
    std::string scriptPath;          // line-based script played through the input path
    std::string dumpPath;            // scene dump written after the last frame
    std::string autoplay;            // a mode of the table of modes (scenes/Modes), e.g. slicing
    int levels = 0;                  // autoplay: levels to play
    std::string reportPath;          // autoplay: report file
    std::string frameStatsPath;      // frame times and fill written as JSON at the end (frames wait for the GPU)
    bool listScenes = false;         // print the build list and exit
    bool verbose = false;            // every log line on the terminal too, not only warnings and errors
    bool help = false;
    bool version = false;
};

struct ParseResult {
    std::optional<Options> options;  // set on success
    std::string error;               // what is wrong, on failure
};

ParseResult Parse(const std::vector<std::string>& args);

/// "2d", "36h", "90m", "45s", "-1d12h" or plain seconds → seconds; nullopt when malformed.
std::optional<long long> ParseDuration(const std::string& text);
/// KEY=NUMBER or KEY="TEXT"; nullopt when malformed.
std::optional<PrefAssignment> ParsePref(const std::string& text);

/// The text of --help.
std::string HelpText();

}  // namespace app
