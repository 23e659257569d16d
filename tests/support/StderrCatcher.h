// Catches what the process writes to its standard error (the terminal) from its making until
// Stop(), for tests of what a run shows there.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace test {

class StderrCatcher {
public:
    StderrCatcher() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~StderrCatcher() { Stop(); }
    StderrCatcher(const StderrCatcher&) = delete;
    StderrCatcher& operator=(const StderrCatcher&) = delete;

    /// Puts the terminal back and returns what was written meanwhile.
    std::string Stop() {
        if (!file_) return text_;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        std::rewind(file_);
        char buf[512];
        while (std::fgets(buf, sizeof buf, file_)) text_ += buf;
        std::fclose(file_);
        file_ = nullptr;
        return text_;
    }

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
    std::string text_;
};

}  // namespace test
