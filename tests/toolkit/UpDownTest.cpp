#include "toolkit/UpDown.h"

#include <vector>

#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>
#include <QTimer>

#include "support/QtPrinters.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"

namespace tk {
namespace {

using namespace Qt::StringLiterals;

// The expected texts are written with en_US grouping, whatever the locale the tests run in; the
// locale cases below set their own.
class UnitedStatesGrouping : public ::testing::Environment {
public:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

const auto* const kGrouping = ::testing::AddGlobalTestEnvironment(new UnitedStatesGrouping);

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
    bool Repeating() const {
        const auto* repeat = upDown->findChild<QTimer*>(QStringLiteral("repeat"));
        if (repeat == nullptr) {
            ADD_FAILURE() << "the spinner has no timer named \"repeat\"";
            return false;
        }
        return repeat->isActive();
    }
    void PressArrowKey(int direction) {
        QTest::keyClick(edit, direction > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    // Select all, delete, type: what a person does to replace the value.
    void Type(const QString& text) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        for (const QChar c : text) {
            // QTest knows keys for ASCII only; other characters come as text, as from an input
            // method.
            if (c.unicode() < 0x80) {
                QTest::keyClick(edit, c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            }
        }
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
    EXPECT_EQ(spinner.edit->text(), QString::fromUtf16(c.shown));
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
    EXPECT_EQ(spinner.edit->text(), typed);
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
    EXPECT_EQ(spinner.edit->text(), u"1000"_s);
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
    EXPECT_EQ(spinner.edit->text(), u"30"_s);
    spinner.Type(u"not a number"_s);
    spinner.PressArrowKey(1);
    EXPECT_EQ(spinner.upDown->Position(), 40);
    EXPECT_EQ(spinner.edit->text(), u"40"_s);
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

// The edit box groups with the default locale's separator and reads it back; a separator of
// another locale is not one here ("2.000" is no number in en_US, "2,000" none in de_DE).
struct LocaleCase {
    const char* name;
    const char* locale;
    // Null where the separator is whatever the platform's locale data says: Switzerland's and
    // France's have changed between Qt releases, and the program follows the platform.
    const char16_t* separator;
    const char16_t* foreign;  // 2000 with another locale's separator
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << c.name;
}

// One press steps at once; held, the arrow repeats until the end of the range and stays there.
// Nothing here is timed: it waits for the end however long the style's delay and rate are.
TEST(TkUpDown, AHeldArrowRepeatsUpToTheEndOfTheRangeAndStops) {
    SpinnerForm spinner({.Min = 10, .Max = 10000, .Increment = 10, .Position = 9950});
    std::vector<int> released;
    spinner.upDown->OnMouseUp = [&] { released.push_back(spinner.upDown->Position()); };

    QTest::mousePress(spinner.upDown, Qt::LeftButton, Qt::NoModifier, SpinnerForm::kUp);
    EXPECT_EQ(spinner.upDown->Position(), 9960);
    std::vector<QString> shown{spinner.edit->text()};
    QObject::connect(spinner.edit, &QLineEdit::textChanged, spinner.edit,
                     [&](const QString& text) { shown.push_back(text); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return spinner.upDown->Position() == 10000; }, 30000));
    // Still held, the repeat ends by itself at the end of the range: no later step can come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spinner.Repeating(); }, 30000));
    EXPECT_EQ(shown,
              (std::vector<QString>{u"9,960"_s, u"9,970"_s, u"9,980"_s, u"9,990"_s, u"10,000"_s}));
    EXPECT_TRUE(released.empty()) << "still held";

    QTest::mouseRelease(spinner.upDown, Qt::LeftButton, Qt::NoModifier, SpinnerForm::kUp);
    EXPECT_EQ(released, std::vector<int>{10000});
    EXPECT_EQ(spinner.edit->text(), u"10,000"_s);
}

TEST(TkUpDown, AQuickClickStepsOnce) {
    SpinnerForm spinner(kBaseSteps);
    spinner.ClickArrow(-1);
    EXPECT_FALSE(spinner.Repeating()) << "the release ends the repeat before its first step";
    EXPECT_EQ(spinner.upDown->Position(), 990);
}

class TkUpDownLocale : public ::testing::TestWithParam<LocaleCase> {
protected:
    void TearDown() override { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

TEST_P(TkUpDownLocale, GroupsAndReadsWithTheLocalesSeparator) {
    const LocaleCase& c = GetParam();
    const QLocale locale(QString::fromLatin1(c.locale));
    QLocale::setDefault(locale);
    const QString separator =
        c.separator != nullptr ? QString::fromUtf16(c.separator) : locale.groupSeparator();
    ASSERT_FALSE(separator.isEmpty());
    ASSERT_NE(separator, QString::fromUtf16(c.foreign).mid(1, 1)) << "the foreign one is foreign";

    SpinnerForm spinner(kBaseSteps);
    spinner.ClickArrow(1);
    EXPECT_EQ(spinner.edit->text(), u"1"_s + separator + u"010"_s);

    spinner.Type(u"2"_s + separator + u"000"_s);
    EXPECT_EQ(spinner.upDown->Position(), 2000) << "as a person types it there";
    spinner.Type(QString::fromUtf16(c.foreign));
    EXPECT_EQ(spinner.upDown->Position(), 2000) << "the last valid position stands";

    UpDown::Settings negativeRange{.Min = -10000, .Max = 0, .Increment = 500, .Position = -1000};
    SpinnerForm negative(negativeRange);
    negative.ClickArrow(-1);
    EXPECT_EQ(negative.edit->text(), u"-1"_s + separator + u"500"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, TkUpDownLocale,
    ::testing::Values(
        // Qt's C locale groups nothing; the up-down control's "," stands in.
        LocaleCase{"C", "C", u",", u"2.000"}, LocaleCase{"POSIX", "POSIX", u",", u"2.000"},
        LocaleCase{"UnitedStates", "en_US", u",", u"2.000"},
        LocaleCase{"Germany", "de_DE", u".", u"2,000"},
        LocaleCase{"Switzerland", "de_CH", nullptr, u"2,000"},
        // A space-like separator: typed inside the number it counts, around it it is trimmed.
        LocaleCase{"France", "fr_FR", nullptr, u"2.000"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tk
