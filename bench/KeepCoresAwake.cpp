/*
 * Pins one spinning thread to each core in the process's affinity mask, starting them one after
 * another and keeping those that got both the core and the idle priority. They share stop_, which
 * the destructor raises to end them.
 */
#include "bench/KeepCoresAwake.h"

#include <pthread.h>
#include <sched.h>

namespace bench {

KeepCoresAwake::KeepCoresAwake() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // If the mask can't be read, no thread starts and cores() is 0.
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        std::atomic<bool> ready{false}, idle{false};
        threads_.emplace_back([this, cpu, &ready, &idle] {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            sched_param p{};
            // Only at the lowest priority: spinning at a normal one would take the frame's cores.
            idle = pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0 && pthread_setschedparam(pthread_self(), SCHED_IDLE, &p) == 0;
            ready = true;
            if (!idle) return;
            while (!stop_.load(std::memory_order_relaxed)) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
        });
        while (!ready) std::this_thread::yield();
        // A thread that was refused is joined and removed, so cores() counts only the ones that
        // spin.
        if (!idle) {
            threads_.back().join();
            threads_.pop_back();
        }
    }
}

KeepCoresAwake::~KeepCoresAwake() {
    // Has to come before the joins, as the spinning loops end only on this flag.
    stop_ = true;
    for (std::thread& t : threads_) t.join();
}

}  // namespace bench
