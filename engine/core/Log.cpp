/*
 * Sends each line to stderr, the log file and an in-memory ring, in that order, under one mutex
 * shared by every call that touches the ring or the file. Naming a file only stores its path: the
 * first line written afterwards opens it, and a file that reaches its limit is moved aside just
 * after the line that filled it. The file helpers take no lock themselves and rely on their caller
 * holding it.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

struct FileSink {
    std::string path;
    size_t maxBytes = 0;
    std::FILE* file = nullptr;
    size_t bytes = 0;
    bool failed = false;  // could not be opened: said once, then left alone
};

struct State {
    std::mutex mutex;  // SDL may log from its own threads
    std::deque<std::string> ring;
    FileSink sink;
};

State& state() {
    // Built on first use, so a line logged during static initialisation elsewhere still finds a
    // constructed mutex and ring.
    static State s;
    return s;
}

void CloseSink(FileSink& s) {
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

bool OpenSink(FileSink& s) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(s.path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    // An old file already at its limit moves aside before this run adds to it.
    auto size = fs::file_size(p, ec);
    if (!ec && size >= s.maxBytes) {
        fs::rename(p, fs::path(s.path + ".1"), ec);
        size = 0;
    } else if (ec) {
        // On failure, such as a missing file, file_size returns the largest uintmax_t, which must
        // not become the starting byte count.
        size = 0;
    }
    s.file = std::fopen(s.path.c_str(), "a");
    // Appending counts what earlier runs left: with a limit of 262144, a file of 200000 bytes
    // takes 62144 more before it rotates.
    s.bytes = size;
    return s.file != nullptr;
}

void Rotate(FileSink& s) {
    CloseSink(s);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file = std::fopen(s.path.c_str(), "w");
    s.bytes = 0;
}

void ToFile(FileSink& s, LogLevel level, const std::string& line) {
    if (s.path.empty() || s.failed) return;
    if (!s.file && !OpenSink(s)) {
        s.failed = true;
        if (LogBuffer::echoToStderr) std::fprintf(stderr, "log: cannot write %s; lines go to the terminal only\n", s.path.c_str());
        return;
    }
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    int n = std::fprintf(s.file, "%s %-7s %s\n", stamp, LogLevelName(level), line.c_str());
    std::fflush(s.file);  // a crash a moment later keeps the line that led to it
    if (n > 0) s.bytes += static_cast<size_t>(n);
    // Tested after the write, so a line is never split between files and the last one may pass the
    // limit. If Rotate cannot reopen the path, the file stays null and the next line goes through
    // OpenSink again.
    if (s.bytes >= s.maxBytes) Rotate(s);
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void LogBuffer::Write(LogLevel level, std::string line) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (echoToStderr && level >= terminalLevel) std::fprintf(stderr, "%s\n", line.c_str());
    ToFile(s.sink, level, line);
    // The move comes last because stderr and the file still read the text above.
    s.ring.push_back(std::move(line));
    while (s.ring.size() > capacity) s.ring.pop_front();
}

std::vector<std::string> LogBuffer::Lines() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.ring.begin(), s.ring.end()};
}

bool LogBuffer::Contains(const std::string& fragment) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const auto& l : s.ring)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

void LogBuffer::Clear() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.ring.clear();
}

void LogBuffer::SetFile(std::string path, size_t maxBytes) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    CloseSink(s.sink);
    // A fresh sink also clears `failed`, so a new path gets its own attempt at opening.
    s.sink = FileSink{};
    s.sink.path = std::move(path);
    // Limits below 1024 are raised to it, so 100 becomes 1024 and small files do not rotate at
    // almost every line.
    s.sink.maxBytes = std::max<size_t>(maxBytes, 1024);
}

void LogBuffer::CloseFile() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    CloseSink(s.sink);
    s.sink = FileSink{};
}

}  // namespace engine
