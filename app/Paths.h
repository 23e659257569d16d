// Where the game keeps the player's files (XDG base directories) and finds its content.
#pragma once

#include <string>

namespace app {

/// $XDG_DATA_HOME/pulpwheel, else ~/.local/share/pulpwheel. Not created here: whatever writes
/// into it makes it, so a run that writes nothing there leaves no trace.
std::string DataDirectory();
/// Where a run writes its own files (log, analytics events, F12 screenshots): the data folder, or
/// the folder of the save file when --save names one, so such a run keeps everything beside it.
std::string RunFilesDirectory(const std::string& dataDirectory, const std::string& savePath);
/// The scenes/ folder with art, audio and data: $PULPWHEEL_CONTENT, else the one built in, else
/// a scenes/ folder next to the executable.
std::string ContentDirectory();
/// Makes a folder and its parents; false when it cannot.
bool MakeDirectories(const std::string& path);

}  // namespace app
