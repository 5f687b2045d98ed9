/*
 * Answers for streaming stores in builds without them, by storing plainly.
 */
#include "walk/internal/PointStores.h"

#include <cstddef>
#include <cstdint>

#include "walk/Points.h"

namespace walk::internal {

bool StreamingStoresBuilt() {
    return false;
}

void StoreStreaming(T2DP* points, std::size_t /*firstIndex*/, const std::int32_t* offsets,
                    std::uint32_t count, double baseX, double baseY, double step) {
    // The plain loop needs no 16-byte boundary, so the point's index plays no part.
    StorePlain(points, offsets, count, baseX, baseY, step);
}

}  // namespace walk::internal
