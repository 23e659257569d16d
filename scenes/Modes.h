// The table of modes: for each game a bot can play, its name on the command line, a line for
// --help, the scene it starts in, and how to make its bot. `--autoplay MODE` and `--help` read it;
// a new mode adds one row in Modes.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Bot.h"

namespace scenes {

struct Mode {
    std::string name;         // "slicing", as --autoplay takes it
    std::string about;        // one line for --help
    std::string firstScene;   // the scene the bot starts in
    std::function<std::unique_ptr<game::Bot>(int levels)> makeBot;  // made after the first scene loaded
};

/// Every mode, in the order --help lists them.
const std::vector<Mode>& Modes();
/// The mode called `name`, or nullptr.
const Mode* FindMode(const std::string& name);
/// The modes' names, joined with `separator` ("slicing, ballsort").
std::string ModeNames(const std::string& separator = ", ");

}  // namespace scenes
