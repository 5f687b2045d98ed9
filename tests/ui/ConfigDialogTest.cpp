#include <QImage>

#include "ProgramFixture.h"
#include "toolkit/CheckBox.h"
#include "toolkit/RadioButton.h"
#include "toolkit/UpDown.h"

namespace ui::test {
namespace {

tk::Edit* EditBox(const char* name) {
    return ProgramTest::Find<tk::Edit>(ConfigForm, name);
}

QString TextOf(const char* name) {
    return EditBox(name)->text();
}

TEST_F(ProgramTest, TheDialogOpensWithItsInitialValues) {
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
    EXPECT_FALSE(EditBox("NStepsEdit")->isEnabled());
    EXPECT_TRUE(Find<tk::RadioButton>(ConfigForm, "CartesianRadioButton")->Checked());
    EXPECT_TRUE(Find<tk::RadioButton>(ConfigForm, "D2RadioButton")->Checked());
    EXPECT_FALSE(Find<tk::CheckBox>(ConfigForm, "CheckBox1")->Checked());
    EXPECT_EQ(ConfigForm->windowTitle(), QStringLiteral("Configuration"));
}

TEST_F(ProgramTest, TotalIsEmptyUntilConfigIsFirstPressed) {
    EXPECT_EQ(TextOf("NStepsEdit"), QString());
}

TEST_F(ProgramTest, AnArrowStepsTheCountAndReleasingItRefreshesTotal) {
    Click(MainForm, "ConfigButton");
    auto* spinner = Find<tk::UpDown>(ConfigForm, "BaseStepsUpDown");
    QTest::mouseClick(spinner, Qt::LeftButton, {}, QPoint(spinner->width() / 2, 3));
    EXPECT_EQ(TextOf("BaseStepsEdit"), QStringLiteral("1,010"));
    EXPECT_EQ(TextOf("NStepsEdit"), QStringLiteral("50500"));
}

TEST_F(ProgramTest, ATypedFactorWaitsForTotalButTheNextRunUsesIt) {
    Click(MainForm, "ConfigButton");
    Type("NFactorEdit", QStringLiteral("20"));
    EXPECT_EQ(TextOf("NStepsEdit"), QStringLiteral("50000"));

    Click(MainForm, "RunButton");
    EXPECT_EQ(MainForm->Walker.Path2D.size(), 20000u);
    EXPECT_EQ(MainForm->SG->Cells(0, 9999), QStringLiteral("9999"));

    // Config again keeps the dialog open and refreshes the total.
    Click(MainForm, "ConfigButton");
    EXPECT_TRUE(ConfigForm->isVisible());
    EXPECT_EQ(TextOf("NStepsEdit"), QStringLiteral("20000"));
}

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
    const double applied =
        c.floatField ? double{settings.*c.floatField} : double(settings.*c.intField);
    EXPECT_EQ(applied, c.expected);
    EXPECT_EQ(settings.NSteps, static_cast<std::uint32_t>(settings.BaseSteps * settings.NFactor));
}

using S = walk::WalkSettings;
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
    LetEventsRun();
    const QImage plot = MainForm->Image->Bitmap().copy();
    const QString row1 = MainForm->SG->Cells(2, 1);

    Click(MainForm, "ConfigButton");
    Type("StepSizeEdit", QStringLiteral("9"));
    QTest::mouseClick(Find<tk::RadioButton>(ConfigForm, "PolarRadioButton"), Qt::LeftButton);
    Click(ConfigForm, "SetButton");
    LetEventsRun();

    EXPECT_EQ(MainForm->Walker.Settings.StepSize, 9);
    EXPECT_TRUE(MainForm->Walker.Settings.IsPolar);
    EXPECT_FALSE(MainForm->Walker.Settings.IsCartesian);
    EXPECT_TRUE(MainForm->Image->Bitmap() == plot);
    EXPECT_EQ(MainForm->SG->Cells(2, 1), row1);
    EXPECT_EQ(MainForm->Walker.Path2D.size(), 50000u);
}

TEST_F(ProgramTest, ArrowKeysStepTheFocusedSpinnerWithoutWrapping) {
    Click(MainForm, "ConfigButton");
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

TEST_F(ProgramTest, TheDialogKeepsItsSize) {
    Click(MainForm, "ConfigButton");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ConfigForm));
    ConfigForm->resize(700, 600);
    LetEventsRun();
    EXPECT_EQ(ConfigForm->Width(), 460);
    EXPECT_EQ(ConfigForm->Height(), 392);
}

TEST_F(ProgramTest, TheCloseBoxHidesTheDialogAndConfigBringsItBackAsItWas) {
    Click(MainForm, "ConfigButton");
    Type("NFactorEdit", QStringLiteral("20"));
    ASSERT_TRUE(ConfigForm->close());
    EXPECT_FALSE(ConfigForm->isVisible());
    EXPECT_TRUE(MainForm->isVisible());

    Click(MainForm, "ConfigButton");
    EXPECT_TRUE(ConfigForm->isVisible());
    EXPECT_EQ(TextOf("NFactorEdit"), QStringLiteral("20"));
    EXPECT_EQ(TextOf("NStepsEdit"), QStringLiteral("20000"));
}

}  // namespace
}  // namespace ui::test
