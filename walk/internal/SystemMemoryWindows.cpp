#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include "walk/internal/SystemMemory.h"

namespace walk::internal {
namespace {

// The limits of the job object the process runs in, if it runs in one: a sandbox, a service
// manager or a test harness may set them, as a container sets a cgroup's on Linux.
void ReadJobLimits(WindowsMemoryReading& reading) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    if (!QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &limits,
                                   sizeof limits, nullptr)) {
        return;  // in no job
    }
    const DWORD flags = limits.BasicLimitInformation.LimitFlags;
    if (flags & JOB_OBJECT_LIMIT_JOB_MEMORY) {
        reading.jobLimit = limits.JobMemoryLimit;
        JOBOBJECT_LIMIT_VIOLATION_INFORMATION usage{};
        reading.jobCommitted =
            QueryInformationJobObject(nullptr, JobObjectLimitViolationInformation, &usage,
                                      sizeof usage, nullptr)
                ? usage.JobMemory
                : limits.PeakJobMemoryUsed;  // never less than what the job holds now
    }
    if (flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) {
        reading.processLimit = limits.ProcessMemoryLimit;
        PROCESS_MEMORY_COUNTERS_EX counters{};
        counters.cb = sizeof counters;
        reading.processCommitted =
            GetProcessMemoryInfo(GetCurrentProcess(),
                                 reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                 sizeof counters)
                ? counters.PrivateUsage
                : limits.PeakProcessMemoryUsed;
    }
}

}  // namespace

std::optional<std::uint64_t> SystemAvailableMemory() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) {
        return std::nullopt;
    }
    WindowsMemoryReading reading;
    reading.availablePhysical = status.ullAvailPhys;
    ReadJobLimits(reading);
    return WindowsAvailableMemory(reading);
}

}  // namespace walk::internal
