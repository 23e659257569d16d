/*
 * Turns calendar fields into a count of milliseconds since 1970-01-01 and back. The constructor
 * goes through DaysFromCivil; the date getters floor the count to a day and hand it to
 * CivilFromDays, while the clock getters take what is left over. Flooring rather than truncating
 * is what keeps times before 1970 on the right day.
 */
#include "engine/services/DateTime.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// Days since 1970-01-01 of a civil date, and back (Howard Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the very end. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, so
    // the result is 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t y;
    unsigned m, d;
};

Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// Rounds down where C++ division rounds towards zero: -1 ms over 86400000 gives day -1, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::string TimeSpan::ToString() const {
    int64_t ms = ms_ < 0 ? -ms_ : ms_;
    int64_t days = ms / 86400000;
    char buf[64];
    if (days > 0)
        std::snprintf(buf, sizeof buf, "%s%lld.%02d:%02d:%02d", ms_ < 0 ? "-" : "", static_cast<long long>(days),
                      static_cast<int>(ms / 3600000 % 24), static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60));
    else
        std::snprintf(buf, sizeof buf, "%s%02d:%02d:%02d", ms_ < 0 ? "-" : "", static_cast<int>(ms / 3600000 % 24),
                      static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60));
    return buf;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // Month 13 gives a carry of 1 and m = 1; month 0 gives a carry of -1 and m = 12.
    int64_t y = year + FloorDiv(month - 1, 12);
    unsigned m = static_cast<unsigned>(month - 1 - FloorDiv(month - 1, 12) * 12 + 1);
    // The day is added as plain days after the 1st, so day 0 is the last day of the month before.
    int64_t days = DaysFromCivil(y, m, 1) + (day - 1);
    ms_ = ((days * 24 + hour) * 60 + minute) * 60000 + static_cast<int64_t>(second) * 1000 + millisecond;
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(FloorDiv(ms_, 86400000)).y); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(FloorDiv(ms_, 86400000)).m); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(FloorDiv(ms_, 86400000)).d); }
int DateTime::Hour() const { return static_cast<int>(ms_ - FloorDiv(ms_, 86400000) * 86400000) / 3600000; }
int DateTime::Minute() const { return static_cast<int>((ms_ - FloorDiv(ms_, 3600000) * 3600000) / 60000); }
int DateTime::Second() const { return static_cast<int>((ms_ - FloorDiv(ms_, 60000) * 60000) / 1000); }
int DateTime::Millisecond() const { return static_cast<int>(ms_ - FloorDiv(ms_, 1000) * 1000); }
int DateTime::DayOfWeek() const {
    // The remainder taken below can be -6 to 6, hence the + 7: day -1 gives (-1 + 7 + 4) % 7 = 3,
    // a Wednesday.
    int64_t days = FloorDiv(ms_, 86400000);
    return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}
DateTime DateTime::Date() const { return FromUnixMilliseconds(FloorDiv(ms_, 86400000) * 86400000); }

std::string DateTime::ToIsoString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}

}  // namespace engine
