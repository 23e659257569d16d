// Culture: the general date-and-time form of each culture, read back exactly, malformed text
// refused, and the culture chosen from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
#include "engine/services/Culture.h"

using namespace engine;

namespace {

// Checks how Culture turns a DateTime into text and back, and how a culture is picked by name or
// from the environment. A Written row pairs a culture and a time with the exact text expected, and
// the first test runs each row both ways. The tests after it cover what the parsers refuse and
// which looser spellings they take. The current culture, the log and the environment variables
// belong to the whole process, so the tests that change the culture or the variables put them
// back.
struct Written {
    const char* culture;
    DateTime time;
    const char* text;
};

TEST(CultureTest, WritesTheGeneralFormAndReadsItBack) {
    // The times sit where a 12-hour clock is easy to get wrong: hour 0 is written as 12 AM, hour
    // 12 as 12 PM and hour 23 as 11 PM.
    const DateTime morning(2026, 12, 23, 7, 37, 21);
    const DateTime midnight(2027, 1, 1, 0, 0, 0);
    const DateTime noon(2026, 3, 7, 12, 0, 0);
    // A leap day, in the hour where 0:59:59 becomes 12:59:59 AM.
    const DateTime afterMidnight(2024, 2, 29, 0, 59, 59);
    const DateTime afterNoon(2026, 7, 4, 12, 30, 5);
    // Year 999 shows that years are filled to four digits: 0999.
    const DateTime evening(999, 11, 9, 23, 59, 59);
    const std::vector<Written> table = {
        {"en-US", morning, "12/23/2026 7:37:21 AM"},
        {"en-US", midnight, "1/1/2027 12:00:00 AM"},
        {"en-US", noon, "3/7/2026 12:00:00 PM"},
        {"en-US", afterMidnight, "2/29/2024 12:59:59 AM"},
        {"en-US", afterNoon, "7/4/2026 12:30:05 PM"},
        {"en-US", evening, "11/9/0999 11:59:59 PM"},
        {"en-GB", morning, "23/12/2026 07:37:21"},
        {"en-GB", midnight, "01/01/2027 00:00:00"},
        {"en-GB", noon, "07/03/2026 12:00:00"},
        {"en-GB", afterNoon, "04/07/2026 12:30:05"},
        {"de-DE", morning, "23.12.2026 07:37:21"},
        {"de-DE", midnight, "01.01.2027 00:00:00"},
        {"de-DE", afterMidnight, "29.02.2024 00:59:59"},
        {"de-DE", evening, "09.11.0999 23:59:59"},
        {"fr-FR", morning, "23/12/2026 07:37:21"},
        {"fr-FR", noon, "07/03/2026 12:00:00"},
        {"fr-FR", evening, "09/11/0999 23:59:59"},
        {"", morning, "12/23/2026 07:37:21"},
        {"", midnight, "01/01/2027 00:00:00"},
        {"", afterNoon, "07/04/2026 12:30:05"},
    };
    for (const auto& w : table) {
        // Names the row in any failure below. The ASSERTs end the whole test, so rows after a
        // failed one are not tried.
        SCOPED_TRACE(std::string(w.culture) + " " + w.text);
        auto culture = Culture::TryFromName(w.culture);
        ASSERT_TRUE(culture);
        EXPECT_EQ(culture->ToString(w.time), w.text);
        DateTime back;
        ASSERT_TRUE(culture->TryParse(w.text, back));
        EXPECT_EQ(back, w.time);
    }
}

// Dropped, not rounded: 21.640 s would round to 22, but 21 comes back.
TEST(CultureTest, MillisecondsAreDroppedOnTheWayOut) {
    DateTime t(2026, 12, 23, 7, 37, 21, 640);
    DateTime back;
    ASSERT_TRUE(Culture().TryParse(Culture().ToString(t), back));
    EXPECT_EQ(back, DateTime(2026, 12, 23, 7, 37, 21));
}

TEST(CultureTest, RefusesTextItWouldNotHaveWritten) {
    // Each text breaks one form or range. On the 12-hour clock hours run from 1 to 12, so 0 AM and
    // 13 PM fail. Minutes need two digits and years exactly four. Spaces, signs or a newline
    // around a good text are not skipped. Days are checked against the calendar: 2025 is no leap
    // year, and neither is 2100, which divides by 100 but not by 400.
    const std::map<std::string, std::vector<std::string>> refused = {
        {"en-US",
         {"", " ", "12/23/2026", "12/23/2026 7:37", "12/23/2026 7:37:21", "12/23/2026 7:37:21 AM ",
          " 12/23/2026 7:37:21 AM", "12/23/2026 7:37:21 AMX", "12/23/2026 7:37:21 am", "12/23/2026  7:37:21 AM",
          "13/23/2026 7:37:21 AM", "0/23/2026 7:37:21 AM", "12/0/2026 7:37:21 AM", "12/32/2026 7:37:21 AM",
          "2/30/2026 7:37:21 AM", "2/29/2025 7:37:21 AM", "12/23/2026 13:37:21 PM", "12/23/2026 0:37:21 AM",
          "12/23/2026 7:60:21 AM", "12/23/2026 7:37:60 AM", "12/23/2026 7:7:21 AM", "12/23/26 7:37:21 AM",
          "12/23/20266 7:37:21 AM", "123/23/2026 7:37:21 AM", "12-23-2026 7:37:21 AM", "12/23/2026T7:37:21 AM",
          "+1/23/2026 7:37:21 AM", "12/23/0000 7:37:21 AM", "12/23/2026 7:37:21 PM\n", "12/23/2026 7:37:21 P",
          "12/23/2026 7:37:21 XM", "12/23/2026 07:37:21"}},
        {"de-DE",
         {"23.12.2026", "23.12.2026 24:00:00", "23.12.2026 07:37:21 AM", "23/12/2026 07:37:21", "32.12.2026 07:37:21",
          "23.13.2026 07:37:21", "29.02.2100 07:37:21", "23.12.2026 07:37:21:00", "23.12.2026 07:37", "23.12.2026 07:37:21x",
          "23.12.-026 07:37:21"}},
        {"", {"12/23/2026 7:37:21 AM", "23/12/2026 07:37:21", "12.23.2026 07:37:21"}},
    };
    for (const auto& [name, texts] : refused) {
        Culture culture = *Culture::TryFromName(name);
        for (const auto& text : texts) {
            // A fresh start value for each text. None of the refused texts names this date, so a
            // parser that wrote some fields before giving up would be noticed.
            DateTime out(2000, 1, 1);
            EXPECT_FALSE(culture.TryParse(text, out)) << "culture \"" << name << "\" took \"" << text << "\"";
            EXPECT_EQ(out, DateTime(2000, 1, 1)) << text;  // untouched on failure
        }
    }
}

// Reading is looser than writing for day, month and hour, which may have one digit or two. 07 PM
// becomes 19, and 7.3. is the seventh of March because German puts the day first. Minutes stay
// strict: 7:7:21 is refused above.
TEST(CultureTest, ReadsUnpaddedAndPaddedFieldsAlike) {
    DateTime out;
    ASSERT_TRUE(Culture().TryParse("03/07/2026 07:05:09 PM", out));
    EXPECT_EQ(out, DateTime(2026, 3, 7, 19, 5, 9));
    ASSERT_TRUE(Culture::FromName("de-DE").TryParse("7.3.2026 7:05:09", out));
    EXPECT_EQ(out, DateTime(2026, 3, 7, 7, 5, 9));
}

// Here nothing is loose: the T is required, a zone letter is refused, the month needs two digits,
// and hour 24 is not taken as the next midnight.
TEST(CultureTest, IsoFormRoundTripsAndIsStrict) {
    DateTime t(2026, 12, 23, 7, 37, 21);
    DateTime back;
    ASSERT_TRUE(Culture::TryParseIso(t.ToIsoString(), back));
    EXPECT_EQ(back, t);
    for (const char* bad : {"", "2026-12-23", "2026-12-23 07:37:21", "2026-12-23T07:37:21Z", "2026-2-23T07:37:21",
                            "2026-02-30T07:37:21", "2026-12-23T24:00:00"})
        EXPECT_FALSE(Culture::TryParseIso(bad, back)) << bad;
}

// Names match whatever their case and with an underscore for the hyphen, and the culture reports
// the standard spelling. For an unknown name FromName falls back to en-US and logs the name, while
// TryFromName gives nothing back, so a caller can tell.
TEST(CultureTest, NamesAndTheCurrentCulture) {
    LogBuffer::echoToStderr = false;
    LogBuffer::Clear();
    EXPECT_EQ(Culture::FromName("de_de").name(), "de-DE");
    EXPECT_EQ(Culture::FromName("EN-gb").name(), "en-GB");
    EXPECT_EQ(Culture::FromName("").name(), "");
    EXPECT_EQ(Culture::FromName("xx-YY").name(), "en-US");
    EXPECT_TRUE(LogBuffer::Contains("\"xx-YY\""));
    EXPECT_FALSE(Culture::TryFromName("xx-YY"));

    // Holds only if no earlier test left another culture set, which is why this test puts the
    // default back at its end.
    EXPECT_EQ(Culture::current().name(), "en-US");
    Culture::SetCurrent(Culture::FromName("fr-FR"));
    EXPECT_EQ(Culture::current().ToString(DateTime(2026, 12, 23, 7, 37, 21)), "23/12/2026 07:37:21");
    Culture::SetCurrent(Culture());
}

// LC_ALL and LC_TIME each win over LANG.
TEST(CultureTest, FromEnvironmentFollowsTheLocaleVariables) {
    struct Case {
        const char* lcAll;
        const char* lcTime;
        const char* lang;
        const char* expected;
    };
    // Encoding and modifier are cut off first, so de_AT.UTF-8@euro is looked up as de_AT. There is
    // no Austrian form, so the language decides and gives de-DE; en_AU gives en-US in the same
    // way. A language without a form, or none at all, also ends at en-US.
    const std::vector<Case> cases = {
        {nullptr, nullptr, "de_DE.UTF-8", "de-DE"},
        {nullptr, nullptr, "en_GB.UTF-8", "en-GB"},
        {nullptr, nullptr, "fr_FR", "fr-FR"},
        {nullptr, nullptr, "de_AT.UTF-8@euro", "de-DE"},
        {nullptr, nullptr, "en_AU.UTF-8", "en-US"},
        {nullptr, nullptr, "ja_JP.UTF-8", "en-US"},
        {nullptr, nullptr, "C.UTF-8", "en-US"},
        {nullptr, nullptr, nullptr, "en-US"},
        {"fr_FR.UTF-8", nullptr, "de_DE.UTF-8", "fr-FR"},
        {nullptr, "en_GB.UTF-8", "de_DE.UTF-8", "en-GB"},
        {"", nullptr, "de_DE.UTF-8", "de-DE"},  // an empty variable counts as unset
    };
    // The values are copied into strings because a pointer from getenv may no longer hold once the
    // variable is changed. The optional keeps unset apart from set but empty.
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"})
        saved[var] = std::getenv(var) ? std::optional<std::string>(std::getenv(var)) : std::nullopt;
    // A null value removes the variable; the 1 lets setenv replace one that exists.
    auto put = [](const char* var, const char* value) { value ? setenv(var, value, 1) : unsetenv(var); };
    // All three variables are written for each case, so nothing leaks in from the machine or the
    // case before. EXPECT rather than ASSERT lets the loop finish, so the restore below still runs
    // after a failure.
    for (const auto& c : cases) {
        put("LC_ALL", c.lcAll);
        put("LC_TIME", c.lcTime);
        put("LANG", c.lang);
        EXPECT_EQ(Culture::FromEnvironment().name(), c.expected) << (c.lang ? c.lang : "(no LANG)");
    }
    for (auto& [var, value] : saved) put(var.c_str(), value ? value->c_str() : nullptr);
}

}  // namespace
