// The general date-and-time form of a culture ("12/23/2026 7:37:21 AM" in en-US), written and read
// back exactly. Saved dates go through it, so parsing is strict: text we would not have written is
// refused rather than guessed at. Known cultures: en-US (the default), en-GB, de-DE, fr-FR and the
// invariant culture (name "", written "12/23/2026 07:37:21").
#pragma once

#include <optional>
#include <string>

#include "engine/services/DateTime.h"

namespace engine {

class Culture {
public:
    /// en-US.
    Culture();
    /// The culture of that name ("de-DE"; "de_DE" and any letter case are read too; "" is the
    /// invariant culture); nothing when we do not know it.
    static std::optional<Culture> TryFromName(const std::string& name);
    /// The culture of that name, or en-US with a log line when we do not know it.
    static Culture FromName(const std::string& name);
    /// The culture the environment asks for: LC_ALL, then LC_TIME, then LANG ("de_DE.UTF-8" → de-DE,
    /// "de" → de-DE); en-US when none is set or the name is one we do not know ("C", "ja_JP").
    static Culture FromEnvironment();
    static Culture Invariant();

    /// The culture game code formats and parses with (en-US until set).
    static const Culture& current();
    static void SetCurrent(const Culture& culture);

    /// "en-US", or "" for the invariant culture.
    const std::string& name() const { return name_; }
    /// The general form: date, a space, then the long time (seconds included, milliseconds not).
    std::string ToString(const DateTime& t) const;
    /// Reads the general form of this culture; false (and `out` untouched) for anything else:
    /// empty text, missing or extra fields, wrong separators, an impossible date or time, text
    /// before or after. Day, month and hour may have one digit or two; the year has four digits.
    bool TryParse(const std::string& text, DateTime& out) const;
    /// "2026-12-23T07:37:21", the form DateTime::ToIsoString writes; as strict as TryParse.
    static bool TryParseIso(const std::string& text, DateTime& out);

    bool operator==(const Culture& o) const { return name_ == o.name_; }

private:
    enum class DateOrder { MonthDayYear, DayMonthYear };
    Culture(std::string name, DateOrder order, char separator, bool padDayMonth, bool twelveHour);

    std::string name_ = "en-US";                  // BCP 47 name; "" for the invariant culture
    DateOrder order_ = DateOrder::MonthDayYear;   // en-US and invariant put the month first
    char separator_ = '/';                        // between day, month and year
    bool padDayMonth_ = false;                    // "03/07/2026" rather than "3/7/2026"
    bool twelveHour_ = true;                      // "7:37:21 AM" rather than "07:37:21"
};

}  // namespace engine
