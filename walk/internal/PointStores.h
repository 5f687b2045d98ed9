#pragma once

#include <cstddef>
#include <cstdint>

#include "walk/Points.h"

// The two ways a block's points reach the path. Point k is base + step x offset k, the offsets
// holding x and y side by side. Plain stores build everywhere. Streaming stores write a large path
// without slowing the repaint that follows the run, and build for x86-64 only
// (PointStoresStreaming.cpp; elsewhere PointStoresPlainOnly.cpp, chosen by CMake). Both leave the
// same bytes in a path whose points were zero.
namespace walk::internal {

void StorePlain(T2DP* points, const std::int32_t* offsets, std::uint32_t count, double baseX,
                double baseY, double step);

// Whether this build stores large paths by streaming; where it does not, StoreStreaming stores
// plainly.
bool StreamingStoresBuilt();

// `points` is path point `firstIndex` of a path that starts on a 16-byte boundary. Every point is
// in the path before it returns, whatever reads the path next.
void StoreStreaming(T2DP* points, std::size_t firstIndex, const std::int32_t* offsets,
                    std::uint32_t count, double baseX, double baseY, double step);

}  // namespace walk::internal
