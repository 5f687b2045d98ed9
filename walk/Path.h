#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "walk/MemoryPolicy.h"
#include "walk/PathMemory.h"

namespace walk {

// A run's points, kept from one run to the next. Like a vector it has a size and a larger
// capacity that only grows; unlike one it never copies its points when it grows and never writes
// zeros over memory that is already zero. A smaller size gives the memory past it back to the
// system and keeps the capacity, so that a later larger size grows in place again. Its memory
// policy decides whether a larger size may have the memory: the system's free memory unless it
// is given another. T's default value must be all-zero bits.
template <class T>
class Path {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    Path() = default;
    explicit Path(MemoryPolicy policy) noexcept : memory_(std::move(policy)) {}
    // The policy goes with the points. A moved-from path is empty, with no buffer, and can be sized
    // again under the policy it had.
    Path(Path&& other) noexcept
        : memory_(std::move(other.memory_)),
          size_(std::exchange(other.size_, 0)),
          written_(std::exchange(other.written_, 0)) {}
    Path& operator=(Path&& other) noexcept {
        if (this != &other) {
            memory_ = std::move(other.memory_);
            size_ = std::exchange(other.size_, 0);
            written_ = std::exchange(other.written_, 0);
        }
        return *this;
    }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    std::size_t capacity() const noexcept { return memory_.bytes() / sizeof(T); }

    T* data() noexcept { return static_cast<T*>(memory_.data()); }
    const T* data() const noexcept { return static_cast<const T*>(memory_.data()); }
    T& operator[](std::size_t i) noexcept { return data()[i]; }
    const T& operator[](std::size_t i) const noexcept { return data()[i]; }
    T* begin() noexcept { return data(); }
    T* end() noexcept { return data() + size_; }
    const T* begin() const noexcept { return data(); }
    const T* end() const noexcept { return data() + size_; }

    const MemoryPolicy& memoryPolicy() const noexcept { return memory_.policy(); }
    // Holds for every later resize; the points stay as they are.
    void SetMemoryPolicy(MemoryPolicy policy) noexcept { memory_.SetPolicy(std::move(policy)); }

    // Exactly `count` points: the first ones as they were, new ones default. When the policy
    // refuses the memory or the system cannot give it, throws PathAllocationError and the path is
    // exactly as it was. data() stays valid while `count` is within capacity().
    void resize(std::size_t count) {
        if (count > memory_.held() / sizeof(T)) {
            if (count > SIZE_MAX / sizeof(T)) {
                throw PathAllocationError(SIZE_MAX);
            }
            memory_.Reserve(count * sizeof(T));
        }
        if (count < size_) {
            memory_.GiveBackPast(count * sizeof(T));
            // Pages given back are zero when taken again; only the page the new end falls in
            // keeps dropped points.
            const std::size_t held = (memory_.held() + sizeof(T) - 1) / sizeof(T);
            if (held < written_) {
                written_ = held;
            }
        }
        if (count > size_ && size_ < written_) {
            // Points dropped by an earlier shrink still hold their values.
            const std::size_t stale = (count < written_ ? count : written_) - size_;
            std::memset(static_cast<void*>(data() + size_), 0, stale * sizeof(T));
        }
        size_ = count;
        if (count > written_) {
            written_ = count;
        }
    }

private:
    PathMemory memory_;
    std::size_t size_ = 0;
    std::size_t written_ = 0;  // points [written_, capacity) are zero, or given back
};

}  // namespace walk
