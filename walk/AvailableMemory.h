#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "walk/MemoryPolicy.h"

// What the system can give this process now, as the kernel reports it. Linux promises far more
// memory than it has: a mapping of gigabytes succeeds on a machine with a few hundred megabytes
// free, and the program is killed later, while it writes the pages. A path's default policy asks
// here first on Linux, so that a walk too large for the machine is refused while the previous path
// is still whole.
namespace walk {

// The text of one file, or nothing when it cannot be opened or read.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

// The smallest of: the machine's MemAvailable (/proc/meminfo), and for the process's memory
// cgroup and each group above it, its limit less what it uses beyond the page cache the kernel
// can reclaim (cgroup v2 memory.max, memory.current and memory.stat's inactive_file; v1
// memory.limit_in_bytes, memory.usage_in_bytes and total_inactive_file). Swap is not counted.
// Nothing when none of them can be read.
std::optional<std::uint64_t> AvailableMemory(const FileReader& read);

// A policy whose free memory is what `read`'s files describe, as AvailableMemory reads them: a
// Linux machine, whatever the platform.
MemoryPolicy MemoryPolicyReading(FileReader read);

}  // namespace walk
