// Where the game keeps the player's files (XDG base directories) and finds its content.
#pragma once

#include <string>

namespace app {

/// $XDG_DATA_HOME/pulpwheel, else ~/.local/share/pulpwheel (created if missing).
std::string DataDirectory();
/// The scenes/ folder with art, audio and data: $PULPWHEEL_CONTENT, else the one built in, else
/// a scenes/ folder next to the executable.
std::string ContentDirectory();
/// Makes a folder and its parents; false when it cannot.
bool MakeDirectories(const std::string& path);

}  // namespace app
