#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What the system can give this process now, as the kernel reports it. Linux promises far more
// memory than it has: a mapping of gigabytes succeeds on a machine with a few hundred megabytes
// free, and the program is killed later, while it writes the pages. A path asks here first, so
// that a walk too large for the machine is refused while the previous path is still whole.
namespace walk {

// The text of one file, or nothing when it cannot be opened or read.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

// Left free for the rest of the program and the desktop once a path has grown.
inline constexpr std::uint64_t kMemoryMargin = std::uint64_t{128} << 20;

// The smallest of: the machine's MemAvailable (/proc/meminfo), and for the process's memory
// cgroup and each group above it, its limit less what it uses beyond the page cache the kernel
// can reclaim (cgroup v2 memory.max, memory.current and memory.stat's inactive_file; v1
// memory.limit_in_bytes, memory.usage_in_bytes and total_inactive_file). Swap is not counted.
// Nothing when none of them can be read.
std::optional<std::uint64_t> AvailableMemory(const FileReader& read);

// Whether `bytes` more fit in the available memory with kMemoryMargin to spare: on Linux as
// AvailableMemory reads the system's files, on Windows as the system reports its physical memory
// and the limits of the process's job object. True when the system gives no reading: then only
// the allocation itself can tell.
bool GrowthFitsAvailableMemory(std::size_t bytes);

}  // namespace walk
