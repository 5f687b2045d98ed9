#include "walk/internal/PageMove.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace walk::internal {
namespace {

using MoveForm = bool (*)(void*, std::size_t, void*);

struct Form {
    const char* name;
    MoveForm move;
};

// The plain form, which builds everywhere, and the one this system's paths use: Linux's moves
// the pages themselves.
const std::vector<Form>& Forms() {
    static const std::vector<Form> forms{{"copying", &MovePagesByCopying},
                                         {"this system's", &MovePages}};
    return forms;
}

void* Map(std::size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

// mincore fails with ENOMEM when the range includes an unmapped page, so only that error gives
// false; any other failure counts as mapped.
bool IsMapped(void* p, std::size_t bytes) {
    std::vector<unsigned char> resident(bytes / static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
    return mincore(p, bytes, resident.data()) == 0 || errno != ENOMEM;
}

// Whichever form a build takes, a grown path starts with what it held, the rest of the new
// mapping is still zero, and the old mapping is released.
TEST(PageMove, EveryFormCarriesTheContentsOverAndReleasesTheOldPages) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (const Form& form : Forms()) {
        const std::size_t oldBytes = 3 * page;
        const std::size_t newBytes = 5 * page;
        auto* from = static_cast<std::uint8_t*>(Map(oldBytes));
        auto* to = static_cast<std::uint8_t*>(Map(newBytes));
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        for (std::size_t i = 0; i < oldBytes; ++i) {
            // As 131 is odd, 256 neighbouring bytes all differ (7, 138, 13, ...), so contents
            // shifted by a few bytes would show.
            from[i] = static_cast<std::uint8_t>(i * 131 + 7);
        }

        ASSERT_TRUE(form.move(from, oldBytes, to)) << form.name;
        for (std::size_t i = 0; i < oldBytes; ++i) {
            ASSERT_EQ(to[i], static_cast<std::uint8_t>(i * 131 + 7)) << form.name << " byte " << i;
        }
        for (std::size_t i = oldBytes; i < newBytes; ++i) {
            ASSERT_EQ(to[i], 0) << form.name << " byte " << i;
        }
        EXPECT_FALSE(IsMapped(from, oldBytes)) << form.name;
        // Only the new mapping is unmapped here, because a successful move has already released
        // the old one.
        munmap(to, newBytes);
    }
}

}  // namespace
}  // namespace walk::internal
