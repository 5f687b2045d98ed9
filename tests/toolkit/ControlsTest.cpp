/*
 * Drives the toolkit's controls with simulated mouse clicks and key presses, then checks the state
 * they report and the callbacks they fire. Each test builds its own form, so no clicks or text
 * carry over between cases. Controls are created with the form or a group box as parent and are
 * not deleted here. The table-driven tests take a small case struct whose name labels the case
 * both in the test's name and in failure output.
 */
#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "support/QtPrinters.h"
#include "toolkit/Button.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Label.h"
#include "toolkit/RadioButton.h"

namespace tk {
namespace {

using namespace Qt::StringLiterals;

// Returning the temporary directly builds the form in the caller's variable, with no copy or move,
// so its address is fixed before any control takes it as parent.
Form MakeForm() {
    return Form(u"TestForm"_s, u"Test"_s, QRect(0, 0, 460, 392));
}

// The dialog's two radio groups, started as the dialog starts them.
class RadioGroups {
public:
    // The boxes sit directly on the form and the radio buttons sit in the boxes, so the parent is
    // what separates the two coordinate choices from the three dimension choices.
    RadioGroups()
        : form(u"ConfigForm"_s, u"Configuration"_s, QRect(0, 0, 460, 392)),
          coordinates(
              new GroupBox(&form, u"GroupBox4"_s, u"Coordinate System"_s, QRect(264, 16, 169, 57))),
          dimension(new GroupBox(&form, u"GroupBox5"_s, u"Dimension"_s, QRect(264, 88, 169, 57))),
          buttons{new RadioButton(coordinates, u"CartesianRadioButton"_s, u"Cartesian"_s,
                                  QRect(16, 24, 65, 17)),
                  new RadioButton(coordinates, u"PolarRadioButton"_s, u"Polar"_s,
                                  QRect(104, 24, 57, 17)),
                  new RadioButton(dimension, u"D1RadioButton"_s, u"1D"_s, QRect(16, 28, 41, 17)),
                  new RadioButton(dimension, u"D2RadioButton"_s, u"2D"_s, QRect(64, 28, 41, 17)),
                  new RadioButton(dimension, u"D3RadioButton"_s, u"3D"_s, QRect(112, 28, 41, 17))} {
        // Cartesian and 2D start checked, which Checked() reports as "10010".
        buttons[0]->SetChecked(true);
        buttons[3]->SetChecked(true);
        form.Show();
    }

    // Builds one digit per button in array order, so a single comparison covers both groups and
    // also shows two checked buttons, or none, in a group.
    std::string Checked() const {
        std::string checked;
        for (const RadioButton* button : buttons) {
            checked += button->Checked() ? '1' : '0';
        }
        return checked;
    }

    // Members are initialised in this declaration order: the boxes need the form, and the buttons
    // need the boxes. Reordering them would pass parents that are not yet set.
    Form form;
    GroupBox* coordinates;
    GroupBox* dimension;
    RadioButton* buttons[5];
};

struct RadioCase {
    const char* name;
    // Indexes into RadioGroups::buttons, 0 to 4, clicked in order; they are not range-checked. An
    // empty list tests the starting state.
    std::vector<int> clicks;
    // Cartesian, Polar, 1D, 2D, 3D.
    const char* checked;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// RadioCase.
void PrintTo(const RadioCase& c, std::ostream* out) {
    *out << c.name;
}

class TkRadioGroups : public ::testing::TestWithParam<RadioCase> {};

TEST_P(TkRadioGroups, OneChoicePerGroupBox) {
    RadioGroups groups;
    for (const int index : GetParam().clicks) {
        // The point is near the left edge and halfway down a 17-pixel-high button; without it
        // mouseClick would aim at the centre.
        QTest::mouseClick(groups.buttons[index], Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
    }
    EXPECT_EQ(groups.Checked(), GetParam().checked);
}

// BackAndForth clicks 1, 0, 4, 3 and passes through "01010", "10010" and "10001" before ending at
// "10010" again. Case names become part of the test names, so they must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, TkRadioGroups,
                         ::testing::Values(RadioCase{"AsCreated", {}, "10010"},
                                           RadioCase{"PolarLeavesDimensionAlone", {1}, "01010"},
                                           RadioCase{"ThreeDLeavesCoordinatesAlone", {4}, "10001"},
                                           RadioCase{"BothGroupsChanged", {1, 2}, "01100"},
                                           RadioCase{"BackAndForth", {1, 0, 4, 3}, "10010"},
                                           RadioCase{
                                               "ClickingTheCheckedOneKeepsIt", {0, 3}, "10010"}),
                         [](const auto& test) { return std::string(test.param.name); });

struct PressCase {
    const char* name;
    Qt::Key key;
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}

class TkButtonKeys : public ::testing::TestWithParam<PressCase> {};

// The second button is there to catch a key press that reaches the wrong control: its counter must
// stay at zero while the focused button's reaches exactly one.
TEST_P(TkButtonKeys, AFocusedButtonIsPressedFromTheKeyboard) {
    Form form = MakeForm();
    auto* button = new Button(&form, u"RunButton"_s, u"Run"_s, QRect(176, 8, 49, 25));
    auto* other = new Button(&form, u"OpenButton"_s, u"Open"_s, QRect(8, 8, 49, 25));
    int runs = 0;
    int opens = 0;
    // The counters are captured by reference, so the events must be sent while this test body is
    // still running.
    button->OnClick = [&] { ++runs; };
    other->OnClick = [&] { ++opens; };
    form.Show();
    button->setFocus();
    QTest::keyClick(button, GetParam().key);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(opens, 0);
}

// Qt reports the main Return key and the keypad's Enter as different keys, so both need a case.
INSTANTIATE_TEST_SUITE_P(Keys, TkButtonKeys,
                         ::testing::Values(PressCase{"Space", Qt::Key_Space},
                                           PressCase{"Return", Qt::Key_Return},
                                           PressCase{"Enter", Qt::Key_Enter}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TkControls, ButtonClickFiresOnClickOnce) {
    Form form = MakeForm();
    auto* button = new Button(&form, u"ConfigButton"_s, u"Config"_s, QRect(120, 8, 49, 25));
    int clicks = 0;
    button->OnClick = [&] { ++clicks; };
    form.Show();
    // With no position given, the click lands in the button's centre. The checks after it also
    // confirm that caption and bounds come through unchanged.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->text(), u"Config"_s);
    EXPECT_EQ(button->geometry(), QRect(120, 8, 49, 25));
}

TEST(TkControls, LabelsKeepTheirCaptionsExactly) {
    Form form = MakeForm();
    // A label is given a point and no size, so the caption's trailing spaces matter to its width
    // as well as its text.
    auto* steps = new Label(&form, u"Label1"_s, u"Steps   "_s, QPoint(16, 26));
    auto* padded = new Label(&form, u"Label2"_s, u"X            "_s, QPoint(16, 34));
    auto* times = new Label(&form, u"Label3"_s, u"X"_s, QPoint(136, 26), Label::Weight::Bold);
    EXPECT_EQ(steps->text(), u"Steps   "_s);
    EXPECT_EQ(padded->text(), u"X            "_s);
    EXPECT_EQ(steps->pos(), QPoint(16, 26));
    EXPECT_TRUE(times->font().bold());
    EXPECT_FALSE(steps->font().bold());
    // The spaces take room: the padded "X" is wider than the bold one.
    EXPECT_GT(padded->width(), times->width());
}

// Disabling must block the user but not the program: typed digits leave the text empty, while
// SetText still replaces it.
TEST(TkControls, ADisabledEditOnlyDisplays) {
    Form form = MakeForm();
    auto* total = new Edit(&form, u"NStepsEdit"_s, QString(), QRect(72, 56, 137, 21));
    auto* steps = new Edit(&form, u"BaseStepsEdit"_s, u"1000"_s, QRect(72, 24, 41, 21));
    total->SetEnabled(false);
    form.Show();

    QTest::mouseClick(total, Qt::LeftButton);
    QTest::keyClicks(total, u"123"_s);
    EXPECT_EQ(total->text(), QString());
    EXPECT_FALSE(total->hasFocus());
    total->SetText(u"50000"_s);
    EXPECT_EQ(total->text(), u"50000"_s);
    EXPECT_FALSE(total->isEnabled());

    // Keys go straight to the named widget, so no click is needed first. The digit lands at the
    // end, turning "1000" into "10000", which shows that typing works on the same form when the
    // edit is enabled.
    QTest::keyClicks(steps, u"0"_s);
    EXPECT_EQ(steps->text(), u"10000"_s);
    EXPECT_TRUE(steps->isEnabled());
}

struct CaptionCase {
    const char* name;
    // Chooses both the control to build and the style element to measure; the two must match.
    bool radio;
    const char16_t* caption;
    int width;
};

void PrintTo(const CaptionCase& c, std::ostream* out) {
    *out << c.name;
}

class TkCaptionsFit : public ::testing::TestWithParam<CaptionCase> {};

// The dialog's choices are laid out in pixels; each caption must show whole in its box.
TEST_P(TkCaptionsFit, CaptionShowsWholeInItsDesignedWidth) {
    const CaptionCase& c = GetParam();
    Form form = MakeForm();
    const QString caption = QString::fromUtf16(c.caption);
    const QRect bounds(16, 24, c.width, 17);
    QAbstractButton* button = nullptr;
    QStyleOptionButton option;
    if (c.radio) {
        button = new RadioButton(&form, u"Choice"_s, caption, bounds);
    } else {
        button = new CheckBox(&form, u"Choice"_s, caption, bounds);
    }
    // initFrom copies the widget's rectangle, state and font metrics but not its caption, which is
    // set separately. Without the rectangle the style would have no width to divide.
    option.initFrom(button);
    option.text = caption;
    const auto element = c.radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
    const QRect contents = button->style()->subElementRect(element, &option, button);
    // The contents rectangle is what the style leaves beside the indicator, so "Cartesian" has
    // less than its full 65 pixels if the indicator takes any. An exact fit passes.
    EXPECT_GE(contents.width(), button->fontMetrics().horizontalAdvance(caption));
}

INSTANTIATE_TEST_SUITE_P(Dialog, TkCaptionsFit,
                         ::testing::Values(CaptionCase{"Cartesian", true, u"Cartesian", 65},
                                           CaptionCase{"Polar", true, u"Polar", 57},
                                           CaptionCase{"ThreeD", true, u"3D", 41},
                                           CaptionCase{"Random", false, u"Random", 97}),
                         [](const auto& test) { return std::string(test.param.name); });

// Two clicks at the same spot cover both directions, unchecked to checked and back.
TEST(TkControls, CheckBoxStartsUncheckedAndTogglesOnClick) {
    Form form = MakeForm();
    auto* random = new CheckBox(&form, u"CheckBox1"_s, u"Random"_s, QRect(152, 88, 97, 17));
    form.Show();
    EXPECT_FALSE(random->Checked());
    QTest::mouseClick(random, Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
    EXPECT_TRUE(random->Checked());
    QTest::mouseClick(random, Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
    EXPECT_FALSE(random->Checked());
}

}  // namespace
}  // namespace tk
