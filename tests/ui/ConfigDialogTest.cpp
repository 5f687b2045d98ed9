/*
 * Drives the configuration dialog with synthetic mouse and key input and checks what it shows and
 * what it hands to the walker. A typical test opens the dialog with the main form's button, which
 * also computes the total, then types, clicks arrows or presses keys. Results are read from the
 * text of the edit boxes and from the walker's settings, which take the boxes' positions when
 * "Set" or a run is triggered. Steps within a test build on the dialog state left by earlier ones,
 * so their order matters. The table-driven tests pair a struct of inputs and expected results with
 * a fixture that runs once per row. The later tests cover the window itself: its fixed size, its
 * layout and closing it.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QResizeEvent>
#include <QWindow>

#include "ExpectedPlot.h"
#include "ProgramFixture.h"
#include "toolkit/CheckBox.h"
#include "toolkit/RadioButton.h"
#include "toolkit/UpDown.h"

namespace ui::test {
namespace {

// Looks the box up afresh on each call, so no test has to hold a pointer. TextOf dereferences the
// result unchecked, so the names given to it must exist in the dialog.
tk::Edit* EditBox(const char* name) {
    return ProgramTest::Find<tk::Edit>(ConfigForm, name);
}

QString TextOf(const char* name) {
    return EditBox(name)->text();
}

TEST_F(ProgramTest, TheDialogOpensWithItsInitialValues) {
    // Opening the dialog is what fills "Total": 1000 base steps times a factor of 50 gives the
    // 50000 expected below.
    Click(MainForm, "ConfigButton");
    ASSERT_TRUE(ConfigForm->isVisible());
    const std::pair<const char*, const char*> texts[] = {
        {"BaseStepsEdit", "1000"}, {"NFactorEdit", "50"}, {"StepSizeEdit", "2"},
        {"XMinEdit", "-500"},      {"YMinEdit", "-500"},  {"ZMinEdit", "-500"},
        {"XMaxEdit", "500"},       {"YMaxEdit", "500"},   {"ZMaxEdit", "500"},
        {"XStartEdit", "0"},       {"YStartEdit", "0"},   {"ZStartEdit", "0"},
        {"NStepsEdit", "50000"},
    };
    for (const auto& [name, text] : texts) {
        EXPECT_EQ(TextOf(name), QString::fromLatin1(text)) << name;
    }
    // The total is derived from two other boxes, so it must not accept input of its own.
    EXPECT_FALSE(EditBox("NStepsEdit")->isEnabled());
    EXPECT_TRUE(Find<tk::RadioButton>(ConfigForm, "CartesianRadioButton")->Checked());
    EXPECT_TRUE(Find<tk::RadioButton>(ConfigForm, "D2RadioButton")->Checked());
    EXPECT_FALSE(Find<tk::CheckBox>(ConfigForm, "CheckBox1")->Checked());
    EXPECT_EQ(ConfigForm->windowTitle(), QStringLiteral("Configuration"));
}

TEST_F(ProgramTest, TotalIsEmptyUntilConfigIsFirstPressed) {
    // Reads the box without opening the dialog, so the form and its controls must already exist
    // while it is hidden. An empty and a null QString compare equal, so either would pass.
    EXPECT_EQ(TextOf("NStepsEdit"), QString());
}

// The middle of a spinner's upper or lower arrow.
QPoint ArrowPoint(const tk::UpDown* spinner, int direction) {
    // Widget coordinates. With a height of 24 the upper arrow is hit at y = 6 and the lower at y =
    // 18; a direction of zero or less means the lower one.
    return {spinner->width() / 2,
            direction > 0 ? spinner->height() / 4 : spinner->height() * 3 / 4};
}

// A spinner's text as it shows a position it has stepped to: en_US grouping ("1,010").
QString Grouped(int position) {
    // The locale is named outright so that the expected text does not depend on the machine's
    // settings. Numbers below 1,000 get no separator and so equal their plain form.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(position);
}

// One arrow scenario. The box texts use grouped digits once a step has rewritten them ("1,010"),
// while the totals are plain digits ("50500").
struct TotalCase {
    const char* name;
    const char* upDown;
    const char* edit;
    const char* afterUp;    // the box after a click on the upper arrow
    const char* totalUp;    // "Total" once the button is released
    const char* afterDown;  // then after a click on the lower arrow, twice
    // Read after the second of the two clicks on the lower arrow has been released.
    const char* totalDown;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const TotalCase& c, std::ostream* out) {
    *out << c.name;
}

// ProgramTest already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in a second copy of that base.
class ReleasingAnArrowTest : public ProgramTest, public ::testing::WithParamInterface<TotalCase> {};

// The arrow steps as it is pressed; "Total" follows only when the button comes up over the
// spinner.
TEST_P(ReleasingAnArrowTest, StepsTheCountAndRefreshesTotal) {
    const TotalCase& c = GetParam();
    Click(MainForm, "ConfigButton");
    // Fixes the starting total, without which the "still held" check below would prove nothing.
    ASSERT_EQ(TextOf("NStepsEdit"), QStringLiteral("50000"));
    auto* spinner = Find<tk::UpDown>(ConfigForm, c.upDown);
    ASSERT_NE(spinner, nullptr);

    // Press and release are sent separately so that the state between them can be checked: the
    // count has moved, the total has not.
    QTest::mousePress(spinner, Qt::LeftButton, {}, ArrowPoint(spinner, 1));
    EXPECT_EQ(TextOf(c.edit), QString::fromLatin1(c.afterUp));
    EXPECT_EQ(TextOf("NStepsEdit"), QStringLiteral("50000")) << "still held";
    QTest::mouseRelease(spinner, Qt::LeftButton, {}, ArrowPoint(spinner, 1));
    EXPECT_EQ(TextOf("NStepsEdit"), QString::fromLatin1(c.totalUp));

    // The first click undoes the step up and the second goes one step below the start: 1010, 1000,
    // 990 for the base steps.
    for (int click = 0; click < 2; ++click) {
        QTest::mousePress(spinner, Qt::LeftButton, {}, ArrowPoint(spinner, -1));
        QTest::mouseRelease(spinner, Qt::LeftButton, {}, ArrowPoint(spinner, -1));
    }
    EXPECT_EQ(TextOf(c.edit), QString::fromLatin1(c.afterDown));
    EXPECT_EQ(TextOf("NStepsEdit"), QString::fromLatin1(c.totalDown));
}

// Each row changes one operand of the total and leaves the other at its initial value: 1010 * 50 =
// 50500 and 990 * 50 = 49500, then 1000 * 60 = 60000 and 1000 * 40 = 40000. The last argument
// turns the row's name into the test's suffix, so names must be unique and limited to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(ConfigDialog, ReleasingAnArrowTest,
                         ::testing::Values(TotalCase{"Steps", "BaseStepsUpDown", "BaseStepsEdit",
                                                     "1,010", "50500", "990", "49500"},
                                           TotalCase{"Factor", "NFactorUpDown", "NFactorEdit", "60",
                                                     "60000", "40", "40000"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ProgramTest, ATypedFactorWaitsForTotalButTheNextRunUsesIt) {
    Click(MainForm, "ConfigButton");
    Type("NFactorEdit", QStringLiteral("20"));
    // Typing alone does not recompute the total, which still shows 1000 * 50.
    EXPECT_EQ(TextOf("NStepsEdit"), QStringLiteral("50000"));

    Click(MainForm, "RunButton");
    // The run reads the typed factor without "Set" having been pressed: 1000 * 20 points.
    EXPECT_EQ(MainForm->Walker.Path2D.size(), 20000u);
    // The table may hold fewer rows than the path has points, so the last row to check is the
    // smaller of the table's last row and the last index, 19999. Column 0 of a row holds its own
    // index.
    const int lastListed = std::min(kLastRow, 20000 - 1);
    EXPECT_EQ(MainForm->SG->Cells(0, lastListed), QString::number(lastListed));

    // Config again keeps the dialog open and refreshes the total.
    Click(MainForm, "ConfigButton");
    EXPECT_TRUE(ConfigForm->isVisible());
    EXPECT_EQ(TextOf("NStepsEdit"), QStringLiteral("20000"));
}

// One typed text and the setting it should lead to. Exactly one of the two member pointers is set
// in a row, because some settings are floats and others integers; `expected` is the typed number
// when it is accepted and the initial value when it is not.
struct TypedCase {
    const char* name;
    const char* edit;
    const char* text;
    float walk::WalkSettings::*floatField;
    std::int32_t walk::WalkSettings::*intField;
    double expected;
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

class TypedTextTest : public ProgramTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedTextTest, BecomesThePositionOnlyWhenAWholeNumberInRange) {
    const TypedCase& c = GetParam();
    Click(MainForm, "ConfigButton");
    Type(c.edit, QString::fromUtf8(c.text));
    Click(ConfigForm, "SetButton");
    const walk::WalkSettings& settings = MainForm->Walker.Settings;
    // A null floatField selects intField, which is then dereferenced unchecked, so a row must set
    // one of them. Both kinds widen to double without loss, which makes the exact comparison below
    // sound.
    const double applied =
        c.floatField ? double{settings.*c.floatField} : double(settings.*c.intField);
    EXPECT_EQ(applied, c.expected);
    // The product must hold whether the text was taken or refused: 2500 * 50 = 125000 in the first
    // row, 1000 * 50 in the refused ones. Its largest value, 10000 * 10000, still fits in 32 bits.
    EXPECT_EQ(settings.NSteps, static_cast<std::uint32_t>(settings.BaseSteps * settings.NFactor));
}

using S = walk::WalkSettings;
// Refused texts leave the initial value standing instead of being clamped or cut short: 10001
// gives 1000, not 10000, and "12x" gives 50, not 12. The twenty-digit number does not fit even in
// 64 bits, so it covers overflow while parsing. Group separators and surrounding spaces are
// accepted. XMin ends at 0, which is why 1 is refused there.
INSTANTIATE_TEST_SUITE_P(
    ConfigDialog, TypedTextTest,
    ::testing::Values(
        TypedCase{"CountInRange", "BaseStepsEdit", "2500", nullptr, &S::BaseSteps, 2500},
        TypedCase{"CountAboveItsRange", "BaseStepsEdit", "10001", nullptr, &S::BaseSteps, 1000},
        TypedCase{"CountBelowItsRange", "BaseStepsEdit", "9", nullptr, &S::BaseSteps, 1000},
        TypedCase{"HugeNumber", "BaseStepsEdit", "99999999999999999999", nullptr, &S::BaseSteps,
                  1000},
        TypedCase{"Letters", "NFactorEdit", "abc", nullptr, &S::NFactor, 50},
        TypedCase{"Empty", "NFactorEdit", "", nullptr, &S::NFactor, 50},
        TypedCase{"NumberThenLetters", "NFactorEdit", "12x", nullptr, &S::NFactor, 50},
        TypedCase{"Fraction", "StepSizeEdit", "2.5", nullptr, &S::StepSize, 2},
        TypedCase{"GroupedThousands", "NFactorEdit", "1,000", nullptr, &S::NFactor, 1000},
        TypedCase{"SurroundingSpaces", "StepSizeEdit", " 7 ", nullptr, &S::StepSize, 7},
        TypedCase{"StartAtItsLowerEnd", "YStartEdit", "-5000", &S::YStart, nullptr, -5000},
        TypedCase{"StartPastItsLowerEnd", "XStartEdit", "-5001", &S::XStart, nullptr, 0},
        TypedCase{"RangeBoundInRange", "ZMaxEdit", "10000", &S::ZMax, nullptr, 10000},
        TypedCase{"PositiveLowerBound", "XMinEdit", "1", &S::XMin, nullptr, -500}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ProgramTest, SetAppliesTheValuesAndChangesNothingVisible) {
    Click(MainForm, "RunButton");
    // Lets pending events finish before the snapshots, so that a late repaint is not mistaken for
    // an effect of "Set".
    LetEventsRun();
    // A deep copy, so that later drawing into the form's bitmap cannot alter the reference
    // picture.
    const QImage plot = MainForm->Image->Bitmap().copy();
    const QString row1 = MainForm->SG->Cells(2, 1);

    Click(MainForm, "ConfigButton");
    Type("StepSizeEdit", QStringLiteral("9"));
    QTest::mouseClick(Find<tk::RadioButton>(ConfigForm, "PolarRadioButton"), Qt::LeftButton);
    Click(ConfigForm, "SetButton");
    LetEventsRun();

    // The new settings are in place, yet the picture, the table row and the path checked below
    // still belong to the earlier run; "Set" does not start another.
    EXPECT_EQ(MainForm->Walker.Settings.StepSize, 9);
    EXPECT_TRUE(MainForm->Walker.Settings.IsPolar);
    EXPECT_FALSE(MainForm->Walker.Settings.IsCartesian);
    EXPECT_TRUE(MainForm->Image->Bitmap() == plot);
    EXPECT_EQ(MainForm->SG->Cells(2, 1), row1);
    // The first run used the initial 1000 * 50 steps.
    EXPECT_EQ(MainForm->Walker.Path2D.size(), 50000u);
}

TEST_F(ProgramTest, ArrowKeysStepTheFocusedSpinnerWithoutWrapping) {
    Click(MainForm, "ConfigButton");
    // The rows run in order in one dialog, so the last row for a box decides what "Set" applies at
    // the end. From 9800 a step of 500 would reach 10300 and is cut to 10000, shown as "10,000"
    // because the step rewrote the text. Starting at 10000 nothing moves, so the text stays as
    // typed, without a separator.
    const struct {
        const char* edit;
        Qt::Key key;
        const char* before;
        const char* after;
    } cases[] = {
        {"StepSizeEdit", Qt::Key_Up, "2", "3"},     {"StepSizeEdit", Qt::Key_Down, "1", "1"},
        {"YStartEdit", Qt::Key_Up, "0", "1"},       {"XMaxEdit", Qt::Key_Up, "9800", "10,000"},
        {"XMaxEdit", Qt::Key_Up, "10000", "10000"}, {"XMinEdit", Qt::Key_Down, "-10000", "-10000"},
    };
    for (const auto& c : cases) {
        Type(c.edit, QString::fromLatin1(c.before));
        QTest::keyClick(EditBox(c.edit), c.key);
        EXPECT_EQ(TextOf(c.edit), QString::fromLatin1(c.after)) << c.edit << " from " << c.before;
    }
    Click(ConfigForm, "SetButton");
    EXPECT_EQ(MainForm->Walker.Settings.StepSize, 1);
    EXPECT_EQ(MainForm->Walker.Settings.YStart, 1);
    EXPECT_EQ(MainForm->Walker.Settings.XMax, 10000);
    EXPECT_EQ(MainForm->Walker.Settings.XMin, -10000);
}

// Where "Set", and every run, put a spinner's position.
using AppliedField = double (*)(const walk::WalkSettings&);

// The dialog's expected limits and step for one spinner. The test steps once to either side of
// `initial` and expects full steps, so both neighbours must lie within min and max; for RangeXMin
// the upper one, -500 + 500, is exactly the maximum.
struct SpinnerCase {
    const char* name;
    const char* edit;
    const char* upDown;
    int min;
    int max;
    int increment;
    int initial;
    // A function instead of a member pointer, so that float and integer settings share one type.
    // The rows pass lambdas without captures, which convert to it.
    AppliedField applied;
};

void PrintTo(const SpinnerCase& c, std::ostream* out) {
    *out << c.name;
}

class EverySpinnerTest : public ProgramTest, public ::testing::WithParamInterface<SpinnerCase> {
protected:
    // What the next run takes from the spinner.
    static double Applied() {
        // The settings change only when applied, so "Set" has to be pressed before reading them.
        // Calling this therefore also commits what is in the boxes.
        Click(ConfigForm, "SetButton");
        return GetParam().applied(MainForm->Walker.Settings);
    }

    static void ClickArrow(tk::UpDown* spinner, int direction) {
        QTest::mouseClick(spinner, Qt::LeftButton, {}, ArrowPoint(spinner, direction));
    }

    // Presses `key` in the box until its number stops changing, as a person holds an arrow key
    // down: how many presses moved it, or -1 if it was still moving after `limit`.
    static int PressUntilItStops(tk::Edit* edit, Qt::Key key, int limit) {
        // The press that changes nothing is not counted, hence limit + 1 rounds to allow for
        // `limit` moves. The limit keeps a spinner that wraps round from looping forever.
        for (int presses = 0; presses <= limit; ++presses) {
            const QString before = edit->text();
            QTest::keyClick(edit, key);
            if (edit->text() == before) {
                return presses;
            }
        }
        return -1;
    }
};

// Runs as one sequence on one spinner: the initial value, single steps, the climb to the maximum,
// the descent to the minimum, then typed values. Each phase starts from the position the previous
// one left, and the expected counts depend on that.
TEST_P(EverySpinnerTest, StartsStepsAndReachesEachEndOfItsRangeButNoFurther) {
    const SpinnerCase& c = GetParam();
    Click(MainForm, "ConfigButton");
    tk::Edit* edit = EditBox(c.edit);
    auto* spinner = Find<tk::UpDown>(ConfigForm, c.upDown);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(spinner, nullptr);

    EXPECT_EQ(edit->text(), QString::number(c.initial));
    EXPECT_EQ(Applied(), c.initial);

    ClickArrow(spinner, 1);
    EXPECT_EQ(edit->text(), Grouped(c.initial + c.increment)) << "one step up";
    ClickArrow(spinner, -1);
    ClickArrow(spinner, -1);
    const int start = c.initial - c.increment;
    EXPECT_EQ(edit->text(), Grouped(start)) << "then two steps down";
    EXPECT_EQ(Applied(), start);

    // Held, the key steps by the increment up to the end, the last step shortened to fit, and
    // a press at the end leaves the box as it is.
    const int stepsAcross = (c.max - c.min) / c.increment + 1;
    // Division rounded up, so a shortened last step counts as a press. For the factor, 40 to 10000
    // is 9960 / 10 = 996 presses up; the way down to 1 takes 1000, the last moving only from 10 to
    // 1. That equals stepsAcross, the limit passed in.
    const int upSteps = (c.max - start + c.increment - 1) / c.increment;
    EXPECT_EQ(PressUntilItStops(edit, Qt::Key_Up, stepsAcross), upSteps) << "presses up";
    EXPECT_EQ(edit->text(), Grouped(c.max)) << "at the top";
    EXPECT_EQ(Applied(), c.max);
    const int downSteps = (c.max - c.min + c.increment - 1) / c.increment;
    EXPECT_EQ(PressUntilItStops(edit, Qt::Key_Down, stepsAcross), downSteps) << "presses down";
    EXPECT_EQ(edit->text(), Grouped(c.min)) << "at the bottom";
    EXPECT_EQ(Applied(), c.min);

    // Typed, each end is taken and one past it is not: the last number taken stands.
    const struct {
        // A number one past an end, or exactly at it.
        int typed;
        int taken;
    } typings[] = {{c.max + 1, c.min}, {c.max, c.max}, {c.min - 1, c.max}, {c.min, c.min}};
    // The order tells refusal from clamping. The spinner is at its minimum here, so a clamped max
    // + 1 would give the maximum, not the minimum expected. The maximum is then taken, so that min
    // - 1 is likewise tried from the opposite end. For the base steps: 10001 leaves 10, 10000 is
    // taken, 9 leaves 10000, 10 is taken.
    for (const auto& typing : typings) {
        Type(c.edit, QString::number(typing.typed));
        EXPECT_EQ(Applied(), typing.taken) << "typed " << typing.typed;
    }
}

// The step matters to the run time as well: a spinner that moves by 1 over 10,000 positions needs
// 10,000 key presses on its way down. The factor's row is the one whose range, 1 to 10000, is not
// a multiple of its step, so it exercises the shortened last step.
INSTANTIATE_TEST_SUITE_P(
    ConfigDialog, EverySpinnerTest,
    ::testing::Values(SpinnerCase{"Steps", "BaseStepsEdit", "BaseStepsUpDown", 10, 10000, 10, 1000,
                                  [](const S& s) { return double(s.BaseSteps); }},
                      SpinnerCase{"Factor", "NFactorEdit", "NFactorUpDown", 1, 10000, 10, 50,
                                  [](const S& s) { return double(s.NFactor); }},
                      SpinnerCase{"StepSize", "StepSizeEdit", "StepSizeUpDown", 1, 100, 1, 2,
                                  [](const S& s) { return double(s.StepSize); }},
                      SpinnerCase{"RangeXMin", "XMinEdit", "XMinUpDown", -10000, 0, 500, -500,
                                  [](const S& s) { return double(s.XMin); }},
                      SpinnerCase{"RangeXMax", "XMaxEdit", "XMaxUpDown", 0, 10000, 500, 500,
                                  [](const S& s) { return double(s.XMax); }},
                      SpinnerCase{"RangeYMin", "YMinEdit", "YMinUpDown", -10000, 0, 1, -500,
                                  [](const S& s) { return double(s.YMin); }},
                      SpinnerCase{"RangeYMax", "YMaxEdit", "YMaxUpDown", 0, 10000, 1, 500,
                                  [](const S& s) { return double(s.YMax); }},
                      SpinnerCase{"RangeZMin", "ZMinEdit", "ZMinUpDown", -10000, 0, 1, -500,
                                  [](const S& s) { return double(s.ZMin); }},
                      SpinnerCase{"RangeZMax", "ZMaxEdit", "ZMaxUpDown", 0, 10000, 1, 500,
                                  [](const S& s) { return double(s.ZMax); }},
                      // The start y steps by 1, as x and z do.
                      SpinnerCase{"StartX", "XStartEdit", "XUpDown", -5000, 5000, 1, 0,
                                  [](const S& s) { return double(s.XStart); }},
                      SpinnerCase{"StartY", "YStartEdit", "YUpDown", -5000, 5000, 1, 0,
                                  [](const S& s) { return double(s.YStart); }},
                      SpinnerCase{"StartZ", "ZStartEdit", "ZUpDown", -5000, 5000, 1, 0,
                                  [](const S& s) { return double(s.ZStart); }}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ProgramTest, TheDialogKeepsItsSize) {
    Click(MainForm, "ConfigButton");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ConfigForm));
    ConfigForm->resize(700, 600);
    // The size is checked only after pending events have run, so a correction made in response to
    // the resize counts too.
    LetEventsRun();
    EXPECT_EQ(ConfigForm->Width(), 460);
    EXPECT_EQ(ConfigForm->Height(), 392);
}

// The real dialog, not only a form told so: its size limits are its size, so that the window
// manager offers neither resizing nor maximizing.
TEST_F(ProgramTest, TheDialogsSizeLimitsAreItsSize) {
    Click(MainForm, "ConfigButton");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ConfigForm));
    EXPECT_EQ(ConfigForm->minimumSize(), ConfigForm->size());
    EXPECT_EQ(ConfigForm->maximumSize(), ConfigForm->size());
    // A widget has no window handle until its native window is created, and the checks below
    // dereference it.
    ASSERT_NE(ConfigForm->windowHandle(), nullptr);
    // The limits are checked on the QWindow as well as on the widget, since it is the window's
    // limits that are passed on to the window system.
    EXPECT_EQ(ConfigForm->windowHandle()->minimumSize(), ConfigForm->windowHandle()->size());
    EXPECT_EQ(ConfigForm->windowHandle()->maximumSize(), ConfigForm->windowHandle()->size());
}

// A window manager that resizes the dialog all the same: its size limits are only asked of it,
// and what it did reaches the dialog as a resize of its window and then a resize event, past
// the limits. The dialog takes back its designed size, and its controls stay where they were.
struct WindowSystemResize {
    const char* name;
    // Called once the dialog is exposed, because two of the rows go through its window handle.
    void (*resize)(QWidget& dialog);
};

void PrintTo(const WindowSystemResize& c, std::ostream* out) {
    *out << c.name;
}

class WindowSystemResizeTest : public ProgramTest,
                               public ::testing::WithParamInterface<WindowSystemResize> {};

TEST_P(WindowSystemResizeTest, TheDialogTakesBackItsDesignedSizeAndLayout) {
    Click(MainForm, "ConfigButton");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ConfigForm));
    const QSize client = ConfigForm->size();
    std::vector<std::pair<QWidget*, QRect>> placed;
    // The search is recursive, so controls inside group containers are recorded too, each with its
    // geometry relative to its own parent.
    for (QWidget* control : ConfigForm->findChildren<QWidget*>()) {
        placed.emplace_back(control, control->geometry());
    }
    // With no controls found, the comparison loop at the end would pass without checking anything.
    ASSERT_FALSE(placed.empty());

    GetParam().resize(*ConfigForm);
    LetEventsRun();
    EXPECT_EQ(ConfigForm->Width(), 460);
    EXPECT_EQ(ConfigForm->Height(), 392);
    EXPECT_EQ(ConfigForm->size(), client);
    // The native window has to return to the old size along with the widget; otherwise the two
    // would disagree about the dialog's extent.
    EXPECT_EQ(ConfigForm->windowHandle()->size(), client);
    for (const auto& [control, bounds] : placed) {
        EXPECT_EQ(control->geometry(), bounds) << qPrintable(control->objectName());
    }
}

INSTANTIATE_TEST_SUITE_P(
    ConfigDialog, WindowSystemResizeTest,
    ::testing::Values(
        WindowSystemResize{"Larger",
                           [](QWidget& dialog) { dialog.windowHandle()->resize(700, 600); }},
        WindowSystemResize{"Smaller",
                           [](QWidget& dialog) { dialog.windowHandle()->resize(300, 200); }},
        // The event alone, as a window system delivers it while the window's new size is
        // still on its way.
        WindowSystemResize{"TheEventAlone",
                           [](QWidget& dialog) {
                               // The event carries the new size first and the old one second.
                               // sendEvent delivers it before returning and does not take
                               // ownership, so it can live on the stack. Neither the widget nor
                               // its window has actually changed size in this row.
                               QResizeEvent resized(QSize(700, 600), dialog.size());
                               QCoreApplication::sendEvent(&dialog, &resized);
                           }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ProgramTest, TheCloseBoxHidesTheDialogAndConfigBringsItBackAsItWas) {
    Click(MainForm, "ConfigButton");
    Type("NFactorEdit", QStringLiteral("20"));
    // Closing must be accepted and must only hide the form: the same object is used again below,
    // with its typed text intact.
    ASSERT_TRUE(ConfigForm->close());
    EXPECT_FALSE(ConfigForm->isVisible());
    EXPECT_TRUE(MainForm->isVisible());

    Click(MainForm, "ConfigButton");
    EXPECT_TRUE(ConfigForm->isVisible());
    EXPECT_EQ(TextOf("NFactorEdit"), QStringLiteral("20"));
    // Reopening recomputes the total from the text that was kept, 1000 * 20, although "Set" was
    // not pressed before closing.
    EXPECT_EQ(TextOf("NStepsEdit"), QStringLiteral("20000"));
}

}  // namespace
}  // namespace ui::test
