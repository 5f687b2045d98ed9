// An afternoon of use in one process: a thousand runs of alternating sizes, up to 10,000,000
// points. Memory must follow each run's path, within a few MB, with no growth from run to run, and
// peak at the largest path plus a few MB; the last run must show exactly its path. Part of the long
// soak (scripts/soak), not the test command.
#include <fstream>
#include <string>

#include "ExpectedPlot.h"
#include "ProgramFixture.h"

namespace ui::test {
namespace {

// Resident and peak resident memory of this process, in bytes.
std::size_t StatusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::stoull(line.substr(key.size() + 1)) * 1024;
        }
    }
    return 0;
}

TEST_F(ProgramTest, DISABLED_AThousandRunsKeepMemoryFlat) {
    struct Size {
        const char* base;
        const char* factor;
    };
    // 10,000,000, 50,000, 1,000,000, 10, 2,500,000 and 200,000 points.
    const Size sizes[] = {{"10000", "1000"}, {"1000", "50"},  {"1000", "1000"},
                          {"10", "1"},       {"5000", "500"}, {"2000", "100"}};
    constexpr std::size_t kLargestPath = 10'000'000 * sizeof(walk::T2DP);
    constexpr std::size_t kAllowance = std::size_t{12} << 20;  // bitmap, grid, generator tables

    // Memory follows the size of the walk: a path gives back its pages past a smaller walk. So
    // each size is held to what it took in the first round, where every cache has been filled
    // by the largest walk before it.
    const std::size_t before = StatusBytes("VmRSS");
    std::size_t firstRound[std::size(sizes)] = {};
    std::size_t grewMost = 0;
    for (int run = 0; run < 1000; ++run) {
        const std::size_t which = static_cast<std::size_t>(run) % std::size(sizes);
        const Size& size = sizes[which];
        Type("BaseStepsEdit", QString::fromLatin1(size.base));
        Type("NFactorEdit", QString::fromLatin1(size.factor));
        MainForm->Walker.Clock = [run] { return std::time_t{1'000'000 + run}; };
        Click(MainForm, "RunButton");
        LetEventsRun();
        const std::size_t resident = StatusBytes("VmRSS");
        if (run < static_cast<int>(std::size(sizes))) {
            firstRound[which] = resident;
        } else if (resident > firstRound[which]) {
            grewMost = std::max(grewMost, resident - firstRound[which]);
        }
    }
    const std::size_t peak = StatusBytes("VmHWM");
    std::printf(
        "long use: resident %.1f MB before, %.1f MB after the first 10,000,000-point walk and "
        "%.1f MB after the 10-point walk of that first round; at most %.1f MB more than the "
        "first round for the same size; peak %.1f MB\n",
        double(before) / 1e6, double(firstRound[0]) / 1e6, double(firstRound[3]) / 1e6,
        double(grewMost) / 1e6, double(peak) / 1e6);
    EXPECT_LE(grewMost, std::size_t{2} << 20) << "memory grew from run to run";
    // A walk of 10 points holds no more than the program did before its first walk, and the
    // pages a walk needs that the previous one had not.
    EXPECT_LE(firstRound[3], before + kAllowance) << "a small walk kept a larger one's path";
    EXPECT_LE(peak, before + kLargestPath + kAllowance);

    // One more run of the largest size shows exactly its path, over what the runs before it drew.
    Type("BaseStepsEdit", QStringLiteral("10000"));
    Type("NFactorEdit", QStringLiteral("1000"));
    const QImage start = MainForm->Image->Bitmap().copy();
    const QSize area(MainForm->Image->Width(), MainForm->Image->Height());
    Click(MainForm, "RunButton");
    const walk::Path<walk::T2DP>& path = MainForm->Walker.Path2D;
    ASSERT_EQ(path.size(), 10'000'000u);
    EXPECT_TRUE(SamePixels(MainForm->Image->Bitmap(), ExpectedPlot(start, area, path)));
    for (int row = 1; row <= kLastRow; ++row) {
        ASSERT_EQ(MainForm->SG->Cells(2, row),
                  QString::number(static_cast<int>(path[std::size_t(row)].x)));
        ASSERT_EQ(MainForm->SG->Cells(3, row),
                  QString::number(static_cast<int>(path[std::size_t(row)].y)));
    }
}

}  // namespace
}  // namespace ui::test
