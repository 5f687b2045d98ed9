#pragma once

#include <cstdint>

namespace walk {

// One point of a two-dimensional path. The third field has no use; it is zero from construction
// on, so a default point is all-zero bits and fresh zero pages already hold default points.
struct T2DP {
    double x = 0;
    double y = 0;
    std::uint64_t reserved = 0;
};
static_assert(sizeof(T2DP) == 24, "a two-dimensional path needs 24 bytes a point");

// One point of a three-dimensional path; no run fills one yet.
struct T3DP {
    double x;
    double y;
    double z;
};
static_assert(sizeof(T3DP) == 24);

}  // namespace walk
