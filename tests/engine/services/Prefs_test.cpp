// Saved counters stop at the 32-bit limits: the arithmetic, and the read-add-write every counter uses.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/math/Saturating.h"
#include "engine/services/Prefs.h"
#include "tests/support/Harness.h"

namespace {

using engine::Prefs;
using engine::SaturatingAdd;

struct AddCase {
    int32_t a;
    int64_t b;
    int32_t sum;
};

TEST(Saturating, StopsAtEitherLimit) {
    const AddCase cases[] = {
        {5, 3, 8},
        {INT32_MAX, 200, INT32_MAX},
        {INT32_MAX - 1, 1, INT32_MAX},
        {INT32_MIN, -1, INT32_MIN},
        {-5, -1, -6},
        {INT32_MIN, INT64_MAX, INT32_MAX},
        {INT32_MAX, INT64_MIN, INT32_MIN},
        {0, INT64_MIN, INT32_MIN},
    };
    for (const AddCase& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(Saturating, AddIntReadsWithTheDefaultAndWritesTheClampedSum) {
    test::Harness h;
    EXPECT_EQ(Prefs::AddInt("Heart", -1, 5), 4);
    EXPECT_EQ(Prefs::GetInt("Heart", 0), 4);
    Prefs::SetInt("FruitCount", INT32_MAX);
    EXPECT_EQ(Prefs::AddInt("FruitCount", 1), INT32_MAX);
    Prefs::SetInt("Heart", INT32_MIN);
    EXPECT_EQ(Prefs::AddInt("Heart", -1, 5), INT32_MIN);
    Prefs::SetString("JuicesCount", "lots");  // text in a number key reads as the default
    EXPECT_EQ(Prefs::AddInt("JuicesCount", 2), 2);
}

}  // namespace
