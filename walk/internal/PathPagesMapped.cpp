#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

#include "walk/internal/PageMove.h"
#include "walk/internal/PathPages.h"

namespace walk::internal {
namespace {

constexpr std::size_t kPageBytes = 4096;
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t value, std::size_t unit) {
    return (value + unit - 1) / unit * unit;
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
    AdviseHugePages(p, bytes);
    return p;
}

}  // namespace

bool RoundPathBytes(std::size_t bytes, std::size_t& rounded) {
    if (bytes > SIZE_MAX - kHugePageBytes) {
        return false;
    }
    rounded = RoundUp(bytes, bytes < kHugePageBytes ? kPageBytes : kHugePageBytes);
    return true;
}

std::size_t NewBytesOfGrowth(std::size_t held, std::size_t to) {
    return NewBytesOfMove(held, to);
}

void* GrowPathPages(void* data, std::size_t bytes, std::size_t /*held*/, std::size_t rounded) {
    void* fresh = MapFresh(rounded);
    if (fresh == nullptr) {
        return nullptr;
    }
    if (data != nullptr && !MovePages(data, bytes, fresh)) {
        munmap(fresh, rounded);
        return nullptr;
    }
    return fresh;
}

void ReleasePathPages(void* data, std::size_t bytes) {
    munmap(data, bytes);
}

// A buffer of huge pages gives back whole huge pages, so that the part it keeps stays on huge
// pages and the part it takes back later can be had as huge pages again.
std::size_t HeldPathBytes(std::size_t keep, std::size_t bytes) {
    const std::size_t held = RoundUp(keep, bytes < kHugePageBytes ? kPageBytes : kHugePageBytes);
    return held < bytes ? held : bytes;
}

bool GiveBackPathPages(void* data, std::size_t from, std::size_t to) {
    return DropPages(static_cast<char*>(data) + from, to - from);
}

// The mapping is still there: the first touch of each page takes it again.
bool TakeBackPathPages(void* /*data*/, std::size_t /*from*/, std::size_t /*to*/) {
    return true;
}

}  // namespace walk::internal
