#include "toolkit/LineStart.h"

namespace tk {

// Long division of a × b + c by d, taking a 16 bits at a time from the top: the running remainder
// stays below d < 2^40, so every partial sum stays below 2^57 and the quotient builds up exactly.
QuotientRemainder DivideProductPortable(std::int64_t a, std::int64_t b, std::int64_t c,
                                        std::int64_t d) {
    constexpr int kChunkBits = 16;
    constexpr std::int64_t kChunkMask = (std::int64_t{1} << kChunkBits) - 1;
    std::int64_t quotient = 0;
    std::int64_t remainder = 0;
    for (int shift = 48; shift >= 0; shift -= kChunkBits) {
        const std::int64_t sum = (remainder << kChunkBits) + ((a >> shift) & kChunkMask) * b;
        quotient = (quotient << kChunkBits) + sum / d;
        remainder = sum % d;
    }
    const std::int64_t withC = remainder + c;
    return {quotient + withC / d, withC % d};
}

#if TK_HAVE_WIDE_PRODUCT
QuotientRemainder DivideProductWide(std::int64_t a, std::int64_t b, std::int64_t c,
                                    std::int64_t d) {
    __extension__ typedef __int128 WideInt;
    const WideInt product = WideInt{a} * b + c;
    return {static_cast<std::int64_t>(product / d), static_cast<std::int64_t>(product % d)};
}
#endif

}  // namespace tk
