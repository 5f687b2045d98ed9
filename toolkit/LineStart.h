#pragma once

#include <cstdint>

namespace tk {

// Where a clipped line enters the bitmap: (a × b + c) divided by d, as a quotient and a remainder.
// The product can need 67 bits. The wide form takes it whole, in integers of 128 bits where the
// build has them; the portable form divides it in 64-bit pieces; both give the same answer, and
// DivideProduct is the one this build uses. All arguments are non-negative, b ≤ d, c < d, and d is
// below 2^40, which the lines of int32 pixels keep to.
struct QuotientRemainder {
    std::int64_t quotient;
    std::int64_t remainder;

    friend bool operator==(const QuotientRemainder&, const QuotientRemainder&) = default;
};

QuotientRemainder DivideProductPortable(std::int64_t a, std::int64_t b, std::int64_t c,
                                        std::int64_t d);

#if defined(__SIZEOF_INT128__)
#define TK_HAVE_WIDE_PRODUCT 1
QuotientRemainder DivideProductWide(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d);
#else
#define TK_HAVE_WIDE_PRODUCT 0
#endif

// The form this build uses.
inline QuotientRemainder DivideProduct(std::int64_t a, std::int64_t b, std::int64_t c,
                                       std::int64_t d) {
#if TK_HAVE_WIDE_PRODUCT
    return DivideProductWide(a, b, c, d);
#else
    return DivideProductPortable(a, b, c, d);
#endif
}

}  // namespace tk
