// Where the player's own files live on the desktop (save, analytics log, remote values):
// $XDG_DATA_HOME/pulpwheel, or ~/.local/share/pulpwheel when that is not set.
#pragma once

#include <filesystem>

namespace engine {

/// The game's data folder (not created here; the stores create it when they first write).
std::filesystem::path DefaultDataDirectory();

}  // namespace engine
