#include "walk/MemoryPolicy.h"

#include <utility>

#include "walk/internal/SystemMemory.h"

namespace walk {

MemoryPolicy::MemoryPolicy(FreeMemoryReading reading)
    : reading_(std::make_shared<const FreeMemoryReading>(std::move(reading))) {}

MemoryPolicy MemoryPolicy::WithPathLimit(std::size_t bytes) const {
    MemoryPolicy limited = *this;
    limited.pathLimitBytes_ = bytes;
    return limited;
}

// Where each figure comes from, in the order a walk is refused:
// - The path's limit is the policy's own: none unless one was given, as a test does to refuse a
//   walk without filling the machine.
// - The free memory is the reading the policy was given, or else the system's (SystemMemory.h):
//   on Linux the smallest of /proc/meminfo's MemAvailable and the room the process's memory
//   cgroups leave (AvailableMemory.h); on Windows the physical memory available and what the
//   limits of the process's job object leave. Only the bytes newly taken count: the pages a path
//   holds stay with it. Linux would grant a mapping it cannot back and end the program while the
//   walk writes it, so the walk is refused here instead, while the previous path is still whole.
//   With no reading at all, only the allocation itself can tell.
// - The margin is what a run needs after its path has grown, and what the program needs to go on
//   being usable: the table's rows, Qt's paint buffers and the plot's image at the window's size
//   in device pixels (a run at 3840 x 2160 adds about 35 MB besides its path), the page tables of
//   the largest path without huge pages (about 5 MB for 2.4 GB), and the program's own
//   libraries, which MemAvailable counts as reclaimable page cache although the program needs
//   them to paint. 128 MiB covers these with room to spare and still lets a walk of the dialog's
//   initial size run on a machine that has only a few hundred megabytes left. A fraction of the
//   memory would hold back gigabytes on large machines, yet what the program needs besides its
//   path does not grow with the machine.
bool MemoryPolicy::Fits(std::size_t pathBytes, std::size_t newBytes) const {
    if (pathBytes > pathLimitBytes_) {
        return false;
    }
    const auto available = reading_ ? (*reading_)() : internal::SystemAvailableMemory();
    if (!available) {
        return true;
    }
    return *available >= kMemoryMargin && newBytes <= *available - kMemoryMargin;
}

}  // namespace walk
