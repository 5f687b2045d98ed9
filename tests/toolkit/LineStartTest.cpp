/*
 * Checks the quotient and remainder of (a * b + c) / d, where the product may need more than 64
 * bits. A table of worked results is run through the portable form and the default one; where a
 * wide product is available, the portable and wide forms are also compared on random lines.
 */
#include "toolkit/LineStart.h"

#include <cstdint>
#include <random>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    std::int64_t a, b, c, d;
    tk::QuotientRemainder expected;
};

// The worst line two int32 pixels can make: 2^32 long, entering at its far end, minor = major.
constexpr std::int64_t kMajor = std::int64_t{1} << 32;

// The small line gives 3 * 4 + 5 = 17, and 17 / 10 is 1 remainder 7. The last product, (2^31 - 1)
// * 2^33, fits an unsigned 64-bit integer but not a signed one.
const Case kCases[] = {
    {"nothing clipped", 0, 6, 5, 10, {0, 5}},
    {"a small line", 3, 4, 5, 10, {1, 7}},
    {"remainder exactly d after c", 1, 5, 5, 10, {1, 0}},
    {"product past 64 bits", kMajor, 2 * kMajor, kMajor, 2 * kMajor, {kMajor, kMajor}},
    {"product between 2^63 and 2^64",
     (std::int64_t{1} << 31) - 1,
     std::int64_t{1} << 33,
     7,
     (std::int64_t{1} << 33) + 1,
     {2147483646, 6442450953}},
};

TEST(TkLineStart, PortableFormGivesTheExpectedQuotientAndRemainder) {
    for (const Case& c : kCases) {
        EXPECT_EQ(tk::DivideProductPortable(c.a, c.b, c.c, c.d), c.expected) << c.name;
        EXPECT_EQ(tk::DivideProduct(c.a, c.b, c.c, c.d), c.expected) << c.name;
    }
}

#if TK_HAVE_WIDE_PRODUCT
TEST(TkLineStart, BothFormsAgreeOverTheWholeRangeOfLines) {
    // The fixed seed gives the same lines on every run, so a mismatch can be reproduced.
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 200000; ++i) {
        // Majors of every magnitude up to 2^32, as lines between int32 pixels have.
        const std::int64_t major = 1 + static_cast<std::int64_t>(random() >> (31 + i % 32));
        const std::int64_t minor = static_cast<std::int64_t>(random() % (major + 1));
        const std::int64_t first = static_cast<std::int64_t>(random() % (major + 1));
        const std::int64_t twiceMajor = 2 * major;
        // Adding major before dividing by twice major rounds first * minor / major to the nearest
        // whole number, with halves going up.
        ASSERT_EQ(tk::DivideProductPortable(first, 2 * minor, major, twiceMajor),
                  tk::DivideProductWide(first, 2 * minor, major, twiceMajor))
            << first << " x " << 2 * minor << " + " << major << " / " << twiceMajor;
    }
}
#endif

}  // namespace
