/*
 * Turns the system time into local calendar fields and adds the offset last.
 */
#include "engine/services/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

DateTime SystemClock::Now() const {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // time_t carries whole seconds, so the milliseconds come from the same reading of the clock.
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    DateTime d(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms);
    return d + offset_;
}

}  // namespace engine
