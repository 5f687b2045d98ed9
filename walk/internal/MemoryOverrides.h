#pragma once

#include <cstddef>

#include "walk/AvailableMemory.h"

// Stand-ins for the machine's memory, for the engine's tests and the windows' tests: a path that
// is refused without exhausting the machine, a cgroup that does not exist. Each holds only while
// its guard lives, and puts back what was there before, so no test leaves one behind.
namespace walk::internal {

// While it lives, no path buffer grows beyond `bytes`: Reserve fails as if the memory were not
// there.
class PathMemoryLimit {
public:
    explicit PathMemoryLimit(std::size_t bytes);
    ~PathMemoryLimit();
    PathMemoryLimit(const PathMemoryLimit&) = delete;
    PathMemoryLimit& operator=(const PathMemoryLimit&) = delete;

private:
    std::size_t previous_;
};

// While it lives, the check of the available memory reads its files through `read` instead of
// the system's.
class SystemFilesReader {
public:
    explicit SystemFilesReader(FileReader read);
    ~SystemFilesReader();
    SystemFilesReader(const SystemFilesReader&) = delete;
    SystemFilesReader& operator=(const SystemFilesReader&) = delete;

private:
    FileReader previous_;
};

}  // namespace walk::internal
