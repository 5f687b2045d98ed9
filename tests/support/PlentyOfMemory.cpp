// Linked into every test program whose tests grow a walk's path. The program checks the machine's
// free memory before a path grows and refuses the walk when too little is left, so on a busy
// machine, or one with little memory, any test that runs a walk would see it refused. For the
// whole run these programs see a machine with memory to spare and no control group limit
// instead; a test about a refused walk sets its own limit or its own files, which hold over this
// one while they live.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "walk/internal/MemoryOverrides.h"

namespace {

class PlentyOfMemory : public ::testing::Environment {
public:
    void SetUp() override {
        files_.emplace([](const std::string& path) -> std::optional<std::string> {
            if (path == "/proc/meminfo") {
                return "MemTotal:       67108864 kB\nMemFree:        67108864 kB\n"
                       "MemAvailable:   67108864 kB\n";
            }
            // Neither /proc/self/cgroup nor any group's files: the process is in no group with
            // a limit.
            return std::nullopt;
        });
    }

    void TearDown() override { files_.reset(); }

private:
    std::optional<walk::internal::SystemFilesReader> files_;
};

// GoogleTest takes environments added before main, and owns them.
[[maybe_unused]] ::testing::Environment* const kPlentyOfMemory =
    ::testing::AddGlobalTestEnvironment(new PlentyOfMemory);

}  // namespace
