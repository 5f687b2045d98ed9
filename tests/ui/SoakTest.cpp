// A long, seeded sequence of what a person might do to both windows: type anything into every edit
// box, paste, step the spinners with arrows and page keys, switch modes, press every button, close
// and reopen the dialog, resize the windows. After every action nothing may have escaped, the
// dialog keeps its size, every applied value lies in its spinner's range, and every run of the
// Cartesian plane shows exactly the engine's path in the table and on the plot.
//
// RANDOMWALK_SOAK_SEED and RANDOMWALK_SOAK_ACTIONS choose the sequence and its length; a failure
// names the seed and the action, so it can be replayed.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>

#include "ExpectedPlot.h"
#include "ProgramFixture.h"
#include "support/ExceptionBoxWatcher.h"
#include "support/PlentyOfMemory.h"
#include "toolkit/RadioButton.h"

namespace ui::test {
namespace {

// One dialog edit box with the inclusive range its applied value must lie in. `applied` is a plain
// function pointer, so the lambdas in the table below cannot capture anything; it returns double
// so that settings of different number types can be compared in one way.
struct SpinnerField {
    const char* edit;
    int min;
    int max;
    double (*applied)(const walk::WalkSettings&);
};

// These ranges are written out here instead of being read from the controls, so a changed spinner
// range has to be changed here as well.
const SpinnerField kSpinners[] = {
    {"BaseStepsEdit", 10, 10000, [](const walk::WalkSettings& s) { return double(s.BaseSteps); }},
    {"NFactorEdit", 1, 10000, [](const walk::WalkSettings& s) { return double(s.NFactor); }},
    {"StepSizeEdit", 1, 100, [](const walk::WalkSettings& s) { return double(s.StepSize); }},
    {"XMinEdit", -10000, 0, [](const walk::WalkSettings& s) { return double(s.XMin); }},
    {"YMinEdit", -10000, 0, [](const walk::WalkSettings& s) { return double(s.YMin); }},
    {"ZMinEdit", -10000, 0, [](const walk::WalkSettings& s) { return double(s.ZMin); }},
    {"XMaxEdit", 0, 10000, [](const walk::WalkSettings& s) { return double(s.XMax); }},
    {"YMaxEdit", 0, 10000, [](const walk::WalkSettings& s) { return double(s.YMax); }},
    {"ZMaxEdit", 0, 10000, [](const walk::WalkSettings& s) { return double(s.ZMax); }},
    {"XStartEdit", -5000, 5000, [](const walk::WalkSettings& s) { return double(s.XStart); }},
    {"YStartEdit", -5000, 5000, [](const walk::WalkSettings& s) { return double(s.YStart); }},
    {"ZStartEdit", -5000, 5000, [](const walk::WalkSettings& s) { return double(s.ZStart); }},
};

const char* const kRadioButtons[] = {"CartesianRadioButton", "PolarRadioButton", "D1RadioButton",
                                     "D2RadioButton", "D3RadioButton"};

// Typed key by key, so plain ASCII; pasting brings in the rest.
const char* const kTyped[] = {
    "0",    "1",   "9",  "10",  "50",    "100",  "500", "1000",  "5000",   "-",
    "+",    ",",   ".",  " ",   "abc",   "e",    "x",   "1,000", "10,000", "99999999999999999999",
    "0x1F", "1e3", "-0", "007", "10000", "3000", "9999"};
// Decoded as UTF-8, unlike the typed pieces: a minus sign, a no-break space, Arabic-Indic digits
// and a narrow no-break space used as a separator, besides a tab and a line break.
const char* const kPasted[] = {
    "\u2212"
    "5",
    "\t12",
    "12\n",
    "\u00a0"
    "40",
    "\u0661\u0662",
    "1\u202f000",
    ""};

// Walks longer than this cannot get their memory: they take the allocation failure path, which
// must leave everything as it was, and the soak stays quick.
constexpr std::size_t kPathMemoryLimit = std::size_t{64} << 20;
// The one kind of message the soak tolerates, matched by its beginning because the rest may vary.
const QString kOutOfMemory = QStringLiteral("The walk needs ");

// An unset or empty variable gives the fallback. The text is read as decimal, and text that does
// not start with a number reads as 0.
long EnvironmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

class Soak : public ProgramTest {
protected:
    // The base creates the windows, so it must run first; the clock and memory policy it installs
    // are then replaced.
    void SetUp() override {
        ProgramTest::SetUp();
        // Each reading is one second later than the last, where the base's clock stands still, so
        // successive runs do not see the same time.
        MainForm->Walker.Clock = [this] { return std::time_t{++tick_}; };
        MainForm->Walker.SetMemoryPolicy(
            walk::testing::PlentyOfMemory().WithPathLimit(kPathMemoryLimit));
    }

    // Joins zero to four pieces, so mixtures such as "1e3" followed by "-" arise as "1e3-". No
    // pieces gives an empty text, which Type enters by deleting the selection.
    QString RandomText() {
        QString text;
        const int pieces = Pick(0, 4);
        for (int i = 0; i < pieces; ++i) {
            text += QString::fromLatin1(kTyped[Pick(0, std::size(kTyped) - 1)]);
        }
        return text;
    }
    QString RandomPaste() {
        return RandomText() + QString::fromUtf8(kPasted[Pick(0, std::size(kPasted) - 1)]);
    }

    // Both ends are included, hence the `std::size(...) - 1` in the callers. Every call advances
    // the one generator, so adding, removing or moving a draw changes all later actions of a given
    // seed.
    int Pick(int low, std::size_t high) {
        return std::uniform_int_distribution<int>(low, int(high))(random_);
    }

    void RunAndCheck();
    void CheckAppliedRanges() const;

    std::mt19937 random_{static_cast<std::mt19937::result_type>(
        EnvironmentNumber("RANDOMWALK_SOAK_SEED", 20261216))};
    std::time_t tick_ = 1'700'000'000;
    // Messages are not cleared between actions, so a run is judged by how far their number grew.
    tk::test::ExceptionBoxWatcher watcher_;
    // Every press of the run button made by RunAndCheck counts in `runs_`; it then counts as a
    // walk, as a refusal, or as neither when the mode is not the Cartesian plane.
    int runs_ = 0;
    int walks_ = 0;
    int refusals_ = 0;
};

// Looks at the walker's settings and not at the boxes, so text typed but not yet applied does not
// matter. A failed ASSERT leaves only this function, which is why callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
void Soak::CheckAppliedRanges() const {
    const walk::WalkSettings& settings = MainForm->Walker.Settings;
    for (const SpinnerField& field : kSpinners) {
        const double value = field.applied(settings);
        ASSERT_GE(value, field.min) << field.edit;
        ASSERT_LE(value, field.max) << field.edit;
    }
    // The largest product, 10000 * 10000 = 100,000,000, fits easily in 32 bits.
    ASSERT_EQ(settings.NSteps, std::uint32_t(settings.BaseSteps) * std::uint32_t(settings.NFactor));
    ASSERT_EQ(int(settings.IsCartesian) + int(settings.IsPolar), 1);
    ASSERT_EQ(int(settings.Is1D) + int(settings.Is2D) + int(settings.Is3D), 1);
}

// Takes a snapshot of plot, path and table, presses the button, then compares according to the
// mode now applied and whether a message appeared.
void Soak::RunAndCheck() {
    // Updates still pending from earlier actions must land before the snapshot, or they would look
    // like effects of this run.
    LetEventsRun();
    const QImage before =
        MainForm->Image->Bitmap().isNull() ? QImage() : MainForm->Image->Bitmap().copy();
    const QSize area(MainForm->Image->Width(), MainForm->Image->Height());
    const std::vector<walk::T2DP> pathBefore(MainForm->Walker.Path2D.begin(),
                                             MainForm->Walker.Path2D.end());
    const QString row1Before = MainForm->SG->Cells(2, 1);
    const qsizetype messagesBefore = watcher_.Messages().size();

    Click(MainForm, "RunButton");
    LetEventsRun();
    ++runs_;
    ASSERT_NO_FATAL_FAILURE(CheckAppliedRanges());
    const walk::WalkSettings& settings = MainForm->Walker.Settings;
    const walk::Path<walk::T2DP>& path = MainForm->Walker.Path2D;

    // In every other mode the button must change nothing: no message, the same bitmap or still
    // none, the same table cell and a path of the same length.
    if (!(settings.IsCartesian && settings.Is2D)) {
        ASSERT_EQ(watcher_.Messages().size(), messagesBefore);
        ASSERT_TRUE(before.isNull() ? MainForm->Image->Bitmap().isNull()
                                    : MainForm->Image->Bitmap() == before);
        ASSERT_EQ(MainForm->SG->Cells(2, 1), row1Before);
        ASSERT_EQ(path.size(), pathBefore.size());
        return;
    }
    if (watcher_.Messages().size() != messagesBefore) {
        // The walk was refused its memory: one message, and the path exactly as it was.
        ++refusals_;
        ASSERT_EQ(watcher_.Messages().size(), messagesBefore + 1);
        ASSERT_TRUE(watcher_.Messages().back().startsWith(kOutOfMemory))
            << watcher_.Messages().back().toStdString();
        // A refusal is accepted only for a path that really exceeds the limit of 67,108,864 bytes.
        // The largest walk, 100,000,000 points, does so at any point size.
        ASSERT_GT(std::size_t{settings.NSteps} * sizeof(walk::T2DP), kPathMemoryLimit);
        ASSERT_EQ(path.size(), pathBefore.size());
        // This form of std::equal reads as many points from `path` as `pathBefore` holds, so the
        // sizes are compared first.
        ASSERT_TRUE(
            std::equal(pathBefore.begin(), pathBefore.end(), path.begin(),
                       [](const auto& a, const auto& b) { return a.x == b.x && a.y == b.y; }));
        ASSERT_EQ(MainForm->SG->Cells(0, 0), QStringLiteral("Step"));
        return;
    }
    ++walks_;
    ASSERT_EQ(path.size(), settings.NSteps);
    // Row 0 holds the titles, so the path's point 0 is not in the table and point n stands in row
    // n. A walk of 10 points fills rows 1 to 9 if the table is tall enough.
    const std::size_t rows = std::min<std::size_t>(settings.NSteps, kTableRows);
    for (std::size_t row = 1; row < rows; ++row) {
        const int r = static_cast<int>(row);
        ASSERT_EQ(MainForm->SG->Cells(0, r), QString::number(r));
        // The table shows coordinates cut towards zero, so -2.7 is expected as "-2".
        ASSERT_EQ(MainForm->SG->Cells(2, r), QString::number(static_cast<int>(path[row].x)))
            << "row " << row;
        ASSERT_EQ(MainForm->SG->Cells(3, r), QString::number(static_cast<int>(path[row].y)))
            << "row " << row;
    }
    // A walk is drawn over what the bitmap already held, so the expected picture starts from the
    // earlier one, and from white only on the first walk.
    const QImage start = before.isNull() ? WhiteImage(area) : before;
    ASSERT_TRUE(SamePixels(MainForm->Image->Bitmap(), ExpectedPlot(start, area, path)));
}

TEST_F(Soak, BadInputAndLongUseNeverBreakTheProgram) {
#if defined(__SANITIZE_ADDRESS__)
    const long defaultActions = 600;
#else
    const long defaultActions = 3000;
#endif
    const long actions = EnvironmentNumber("RANDOMWALK_SOAK_ACTIONS", defaultActions);
    const long seed = EnvironmentNumber("RANDOMWALK_SOAK_SEED", 20261216);
    for (long step = 0; step < actions; ++step) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", action " + std::to_string(step));
        // The thresholds below are cumulative, so the gap between two of them is the action's
        // share in percent: 34 to 48 gives the arrow keys 14.
        const int roll = Pick(0, 99);
        const SpinnerField& spinner = kSpinners[Pick(0, std::size(kSpinners) - 1)];
        if (roll < 30) {
            Type(spinner.edit, RandomText());
        } else if (roll < 34) {
            QApplication::clipboard()->setText(RandomPaste());
            auto* edit = Find<tk::Edit>(ConfigForm, spinner.edit);
            // Selecting everything first makes the paste replace the box's text instead of adding
            // to it.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (roll < 48) {
            QTest::keyClick(Find<tk::Edit>(ConfigForm, spinner.edit),
                            Pick(0, 1) ? Qt::Key_Up : Qt::Key_Down);
        } else if (roll < 52) {
            QTest::keyClick(Find<tk::Edit>(ConfigForm, spinner.edit),
                            Pick(0, 1) ? Qt::Key_PageUp : Qt::Key_PageDown);
        } else if (roll < 60) {
            // Back to the Cartesian plane more often than away from it, so that most runs walk.
            const int choice = Pick(0, 9);
            // Four in ten pick each of the two favoured buttons, and the remaining two in ten pick
            // evenly among all five, so Cartesian comes to 44% and polar to 4%.
            const char* radio = choice < 4   ? "CartesianRadioButton"
                                : choice < 8 ? "D2RadioButton"
                                             : kRadioButtons[Pick(0, 4)];
            QTest::mouseClick(Find<tk::RadioButton>(ConfigForm, radio), Qt::LeftButton);
        } else if (roll < 66) {
            Click(ConfigForm, "SetButton");
            ASSERT_NO_FATAL_FAILURE(CheckAppliedRanges());
        } else if (roll < 72) {
            Click(MainForm, "ConfigButton");
            ASSERT_TRUE(ConfigForm->isVisible());
        } else if (roll < 84) {
            ASSERT_NO_FATAL_FAILURE(RunAndCheck());
        } else if (roll < 88) {
            // Nothing is checked here for these buttons; the message check after every action
            // covers them.
            Click(MainForm, Pick(0, 1) ? "OpenButton" : "SaveButton");
        } else if (roll < 92) {
            ConfigForm->close();
            ASSERT_FALSE(ConfigForm->isVisible());
        } else if (roll < 96) {
            MainForm->resize(Pick(300, 1400), Pick(200, 900));
        } else {
            // The dialog must not keep this size; the check at the end of the loop expects its
            // fixed one.
            ConfigForm->resize(Pick(100, 900), Pick(100, 900));
        }
        LetEventsRun();
        // Goes over every message so far, so any other kind fails the test at the action that
        // raised it.
        for (const QString& message : watcher_.Messages()) {
            ASSERT_TRUE(message.startsWith(kOutOfMemory)) << message.toStdString();
        }
        if (ConfigForm->isVisible()) {
            ASSERT_EQ(ConfigForm->Width(), 460);
            ASSERT_EQ(ConfigForm->Height(), 392);
        }
    }
    RecordProperty("runs", runs_);
    RecordProperty("walks", walks_);
    RecordProperty("refusals", refusals_);
    std::printf("soak: seed %ld, %ld actions, %d runs, %d walks checked, %d refused their memory\n",
                seed, actions, runs_, walks_, refusals_);
}

}  // namespace
}  // namespace ui::test
