/*
 * Writes and reads dates and times in the style of a few known cultures, and picks a culture from
 * a name or from the environment. Names are normalised first, so system locale names and plain
 * culture names meet in one lookup. Parsing walks a cursor over the text, puts day and month in
 * the culture's order and checks the calendar before it builds a DateTime. One process-wide slot
 * holds the current culture.
 */
#include "engine/services/Culture.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table directly.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Reads the text left to right; every step either consumes what it expects or fails.
struct Cursor {
    const std::string& text;
    size_t at = 0;

    /// Between `minDigits` and `maxDigits` decimal digits.
    bool Number(int minDigits, int maxDigits, int& out) {
        // The digit limit also bounds the value: callers ask for four digits at most, so it cannot
        // overflow. On failure `out` is untouched, but the cursor may have moved.
        int n = 0, value = 0;
        while (at < text.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(text[at]))) {
            value = value * 10 + (text[at] - '0');
            ++at;
            ++n;
        }
        // One more digit than allowed is malformed, not a field boundary.
        if (n < minDigits || (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))) return false;
        out = value;
        return true;
    }
    // A mismatch leaves the cursor after the characters that did match, so a caller that wants to
    // try another word must put it back.
    bool Literal(const char* s) {
        for (size_t i = 0; s[i]; ++i, ++at)
            if (at >= text.size() || text[at] != s[i]) return false;
        return true;
    }
    bool Char(char c) { return at < text.size() && text[at] == c ? (++at, true) : false; }
    bool AtEnd() const { return at == text.size(); }
};

// The month is tested before the day because DaysInMonth relies on it. 29 February passes in 2000
// and 2024 but not in 1900.
bool Valid(int y, int mo, int d, int h, int mi, int s) {
    return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= DaysInMonth(y, mo) && h >= 0 && h <= 23 &&
           mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}

// "de_DE.UTF-8@euro" → "de-de"; "" stays "".
std::string Normalise(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '.' || c == '@') break;
        out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Built on first use, so other static objects may ask for it during start-up without depending on
// initialisation order.
Culture& CurrentSlot() {
    static Culture culture;
    return culture;
}

}  // namespace

Culture::Culture() = default;

Culture::Culture(std::string name, DateOrder order, char separator, bool padDayMonth, bool twelveHour)
    : name_(std::move(name)), order_(order), separator_(separator), padDayMonth_(padDayMonth), twelveHour_(twelveHour) {}

// An empty name gives the invariant culture, not a failure; nullopt means the name is unknown. A
// language alone, such as "de", stands for its main region.
std::optional<Culture> Culture::TryFromName(const std::string& name) {
    std::string n = Normalise(name);
    if (n == "en-us" || n == "en") return Culture();
    if (n == "en-gb") return Culture("en-GB", DateOrder::DayMonthYear, '/', true, false);
    if (n == "de-de" || n == "de") return Culture("de-DE", DateOrder::DayMonthYear, '.', true, false);
    if (n == "fr-fr" || n == "fr") return Culture("fr-FR", DateOrder::DayMonthYear, '/', true, false);
    if (n.empty() || n == "invariant") return Invariant();
    return std::nullopt;
}

Culture Culture::FromName(const std::string& name) {
    if (auto c = TryFromName(name)) return *c;
    LogWarning("Culture \"", name, "\" is not one we know (en-US, en-GB, de-DE, fr-FR, invariant); using en-US");
    return Culture();
}

Culture Culture::FromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        // The first variable that is set decides, as the C library does; an unknown name there
        // means en-US, not a look at the next variable.
        std::string n = Normalise(value);
        // "C.UTF-8" arrives here as "c". The empty case must be caught too, for example from a
        // value that starts with a dot, or TryFromName would answer with the invariant culture.
        if (n.empty() || n == "c" || n == "posix") return Culture();
        if (auto c = TryFromName(n)) return *c;
        // Without a hyphen, find gives npos and substr keeps the whole name, so the lookup fails
        // again and en-US follows.
        if (auto c = TryFromName(n.substr(0, n.find('-')))) return *c;  // "en-au" → en-US, "de-at" → de-DE
        return Culture();
    }
    return Culture();
}

Culture Culture::Invariant() { return Culture("", DateOrder::MonthDayYear, '/', true, false); }

// The reference is to the slot itself, so one that is kept shows the new culture after SetCurrent.
const Culture& Culture::current() { return CurrentSlot(); }
void Culture::SetCurrent(const Culture& culture) { CurrentSlot() = culture; }

// 5 March 2026, 14:07:09 becomes "05.03.2026 14:07:09" in de-DE. Milliseconds are not written, so
// reading the text back loses them.
std::string Culture::ToString(const DateTime& t) const {
    int first = order_ == DateOrder::MonthDayYear ? t.Month() : t.Day();
    int second = order_ == DateOrder::MonthDayYear ? t.Day() : t.Month();
    char date[32];
    std::snprintf(date, sizeof date, padDayMonth_ ? "%02d%c%02d%c%04d" : "%d%c%d%c%04d", first, separator_, second,
                  separator_, t.Year());
    char time[32];
    if (twelveHour_) {
        // Hours 0 and 12 both give remainder 0 and are written as 12; 13 becomes "1" with PM.
        int h = t.Hour() % 12;
        std::snprintf(time, sizeof time, "%d:%02d:%02d %s", h == 0 ? 12 : h, t.Minute(), t.Second(), t.Hour() < 12 ? "AM" : "PM");
    } else {
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.Hour(), t.Minute(), t.Second());
    }
    return std::string(date) + " " + time;
}

// Day, month and hour may have one digit or two, even where ToString pads them, but the separator
// must be the culture's own. `out` changes only on success.
bool Culture::TryParse(const std::string& text, DateTime& out) const {
    Cursor c{text};
    int first = 0, second = 0, year = 0, hour = 0, minute = 0, sec = 0;
    if (!c.Number(1, 2, first) || !c.Char(separator_) || !c.Number(1, 2, second) || !c.Char(separator_) ||
        !c.Number(4, 4, year) || !c.Char(' ') || !c.Number(1, 2, hour) || !c.Char(':') || !c.Number(2, 2, minute) ||
        !c.Char(':') || !c.Number(2, 2, sec))
        return false;
    if (twelveHour_) {
        bool pm = false;
        if (!c.Char(' ')) return false;
        // The failed try for "PM" may have moved the cursor, so "AM" starts again from here.
        size_t mark = c.at;
        if (c.Literal("PM")) {
            pm = true;
        } else {
            c.at = mark;
            if (!c.Literal("AM")) return false;
        }
        if (hour < 1 || hour > 12) return false;
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    if (!c.AtEnd()) return false;
    int month = order_ == DateOrder::MonthDayYear ? first : second;
    int day = order_ == DateOrder::MonthDayYear ? second : first;
    // Checked only once the order is applied: "13/01/2026 10:00:00" is a good date in en-GB and
    // has no such month in a month-first culture.
    if (!Valid(year, month, day, hour, minute, sec)) return false;
    out = DateTime(year, month, day, hour, minute, sec);
    return true;
}

// Independent of any culture and strict: fixed widths with leading zeros, as in
// "2026-01-05T07:08:09". A fraction or a zone suffix makes it fail, since nothing may follow the
// seconds.
bool Culture::TryParseIso(const std::string& text, DateTime& out) {
    Cursor c{text};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, sec = 0;
    if (!c.Number(4, 4, year) || !c.Char('-') || !c.Number(2, 2, month) || !c.Char('-') || !c.Number(2, 2, day) ||
        !c.Char('T') || !c.Number(2, 2, hour) || !c.Char(':') || !c.Number(2, 2, minute) || !c.Char(':') ||
        !c.Number(2, 2, sec) || !c.AtEnd())
        return false;
    if (!Valid(year, month, day, hour, minute, sec)) return false;
    out = DateTime(year, month, day, hour, minute, sec);
    return true;
}

}  // namespace engine
