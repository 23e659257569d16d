/*
 * Turns environment variables, a built-in path and the executable's place into folder names; only
 * MakeDirectories changes the disk, so whoever writes into a folder has to make it first.
 */
#include "app/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

bool MakeDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // what is on disk afterwards.
    return fs::is_directory(path, ec);
}

std::string DataDirectory() {
    std::string base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && fs::path(x).is_absolute()) {
        base = x;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        base = fs::temp_directory_path().string();
    }
    return base + "/pulpwheel";
}

std::string RunFilesDirectory(const std::string& dataDirectory, const std::string& savePath) {
    if (savePath.empty()) return dataDirectory;
    // A bare "save.db" has an empty parent and gives ".", while "/tmp/a/save.db" gives "/tmp/a".
    fs::path parent = fs::path(savePath).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string ContentDirectory() {
    std::error_code ec;
    if (const char* c = std::getenv("PULPWHEEL_CONTENT"); c && *c && fs::is_directory(c, ec)) return c;
    if (fs::is_directory(PULPWHEEL_CONTENT_DIR, ec)) return PULPWHEEL_CONTENT_DIR;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "scenes";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return PULPWHEEL_CONTENT_DIR;
}

}  // namespace app
