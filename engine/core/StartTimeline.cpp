/*
 * Collects named moments in one process-wide list guarded by one mutex. Both Note forms end in the
 * same append, and Marks hands out a copy taken under the lock, so a reader can walk it while
 * other threads go on marking.
 */
#include "engine/core/StartTimeline.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

// Callers hold Lock() while they touch the list.
std::vector<StartTimeline::Mark>& Stored() {
    static std::vector<StartTimeline::Mark> marks;
    return marks;
}

}  // namespace

double StartTimeline::ClockSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double StartTimeline::ResidentMiB() {
    // statm's second field: resident pages. One short read, no parsing of the whole status file.
    int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[128];
    ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return 0;
    text[n] = 0;
    char* end = nullptr;
    std::strtoull(text, &end, 10);
    // end stands after the first field, so this reads the second: "5000 1200 ..." gives 1200
    // pages, which is 4.69 MiB with pages of 4096 bytes.
    unsigned long long pages = std::strtoull(end, nullptr, 10);
    return static_cast<double>(pages) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void StartTimeline::Note(const char* name) { Note(name, ClockSeconds()); }

void StartTimeline::Note(const char* name, double clockSeconds) {
    // Memory is read before the lock is taken, so no other thread waits for that file read.
    Mark m{name, clockSeconds, ResidentMiB()};
    std::lock_guard<std::mutex> hold(Lock());
    Stored().push_back(m);
}

std::vector<StartTimeline::Mark> StartTimeline::Marks() {
    std::lock_guard<std::mutex> hold(Lock());
    return Stored();
}

void StartTimeline::Clear() {
    std::lock_guard<std::mutex> hold(Lock());
    Stored().clear();
}

}  // namespace engine
