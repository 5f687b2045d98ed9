#pragma once

#include <cstddef>

namespace walk::testing {

// How many bytes of [data, data + bytes) the system holds for this process now, in whole pages:
// resident on Linux (mincore), committed on Windows (VirtualQuery). `data` starts a page. A page
// given back is never counted; a page written just before is, unless the system has swapped it
// out since.
std::size_t HeldBytes(const void* data, std::size_t bytes);

}  // namespace walk::testing
