// While it lives, one thread per core this process may run on spins at the lowest priority
// (SCHED_IDLE): it takes no time from anything of its core that wants to run, but the core never
// goes idle. That tells two things of the machine apart from the frames: an idle core of a virtual
// machine is handed back to the host and takes a while to wake, and a core that looks busy gets
// fewer of the other processes the kernel spreads over idle cores.
#pragma once

#include <atomic>
#include <thread>
#include <vector>

namespace bench {

class KeepCoresAwake {
public:
    KeepCoresAwake();
    ~KeepCoresAwake();
    KeepCoresAwake(const KeepCoresAwake&) = delete;
    KeepCoresAwake& operator=(const KeepCoresAwake&) = delete;

    /// Cores held awake (0 when the threads could not be made idle-priority; then none run).
    int cores() const { return static_cast<int>(threads_.size()); }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

}  // namespace bench
