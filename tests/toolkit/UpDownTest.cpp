#include "toolkit/UpDown.h"

#include <vector>

#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>

#include "support/QtPrinters.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"

namespace tk {
namespace {

using namespace Qt::StringLiterals;

// A form with one edit box and its spinner, laid out like the dialog's "Steps" row.
class SpinnerForm {
public:
    explicit SpinnerForm(const UpDown::Settings& settings)
        : form(u"TestForm"_s, u"Test"_s, QRect(0, 0, 240, 120)),
          edit(new Edit(&form, u"BaseStepsEdit"_s, QString::number(settings.Position),
                        QRect(72, 24, 41, 21))),
          upDown(new UpDown(edit, u"BaseStepsUpDown"_s, settings)) {
        form.Show();
    }

    void ClickArrow(int direction) {
        QTest::mouseClick(upDown, Qt::LeftButton, Qt::NoModifier, direction > 0 ? kUp : kDown);
    }
    void PressArrowKey(int direction) {
        QTest::keyClick(edit, direction > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    // Select all, delete, type: what a person does to replace the value.
    void Type(const QString& text) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    static constexpr QPoint kUp{9, 4};
    static constexpr QPoint kDown{9, 16};

    Form form;
    Edit* edit;
    UpDown* upDown;
};

constexpr UpDown::Settings kBaseSteps{.Min = 10, .Max = 10000, .Increment = 10, .Position = 1000};

enum class Input { Arrows, Keys };

void PrintTo(Input input, std::ostream* out) {
    *out << (input == Input::Arrows ? "arrows" : "keys");
}

struct StepCase {
    const char* name;
    UpDown::Settings settings;
    std::vector<int> steps;
    int position;
    const char16_t* shown;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

class TkUpDownStepping : public ::testing::TestWithParam<std::tuple<StepCase, Input>> {};

TEST_P(TkUpDownStepping, StepsByIncrementWithinRange) {
    const auto& [c, input] = GetParam();
    SpinnerForm spinner(c.settings);
    for (const int step : c.steps) {
        if (input == Input::Arrows) {
            spinner.ClickArrow(step);
        } else {
            spinner.PressArrowKey(step);
        }
    }
    EXPECT_EQ(spinner.upDown->Position(), c.position);
    EXPECT_EQ(spinner.edit->Text(), QString::fromUtf16(c.shown));
}

const StepCase kStepCases[] = {
    {"UpFrom1000By10Shows1010Grouped", kBaseSteps, {1}, 1010, u"1,010"},
    {"DownFrom1000By10", kBaseSteps, {-1}, 990, u"990"},
    {"UpThenDownComesBackGrouped", kBaseSteps, {1, -1}, 1000, u"1,000"},
    {"UpsStopAtMaxWithoutWrapping", {10, 10000, 10, 9985}, {1, 1, 1}, 10000, u"10,000"},
    {"DownsStopAtMinWithoutWrapping", {10, 10000, 10, 25}, {-1, -1, -1}, 10, u"10"},
    {"NegativeValuesGroupWithTheirSign", {-10000, 0, 500, -500}, {-1, -1}, -1500, u"-1,500"},
    {"UpToTheTopOfANegativeRange", {-10000, 0, 500, -500}, {1, 1}, 0, u"0"},
    {"ZeroIncrementMovesNothingAndKeepsTheText", {-5000, 5000, 0, 0}, {1, -1}, 0, u"0"},
    {"AtTheEndAlreadyTheTextIsLeftAlone", {1, 100, 1, 100}, {1}, 100, u"100"},
    {"SignedSixteenBitEnds", {-32768, 32767, 30000, 30000}, {1, -1, -1, -1}, -32768, u"-32,768"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TkUpDownStepping,
                         ::testing::Combine(::testing::ValuesIn(kStepCases),
                                            ::testing::Values(Input::Arrows, Input::Keys)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) +
                                    (std::get<1>(test.param) == Input::Arrows ? "_Arrows"
                                                                              : "_Keys");
                         });

struct TypedCase {
    const char* name;
    const char16_t* typed;
    int position;
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

class TkUpDownTyping : public ::testing::TestWithParam<TypedCase> {};

// Starting from 500 in [10, 10000]: the typed text counts only if it is a whole number in range,
// and it stays in the box as typed either way.
TEST_P(TkUpDownTyping, TypedTextBecomesThePositionOnlyWhenValid) {
    const TypedCase& c = GetParam();
    SpinnerForm spinner({.Min = 10, .Max = 10000, .Increment = 10, .Position = 500});
    const QString typed = QString::fromUtf16(c.typed);
    spinner.Type(typed);
    EXPECT_EQ(spinner.upDown->Position(), c.position);
    EXPECT_EQ(spinner.edit->Text(), typed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TkUpDownTyping,
    ::testing::Values(
        TypedCase{"InRange", u"20", 20}, TypedCase{"AtMin", u"10", 10},
        TypedCase{"AtMax", u"10000", 10000}, TypedCase{"AboveMax", u"10001", 500},
        TypedCase{"BelowMin", u"9", 500}, TypedCase{"NegativeBelowMin", u"-20", 500},
        TypedCase{"PlusSign", u"+30", 30}, TypedCase{"GroupSeparator", u"1,234", 1234},
        TypedCase{"SeparatorsAnywhere", u"12,34", 1234},
        TypedCase{"SurroundingSpaces", u"  250 ", 250}, TypedCase{"InnerSpace", u"1 000", 500},
        TypedCase{"NotANumber", u"abc", 500}, TypedCase{"TrailingLetters", u"12a", 500},
        TypedCase{"Fraction", u"12.5", 500}, TypedCase{"OnlyASign", u"-", 500},
        TypedCase{"Empty", u"", 500}, TypedCase{"FarTooLong", u"99999999999999999999", 500}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TkUpDown, StartsWithTheFormsPlainTextRightOfItsEditBox) {
    SpinnerForm spinner(kBaseSteps);
    EXPECT_EQ(spinner.edit->Text(), u"1000"_s);
    EXPECT_EQ(spinner.upDown->Position(), 1000);
    EXPECT_EQ(spinner.upDown->geometry(), QRect(113, 24, 18, 21));
    EXPECT_EQ(spinner.form.findChild<UpDown*>(u"BaseStepsUpDown"_s), spinner.upDown);
}

TEST(TkUpDown, LastValidTypedValueStandsAfterInvalidText) {
    SpinnerForm spinner(kBaseSteps);
    spinner.Type(u"20"_s);
    EXPECT_EQ(spinner.upDown->Position(), 20);
    spinner.Type(u"abc"_s);
    EXPECT_EQ(spinner.upDown->Position(), 20);
    spinner.Type(u"99999"_s);
    EXPECT_EQ(spinner.upDown->Position(), 20);
}

TEST(TkUpDown, StepsFromTheTypedValue) {
    SpinnerForm spinner(kBaseSteps);
    spinner.Type(u"20"_s);
    spinner.ClickArrow(1);
    EXPECT_EQ(spinner.edit->Text(), u"30"_s);
    spinner.Type(u"not a number"_s);
    spinner.PressArrowKey(1);
    EXPECT_EQ(spinner.upDown->Position(), 40);
    EXPECT_EQ(spinner.edit->Text(), u"40"_s);
}

TEST(TkUpDown, MouseUpOverTheSpinnerFiresAfterTheStep) {
    SpinnerForm spinner(kBaseSteps);
    std::vector<int> seen;
    spinner.upDown->OnMouseUp = [&] { seen.push_back(spinner.upDown->Position()); };

    spinner.ClickArrow(1);
    EXPECT_EQ(seen, std::vector<int>{1010});

    // Released away from the spinner: the step happened, the release was not over it.
    QTest::mousePress(spinner.upDown, Qt::LeftButton, Qt::NoModifier, SpinnerForm::kUp);
    QTest::mouseRelease(spinner.upDown, Qt::LeftButton, Qt::NoModifier, QPoint(60, 4));
    EXPECT_EQ(seen, std::vector<int>{1010});
    EXPECT_EQ(spinner.upDown->Position(), 1020);

    // Any button's release counts; only the left one steps.
    QTest::mouseClick(spinner.upDown, Qt::RightButton, Qt::NoModifier, SpinnerForm::kUp);
    EXPECT_EQ(seen, (std::vector<int>{1010, 1020}));

    // Keys step without any mouse event.
    spinner.PressArrowKey(1);
    EXPECT_EQ(seen.size(), 2u);
}

class TkUpDownLocale : public ::testing::TestWithParam<QLocale::Language> {
protected:
    void TearDown() override { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

TEST_P(TkUpDownLocale, GroupsTheSameWayWhateverTheDefaultLocale) {
    QLocale::setDefault(QLocale(GetParam()));
    SpinnerForm spinner(kBaseSteps);
    spinner.ClickArrow(1);
    EXPECT_EQ(spinner.edit->Text(), u"1,010"_s);
    spinner.Type(u"2,000"_s);
    EXPECT_EQ(spinner.upDown->Position(), 2000);
}

INSTANTIATE_TEST_SUITE_P(Locales, TkUpDownLocale,
                         ::testing::Values(QLocale::C, QLocale::German, QLocale::French),
                         [](const auto& test) {
                             return QLocale::languageToCode(test.param).toStdString();
                         });

}  // namespace
}  // namespace tk
