#pragma once

#include <cstdint>
#include <optional>

// The system's own answer to how much memory this process can have now, one source file per
// platform: Linux reads /proc and the memory cgroup (SystemMemoryLinux.cpp), Windows asks for the
// physical memory available and the limits of the job object the process runs in
// (SystemMemoryWindows.cpp).
namespace walk::internal {

// Nothing when the system gives no reading.
std::optional<std::uint64_t> SystemAvailableMemory();

// What Windows reports, and the room it leaves: the physical memory available
// (GlobalMemoryStatusEx), and the limits of the job object the process runs in, if any. A job
// is Windows's counterpart of a memory cgroup: it may limit what all its processes together
// commit, and what each one commits.
struct WindowsMemoryReading {
    std::uint64_t availablePhysical = 0;
    std::optional<std::uint64_t> jobLimit =
        std::nullopt;                // the job's JobMemoryLimit, where it sets one
    std::uint64_t jobCommitted = 0;  // what the job's processes have committed
    std::optional<std::uint64_t> processLimit =
        std::nullopt;                    // the job's ProcessMemoryLimit, where it sets one
    std::uint64_t processCommitted = 0;  // what this process has committed
};

// The smallest of the physical memory available and what each limit leaves.
std::uint64_t WindowsAvailableMemory(const WindowsMemoryReading& reading);

}  // namespace walk::internal
