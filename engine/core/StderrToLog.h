// While one lives, whatever the process writes to its standard error (libraries that print there
// themselves, as the sound library does for every missing device) is held back; when it ends, each
// line goes to the log at the debug level, so it is in the log file but not on the terminal.
// Keep its life short and log nothing of your own inside it.
#pragma once

#include <cstdio>

namespace engine {

class StderrToLog {
public:
    StderrToLog();
    ~StderrToLog();
    StderrToLog(const StderrToLog&) = delete;
    StderrToLog& operator=(const StderrToLog&) = delete;

private:
    std::FILE* held_ = nullptr;  // where stderr points meanwhile
    int saved_ = -1;             // the real stderr
};

}  // namespace engine
