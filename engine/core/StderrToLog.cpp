/*
 * Points the stderr descriptor at a temporary file for the object's life. The destructor restores
 * the real stderr before it replays the held lines, so nothing printed during the replay lands in
 * the file being read.
 */
#include "engine/core/StderrToLog.h"

#include <unistd.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

StderrToLog::StderrToLog() {
    std::fflush(stderr);
    held_ = std::tmpfile();
    saved_ = held_ ? ::dup(STDERR_FILENO) : -1;
    if (saved_ < 0 || ::dup2(::fileno(held_), STDERR_FILENO) < 0) {
        // Nothing to hold it in: the lines go to the terminal as before.
        if (saved_ >= 0) ::close(saved_);
        if (held_) std::fclose(held_);
        held_ = nullptr;
        saved_ = -1;
    }
}

StderrToLog::~StderrToLog() {
    if (!held_) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    std::rewind(held_);
    char buf[1024];
    std::string line;
    while (std::fgets(buf, sizeof buf, held_)) {
        // A line longer than the buffer arrives in pieces of up to 1023 characters, joined here
        // until its newline comes.
        line += buf;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            if (!line.empty()) LogDebug(line);
            line.clear();
        }
    }
    if (!line.empty()) LogDebug(line);
    std::fclose(held_);
}

}  // namespace engine
