#include "walk/PathMemory.h"

#include <cstdio>
#include <utility>

#include "walk/internal/PathPages.h"

namespace walk {
namespace {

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

}  // namespace

PathAllocationError::PathAllocationError(std::size_t bytes)
    : bytes_(bytes),
      message_("The walk needs " + DescribeBytes(bytes) +
               " of memory for its path, more than is free.") {}

PathMemory::~PathMemory() {
    if (data_ != nullptr) {
        internal::ReleasePathPages(data_, bytes_);
    }
}

PathMemory::PathMemory(PathMemory&& other) noexcept
    : policy_(other.policy_),
      data_(std::exchange(other.data_, nullptr)),
      bytes_(std::exchange(other.bytes_, 0)),
      held_(std::exchange(other.held_, 0)) {}

PathMemory& PathMemory::operator=(PathMemory&& other) noexcept {
    if (this != &other) {
        PathMemory gone(std::move(*this));
        policy_ = other.policy_;
        data_ = std::exchange(other.data_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
        held_ = std::exchange(other.held_, 0);
    }
    return *this;
}

void PathMemory::Reserve(std::size_t bytes) {
    if (bytes <= held_) {
        return;
    }
    // The policy is asked before the system: Linux would grant the mapping even when it cannot
    // back it, and end the program while the walk writes it; Windows would commit it from the
    // page file. The pages held stay, so only the difference is new; pages given back after a
    // smaller walk are new again.
    if (bytes <= bytes_) {
        const std::size_t held = internal::HeldPathBytes(bytes, bytes_);
        if (!policy_.Fits(bytes, held - held_) ||
            !internal::TakeBackPathPages(data_, held_, held)) {
            throw PathAllocationError(bytes);
        }
        held_ = held;
        return;
    }
    std::size_t rounded = 0;
    if (!internal::RoundPathBytes(bytes, rounded) ||
        !policy_.Fits(bytes, internal::NewBytesOfGrowth(held_, rounded))) {
        throw PathAllocationError(bytes);
    }
    void* grown = internal::GrowPathPages(data_, bytes_, held_, rounded);
    if (grown == nullptr) {
        throw PathAllocationError(bytes);
    }
    data_ = grown;
    bytes_ = rounded;
    held_ = rounded;
}

void PathMemory::GiveBackPast(std::size_t bytes) noexcept {
    if (bytes >= held_) {
        return;
    }
    const std::size_t kept = internal::HeldPathBytes(bytes, bytes_);
    if (kept < held_ && internal::GiveBackPathPages(data_, kept, held_)) {
        held_ = kept;
    }
}

}  // namespace walk
