#include "walk/PathMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <utility>

#include "walk/AvailableMemory.h"
#include "walk/internal/MemoryOverrides.h"
#include "walk/internal/PageMove.h"

namespace walk {
namespace {

constexpr std::size_t kPageBytes = 4096;
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// Beyond this many bytes in one buffer, Reserve fails as if the memory were not there; set only
// by internal::PathMemoryLimit.
std::size_t limitBytes = SIZE_MAX;

std::size_t RoundUp(std::size_t value, std::size_t unit) {
    return (value + unit - 1) / unit * unit;
}

// In the largest unit that leaves a number from 1.0 to 999.9 once rounded to a tenth.
std::string DescribeBytes(std::size_t bytes) {
    char text[64];
    const auto value = static_cast<double>(bytes);
    if (bytes < 1000) {
        std::snprintf(text, sizeof text, "%zu bytes", bytes);
    } else if (bytes < 999'950) {
        std::snprintf(text, sizeof text, "%.1f kB", value / 1e3);
    } else if (bytes < 999'950'000) {
        std::snprintf(text, sizeof text, "%.1f MB", value / 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.1f GB", value / 1e9);
    }
    return text;
}

// A fresh, zero, private mapping. Huge-page sized mappings start on a huge-page boundary so
// that the kernel can back all of them with huge pages.
void* MapFresh(std::size_t bytes) {
    if (bytes < kHugePageBytes) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? nullptr : p;
    }
    const std::size_t padded = bytes + kHugePageBytes;
    void* raw = mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = RoundUp(start, kHugePageBytes);
    const std::size_t head = aligned - start;
    if (head != 0) {
        munmap(raw, head);
    }
    const std::size_t tail = padded - head - bytes;
    if (tail != 0) {
        munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    }
    void* p = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
    madvise(p, bytes, MADV_HUGEPAGE);
#endif
    return p;
}

}  // namespace

PathAllocationError::PathAllocationError(std::size_t bytes)
    : bytes_(bytes),
      message_("The walk needs " + DescribeBytes(bytes) +
               " of memory for its path, more than is free.") {}

PathMemory::~PathMemory() {
    if (data_ != nullptr) {
        munmap(data_, bytes_);
    }
}

PathMemory::PathMemory(PathMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

PathMemory& PathMemory::operator=(PathMemory&& other) noexcept {
    if (this != &other) {
        PathMemory gone(std::move(*this));
        data_ = std::exchange(other.data_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

void PathMemory::Reserve(std::size_t bytes) {
    if (bytes <= bytes_) {
        return;
    }
    if (bytes > limitBytes || bytes > SIZE_MAX - kHugePageBytes) {
        throw PathAllocationError(bytes);
    }
    const std::size_t rounded =
        RoundUp(bytes, bytes < kHugePageBytes ? kPageBytes : kHugePageBytes);
    // The kernel would grant the mapping even when it cannot back it, and end the program while
    // the walk writes it. Where the pages already held move over, only the difference is new.
    if (!GrowthFitsAvailableMemory(internal::NewBytesOfGrowth(bytes_, rounded))) {
        throw PathAllocationError(bytes);
    }
    void* fresh = MapFresh(rounded);
    if (fresh == nullptr) {
        throw PathAllocationError(bytes);
    }
    if (data_ != nullptr) {
        if (!internal::MovePages(data_, bytes_, fresh)) {
            munmap(fresh, rounded);
            throw PathAllocationError(bytes);
        }
    }
    data_ = fresh;
    bytes_ = rounded;
}

internal::PathMemoryLimit::PathMemoryLimit(std::size_t bytes) : previous_(limitBytes) {
    limitBytes = bytes;
}

internal::PathMemoryLimit::~PathMemoryLimit() {
    limitBytes = previous_;
}

}  // namespace walk
