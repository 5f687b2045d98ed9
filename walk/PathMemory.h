#pragma once

#include <cstddef>
#include <new>
#include <string>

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
class PathMemory {
public:
    PathMemory() = default;
    ~PathMemory();
    PathMemory(PathMemory&& other) noexcept;
    PathMemory& operator=(PathMemory&& other) noexcept;
    PathMemory(const PathMemory&) = delete;
    PathMemory& operator=(const PathMemory&) = delete;

    void* data() const noexcept { return data_; }
    std::size_t bytes() const noexcept { return bytes_; }

    // Makes room for at least `bytes`, keeping the current contents; the new tail is zero. On
    // failure throws PathAllocationError and leaves the buffer exactly as it was.
    void Reserve(std::size_t bytes);

private:
    void* data_ = nullptr;
    std::size_t bytes_ = 0;
};

}  // namespace walk
