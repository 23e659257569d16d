// Local date and time. The app's clock is the system clock moved by --clock-offset; tests use a
// fake one they move by hand. Dates are plain calendar values (no time zones).
#pragma once

#include <cstdint>

#include "engine/services/DateTime.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

/// The system's local time, shifted by a fixed offset.
class SystemClock : public Clock {
public:
    explicit SystemClock(TimeSpan offset = {}) : offset_(offset) {}
    DateTime Now() const override;

private:
    TimeSpan offset_;
};

/// A clock that stands still until moved.
class FakeClock : public Clock {
public:
    explicit FakeClock(DateTime start = DateTime(2026, 1, 1, 12, 0, 0)) : now_(start) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime t) { now_ = t; }
    void Advance(TimeSpan by) { now_ = now_ + by; }

private:
    DateTime now_;
};

}  // namespace engine
