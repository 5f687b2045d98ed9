#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <utility>

#include "walk/MemoryPolicy.h"

namespace walk {

// Thrown when a path cannot get the memory it needs. It is a bad_alloc, so callers that only know
// the standard library still see an allocation failure, and it says how much was asked for.
class PathAllocationError : public std::bad_alloc {
public:
    explicit PathAllocationError(std::size_t bytes);
    const char* what() const noexcept override { return message_.c_str(); }
    std::size_t bytes() const noexcept { return bytes_; }

private:
    std::size_t bytes_;
    std::string message_;
};

// The memory behind a path: whole pages straight from the system. Fresh pages are zero, growing
// keeps the contents without copying them (Linux moves the pages, not their bytes; Windows
// commits more of an address space reserved up front), and on Linux large buffers ask for huge
// pages, so that a path of hundreds of millions of points costs little more than writing it once.
// Its pages past a smaller walk can go back to the system while the buffer keeps its address and
// its size; it knows how much of itself it holds, so that taking them again is checked against its
// memory policy as any growth is.
class PathMemory {
public:
    PathMemory() = default;
    explicit PathMemory(MemoryPolicy policy) noexcept : policy_(std::move(policy)) {}
    ~PathMemory();
    // The buffer goes with the policy; the moved-from memory keeps a copy of the policy.
    PathMemory(PathMemory&& other) noexcept;
    PathMemory& operator=(PathMemory&& other) noexcept;
    PathMemory(const PathMemory&) = delete;
    PathMemory& operator=(const PathMemory&) = delete;

    // Stays valid until a Reserve beyond bytes(), a move or the end of the memory.
    void* data() const noexcept { return data_; }
    std::size_t bytes() const noexcept { return bytes_; }
    // The front of the buffer taken from the system and not given back: the first held() bytes
    // may be used; the rest read as zero once Reserve has taken them again.
    std::size_t held() const noexcept { return held_; }

    // What every later Reserve is checked against.
    const MemoryPolicy& policy() const noexcept { return policy_; }
    void SetPolicy(MemoryPolicy policy) noexcept { policy_ = std::move(policy); }

    // Makes at least `bytes` held, keeping the current contents; the new tail is zero. Within
    // bytes() the buffer stays where it is. When the policy does not let the memory be taken, or
    // the system does not give it, throws PathAllocationError and leaves the buffer exactly as it
    // was.
    void Reserve(std::size_t bytes);

    // Gives the whole pages past the first `bytes` back to the system, keeping the buffer's
    // address and size; held() tells how much stays. Where the system does not take them, they
    // stay held and as they were.
    void GiveBackPast(std::size_t bytes) noexcept;

private:
    MemoryPolicy policy_;
    void* data_ = nullptr;
    std::size_t bytes_ = 0;
    std::size_t held_ = 0;
};

}  // namespace walk
