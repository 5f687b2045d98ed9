#include "walk/AvailableMemory.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

namespace walk {
namespace {

// The hierarchies as systemd and container runtimes mount them: cgroup v2 at the top, the v1
// memory controller in a folder of its own.
constexpr std::string_view kCgroupV2Root = "/sys/fs/cgroup";
constexpr std::string_view kCgroupV1MemoryRoot = "/sys/fs/cgroup/memory";

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

std::optional<std::uint64_t> ParseNumber(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// "MemAvailable:   23584740 kB" in /proc/meminfo. Kernels before 3.14 have no such line, and
// then the machine gives no reading: MemFree alone would leave out the page cache, which the
// kernel hands back on demand, and refuse walks that fit.
std::optional<std::uint64_t> MachineAvailable(const FileReader& read) {
    const auto meminfo = read("/proc/meminfo");
    if (!meminfo) {
        return std::nullopt;
    }
    std::istringstream lines(*meminfo);
    for (std::string line; std::getline(lines, line);) {
        constexpr std::string_view key = "MemAvailable:";
        if (std::string_view(line).substr(0, key.size()) != key) {
            continue;
        }
        std::string_view value = Trimmed(std::string_view(line).substr(key.size()));
        constexpr std::string_view unit = " kB";
        if (value.size() <= unit.size() || value.substr(value.size() - unit.size()) != unit) {
            return std::nullopt;
        }
        const auto kibibytes = ParseNumber(value.substr(0, value.size() - unit.size()));
        if (!kibibytes || *kibibytes > UINT64_MAX / 1024) {
            return std::nullopt;
        }
        return *kibibytes * 1024;
    }
    return std::nullopt;
}

struct GroupFiles {
    std::string_view root;
    std::string_view limit;
    std::string_view usage;
    std::string_view inactiveFileKey;  // in memory.stat, for the group and all below it
};

constexpr GroupFiles kCgroupV2{kCgroupV2Root, "memory.max", "memory.current", "inactive_file"};
constexpr GroupFiles kCgroupV1{kCgroupV1MemoryRoot, "memory.limit_in_bytes",
                               "memory.usage_in_bytes", "total_inactive_file"};

// The value of "<key> <number>" in a memory.stat, or 0 where there is none.
std::uint64_t StatValue(const std::optional<std::string>& stat, std::string_view key) {
    if (!stat) {
        return 0;
    }
    std::istringstream lines(*stat);
    for (std::string line; std::getline(lines, line);) {
        const std::string_view text(line);
        if (text.size() > key.size() && text.substr(0, key.size()) == key &&
            text[key.size()] == ' ') {
            return ParseNumber(Trimmed(text.substr(key.size() + 1))).value_or(0);
        }
    }
    return 0;
}

// The room under the limits of `group` and of every group above it: a limit anywhere on the way
// to the root holds the process as tightly as its own. A level whose files cannot be read is
// passed over; inside a container the process's own path is often not there at all, and the
// mount's top is the container's group. "max" (v2) means that level sets no limit; v1 says the
// same with a number too large to matter. A group's usage counts its page cache, and the kernel
// reclaims the inactive file pages of it before it would refuse the group memory, so those count
// as room.
std::optional<std::uint64_t> GroupRoom(const FileReader& read, const GroupFiles& files,
                                       std::string group) {
    std::optional<std::uint64_t> room;
    while (true) {
        const std::string folder = std::string(files.root) + (group == "/" ? "" : group) + "/";
        const auto limitText = read(folder + std::string(files.limit));
        const auto limit = limitText ? ParseNumber(Trimmed(*limitText)) : std::nullopt;
        const auto usageText = limit ? read(folder + std::string(files.usage)) : std::nullopt;
        const auto usage = usageText ? ParseNumber(Trimmed(*usageText)) : std::nullopt;
        if (limit && usage) {
            const std::uint64_t reclaimable =
                std::min(*usage, StatValue(read(folder + "memory.stat"), files.inactiveFileKey));
            const std::uint64_t held = *usage - reclaimable;
            const std::uint64_t left = *limit > held ? *limit - held : 0;
            room = std::min(room.value_or(UINT64_MAX), left);
        }
        if (group == "/" || group.empty()) {
            return room;
        }
        const auto slash = group.find_last_of('/');
        group = slash == 0 || slash == std::string::npos ? "/" : group.substr(0, slash);
    }
}

// /proc/self/cgroup: "0::<path>" for the v2 hierarchy, "<id>:<controllers>:<path>" for each v1
// hierarchy, of which the one listing "memory" holds the memory limits.
std::optional<std::uint64_t> CgroupRoom(const FileReader& read) {
    const auto membership = read("/proc/self/cgroup");
    if (!membership) {
        return std::nullopt;
    }
    std::optional<std::uint64_t> room;
    const auto narrow = [&room](std::optional<std::uint64_t> level) {
        if (level) {
            room = std::min(room.value_or(UINT64_MAX), *level);
        }
    };
    std::istringstream lines(*membership);
    for (std::string line; std::getline(lines, line);) {
        const auto firstColon = line.find(':');
        const auto secondColon = line.find(':', firstColon + 1);
        if (firstColon == std::string::npos || secondColon == std::string::npos) {
            continue;
        }
        const std::string path = line.substr(secondColon + 1);
        if (path.empty() || path.front() != '/') {
            continue;
        }
        const std::string_view hierarchy = std::string_view(line).substr(0, firstColon);
        std::string_view controllers =
            std::string_view(line).substr(firstColon + 1, secondColon - firstColon - 1);
        if (hierarchy == "0" && controllers.empty()) {
            narrow(GroupRoom(read, kCgroupV2, path));
            continue;
        }
        while (!controllers.empty()) {
            const auto comma = controllers.find(',');
            if (controllers.substr(0, comma) == "memory") {
                narrow(GroupRoom(read, kCgroupV1, path));
                break;
            }
            controllers = comma == std::string_view::npos ? std::string_view()
                                                          : controllers.substr(comma + 1);
        }
    }
    return room;
}

}  // namespace

// Swap is left out on purpose. A path is written from its first point to its last within one
// run, so a path larger than the memory pushes either its own pages or the rest of the desktop
// out to swap while it is written, and the machine slows to a crawl: the very failure this check
// exists to prevent. MemAvailable is the kernel's own estimate of what can be had "without
// swapping", and cgroup v2 memory.max and v1 memory.limit_in_bytes likewise leave swap to limits
// of their own, so all three readings agree.
std::optional<std::uint64_t> AvailableMemory(const FileReader& read) {
    const auto machine = MachineAvailable(read);
    const auto group = CgroupRoom(read);
    if (machine && group) {
        return std::min(*machine, *group);
    }
    return machine ? machine : group;
}

MemoryPolicy MemoryPolicyReading(FileReader read) {
    return MemoryPolicy([read = std::move(read)] { return AvailableMemory(read); });
}

}  // namespace walk
