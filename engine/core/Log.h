// Plain diagnostic lines, each with a level. Every line goes to a ring buffer tests can read and,
// once a run names one, to a small log file (rotated, so it never grows past a few hundred KiB);
// the terminal gets warnings and errors only, unless the run asks for everything (--verbose).
// The text of a line is the same wherever it goes; the file adds the time and level in front.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// "debug", "info", "warning", "error".
const char* LogLevelName(LogLevel level);

class LogBuffer {
public:
    static void Write(LogLevel level, std::string line);
    /// The most recent lines, oldest first (at most `capacity`).
    static std::vector<std::string> Lines();
    static bool Contains(const std::string& fragment);
    static void Clear();
    /// From now on every line is also appended to `path` (made, with its folder, at the first
    /// line). Once it holds `maxBytes` it moves to `path`.1 (replacing the older one) and a
    /// fresh file starts, so two files at most are kept.
    static void SetFile(std::string path, size_t maxBytes = 256 * 1024);
    /// Stops writing to the file (and closes it).
    static void CloseFile();

    static inline bool echoToStderr = true;                    // tests turn this off to keep their output short
    static inline LogLevel terminalLevel = LogLevel::Warning;  // lines at this level or above reach stderr
    static inline size_t capacity = 512;
};

namespace detail {
template <class... Parts>
void LogAt(LogLevel level, const Parts&... parts) {
    std::ostringstream os;
    os << std::boolalpha;
    (os << ... << parts);
    LogBuffer::Write(level, os.str());
}
}  // namespace detail

/// Log("Closed rewarded from: ", name, " -> Completed ", done) — the parts are streamed together
/// into one diagnostic line (the log file and the ring; the terminal only with --verbose).
template <class... Parts>
void Log(const Parts&... parts) {
    detail::LogAt(LogLevel::Info, parts...);
}
/// Chatter worth keeping only in the file (library lines, per-frame detail).
template <class... Parts>
void LogDebug(const Parts&... parts) {
    detail::LogAt(LogLevel::Debug, parts...);
}
/// Something is wrong but the game carries on with a safe fallback (a broken data file, missing
/// art): also shown on the terminal.
template <class... Parts>
void LogWarning(const Parts&... parts) {
    detail::LogAt(LogLevel::Warning, parts...);
}
/// Something the player loses by (the save cannot be written, no window): also on the terminal.
template <class... Parts>
void LogError(const Parts&... parts) {
    detail::LogAt(LogLevel::Error, parts...);
}

}  // namespace engine
