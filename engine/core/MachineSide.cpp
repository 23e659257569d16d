/*
 * Takes a snapshot of running totals for the machine and this process: core time from /proc/stat,
 * switches and page faults from getrusage. A single snapshot says little about a stretch of work;
 * subtract an earlier one from a later one to get what happened between them, and add such
 * differences to sum several stretches.
 */
#include "engine/core/MachineSide.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace engine {

MachineSide MachineSide::Now() {
    MachineSide m;
    // Steal and busy time of every core this process may run on, from /proc/stat (in clock ticks).
    cpu_set_t set;
    CPU_ZERO(&set);
    // If the affinity mask cannot be read, every core is counted.
    bool pinned = sched_getaffinity(0, sizeof set, &set) == 0;
    std::ifstream in("/proc/stat");
    std::string line;
    // At 100 ticks a second, one tick is 10 ms.
    const double tickMs = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    while (std::getline(in, line)) {
        // Only per-core lines pass, such as "cpu3"; the total line has a space after "cpu" and
        // would count each core's time twice.
        if (line.rfind("cpu", 0) != 0 || line.size() < 4 || line[3] < '0' || line[3] > '9') continue;
        std::istringstream f(line.substr(3));
        int cpu = -1;
        long long user, nice, system, idle, iowait, irq, softirq, steal = 0;
        f >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal;
        if (cpu < 0 || (pinned && !CPU_ISSET(cpu, &set))) continue;
        m.stealMs += static_cast<double>(steal) * tickMs;
        m.othersMs += static_cast<double>(user + nice + system + irq + softirq) * tickMs;
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // The cores' busy time includes this process, so its own user and system time comes off to
    // leave that of the others.
    m.othersMs -= (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
                   static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
    m.involuntarySwitches = u.ru_nivcsw;
    m.voluntarySwitches = u.ru_nvcsw;
    m.minorFaults = u.ru_minflt;
    m.majorFaults = u.ru_majflt;
    return m;
}

MachineSide MachineSide::operator-(const MachineSide& b) const {
    return {stealMs - b.stealMs, othersMs - b.othersMs, involuntarySwitches - b.involuntarySwitches, voluntarySwitches - b.voluntarySwitches,
            minorFaults - b.minorFaults, majorFaults - b.majorFaults};
}

MachineSide MachineSide::operator+(const MachineSide& b) const {
    return {stealMs + b.stealMs, othersMs + b.othersMs, involuntarySwitches + b.involuntarySwitches, voluntarySwitches + b.voluntarySwitches,
            minorFaults + b.minorFaults, majorFaults + b.majorFaults};
}

}  // namespace engine
