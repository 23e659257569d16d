// Calendar date-times and spans of time, counted in milliseconds (proleptic Gregorian calendar,
// no time zones: every DateTime is local time).
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A signed length of time held as one count of milliseconds, so arithmetic and comparison are
// plain integer work. The factories that take a double all pass through FromSeconds.
class TimeSpan {
public:
    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromMilliseconds(int64_t ms) { return TimeSpan(ms); }
    // The cast cuts towards zero, so anything below a millisecond is lost: 1.9999 s becomes 1999
    // ms.
    static constexpr TimeSpan FromSeconds(double s) { return TimeSpan(static_cast<int64_t>(s * 1000.0)); }
    static constexpr TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
    static constexpr TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
    static constexpr TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }
    // The parts are summed without range checks, so (0, 90, 0) is one and a half hours and
    // negative parts subtract.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ms_((static_cast<int64_t>(hours) * 3600 + minutes * 60 + seconds) * 1000) {}

    // Components (the sign follows the span, as in "-1.02:03:04").
    constexpr int Days() const { return static_cast<int>(ms_ / 86400000); }
    // Division and remainder both cut towards zero, so each part carries the sign: -5400000 ms
    // gives Hours() -1 and Minutes() -30.
    constexpr int Hours() const { return static_cast<int>((ms_ / 3600000) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ms_ / 60000) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ms_ / 1000) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ms_ % 1000); }
    // Totals.
    constexpr double TotalDays() const { return static_cast<double>(ms_) / 86400000.0; }
    // Unlike Hours(), this is the whole span with its fraction: 90 minutes gives 1.5, and 25 hours
    // gives 25 rather than 1.
    constexpr double TotalHours() const { return static_cast<double>(ms_) / 3600000.0; }
    constexpr double TotalMinutes() const { return static_cast<double>(ms_) / 60000.0; }
    constexpr double TotalSeconds() const { return static_cast<double>(ms_) / 1000.0; }
    constexpr int64_t TotalMilliseconds() const { return ms_; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ms_ + o.ms_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ms_ - o.ms_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ms_); }
    // Defaulting this also supplies ==; order follows ms_, so negative spans sort before zero.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    /// "[-][d.]hh:mm:ss" like the usual span text.
    std::string ToString() const;

private:
    // Private and explicit, so outside callers must name the unit through a factory.
    constexpr explicit TimeSpan(int64_t ms) : ms_(ms) {}
    int64_t ms_ = 0;
};

// A point in local time held as one count of milliseconds; a default-constructed one is 1970-01-01
// 00:00:00. Calendar fields are not stored, so the getters work them out from the count at every
// call.
class DateTime {
public:
    constexpr DateTime() = default;
    /// A calendar date and time; fields out of range are carried over (month 13 = next January).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    static constexpr DateTime FromUnixMilliseconds(int64_t ms) { DateTime d; d.ms_ = ms; return d; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// 0 = Sunday.
    int DayOfWeek() const;
    /// Midnight of the same day.
    DateTime Date() const;
    constexpr int64_t UnixMilliseconds() const { return ms_; }

    // A day here is a fixed 86400 seconds, and 0.5 adds twelve hours. The result is a new value;
    // this one stays as it was.
    DateTime AddDays(double d) const { return *this + TimeSpan::FromDays(d); }
    DateTime AddHours(double h) const { return *this + TimeSpan::FromHours(h); }
    DateTime AddMinutes(double m) const { return *this + TimeSpan::FromMinutes(m); }
    DateTime AddSeconds(double s) const { return *this + TimeSpan::FromSeconds(s); }

    constexpr DateTime operator+(TimeSpan t) const { return FromUnixMilliseconds(ms_ + t.TotalMilliseconds()); }
    constexpr DateTime operator-(TimeSpan t) const { return FromUnixMilliseconds(ms_ - t.TotalMilliseconds()); }
    constexpr TimeSpan operator-(DateTime o) const { return TimeSpan::FromMilliseconds(ms_ - o.ms_); }
    constexpr auto operator<=>(const DateTime&) const = default;

    /// "2026-12-23T07:37:21" — the invariant round-trip form.
    std::string ToIsoString() const;

private:
    int64_t ms_ = 0;  // milliseconds since 1970-01-01 00:00:00, local time
};

}  // namespace engine
