/*
 * Computes each point from its own offset pair, never from the point before.
 */
#include "walk/internal/PointStores.h"

namespace walk::internal {

void StorePlain(T2DP* points, const std::int32_t* offsets, std::uint32_t count, double baseX,
                double baseY, double step) {
    for (std::uint32_t k = 0; k < count; ++k) {
        // Base 10, step 5 and offset -3 give -5.
        points[k].x = baseX + step * offsets[2 * k];
        points[k].y = baseY + step * offsets[2 * k + 1];
    }
}

}  // namespace walk::internal
