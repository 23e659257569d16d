#include "engine/services/DataDirectory.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultDataDirectory() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "pulpwheel";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local/share/pulpwheel";
    return std::filesystem::path(".pulpwheel");  // no home at all: beside where we were started
}

}  // namespace engine
