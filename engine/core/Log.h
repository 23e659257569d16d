// Plain diagnostic lines: printed to stderr and kept in a ring buffer that tests can read.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace engine {

class LogBuffer {
public:
    static void Write(std::string line);
    /// The most recent lines, oldest first (at most `capacity`).
    static std::vector<std::string> Lines();
    static bool Contains(const std::string& fragment);
    static void Clear();
    static inline bool echoToStderr = true;   // tests turn this off to keep their output short
    static inline size_t capacity = 512;
};

/// Log("Closed rewarded from: ", name, " -> Completed ", done) — the parts are streamed together.
template <class... Parts>
void Log(const Parts&... parts) {
    std::ostringstream os;
    os << std::boolalpha;
    (os << ... << parts);
    LogBuffer::Write(os.str());
}

}  // namespace engine
