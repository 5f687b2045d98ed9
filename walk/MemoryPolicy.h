#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace walk {

// Left free for the rest of the program and the desktop once a path has grown.
inline constexpr std::uint64_t kMemoryMargin = std::uint64_t{128} << 20;

// What a path may take of the machine's memory: at most a number of bytes of its own, and never
// more than the free memory less kMemoryMargin, read from the system unless the policy is given a
// reading of its own. Every path carries one; a default policy sets no limit and reads the system.
// Tests give paths a policy that describes the machine they want, and a copy shares its reading.
class MemoryPolicy {
public:
    // How many bytes the system can give this process now; nothing when it gives no reading.
    using FreeMemoryReading = std::function<std::optional<std::uint64_t>()>;

    MemoryPolicy() = default;
    // The free memory as `reading` gives it, instead of the system's.
    explicit MemoryPolicy(FreeMemoryReading reading);

    // The same policy, with no path allowed more than `bytes`.
    MemoryPolicy WithPathLimit(std::size_t bytes) const;

    // Whether a path may hold `pathBytes` in all, of which `newBytes` are taken from the system
    // now.
    bool Fits(std::size_t pathBytes, std::size_t newBytes) const;

private:
    std::size_t pathLimitBytes_ = SIZE_MAX;
    std::shared_ptr<const FreeMemoryReading> reading_;  // none: the system's
};

}  // namespace walk
