#include <string>
#include <vector>

#include <QApplication>
#include <QPointer>

#include "ProgramFixture.h"
#include "TabOrder.h"

namespace ui::test {
namespace {

// Keys go where the focus is, as they do for a person at the keyboard: to the focus widget of
// the active window.
class KeyboardTest : public ProgramTest {
protected:
    static QWidget* Focused() { return QApplication::focusWidget(); }

    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = Focused();
        ASSERT_NE(focused, nullptr) << "nothing has the focus";
        QTest::keyClick(focused, key, modifiers);
    }

    static std::string NameOf(const QWidget* widget) {
        return widget == nullptr ? std::string("(nothing)") : widget->objectName().toStdString();
    }

    // Tabs through the window from `names[0]`, which gets the focus first, and returns the
    // control reached after each press; one press more than there are names shows the wrap.
    static std::vector<std::string> TabFrom(QWidget* form, const std::vector<const char*>& names,
                                            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Find<QWidget>(form, names.front())->setFocus(Qt::OtherFocusReason);
        std::vector<std::string> reached{NameOf(Focused())};
        for (std::size_t i = 0; i < names.size(); ++i) {
            Press(Qt::Key_Tab, modifiers);
            reached.push_back(NameOf(Focused()));
        }
        return reached;
    }

    static std::vector<std::string> Expected(std::vector<const char*> names) {
        names.push_back(names.front());
        return {names.begin(), names.end()};
    }

    // Really the active window, not only counted as active: a dialog shares its main form's
    // activation, so qWaitForWindowActive would not wait for it.
    static bool BecomesActive(const QWidget* form) {
        return QTest::qWaitFor([form] { return QApplication::activeWindow() == form; });
    }

    // The window comes to the front first, as when a person clicks it.
    static void FocusOn(tk::Form* form, const char* name) {
        form->activateWindow();
        ASSERT_TRUE(BecomesActive(form));
        Find<QWidget>(form, name)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(NameOf(Focused()), name);
    }

    void OpenDialog() {
        Click(MainForm, "ConfigButton");
        ASSERT_TRUE(BecomesActive(ConfigForm));
    }
};

TEST_F(KeyboardTest, TabGoesRoundTheMainWindowInItsDesignedOrderAndBackToRun) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
    EXPECT_EQ(TabFrom(MainForm, kMainWindowTabOrder), Expected(kMainWindowTabOrder));
}

TEST_F(KeyboardTest, RunHasTheFocusWhenTheMainWindowOpens) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
    EXPECT_EQ(NameOf(Focused()), "RunButton");
}

TEST_F(KeyboardTest, ShiftTabGoesTheOtherWay) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
    // From Run, where the focus starts, backwards round the chain.
    std::vector<const char*> order = {kMainWindowTabOrder.front()};
    order.insert(order.end(), kMainWindowTabOrder.rbegin(), kMainWindowTabOrder.rend() - 1);
    EXPECT_EQ(TabFrom(MainForm, order, Qt::ShiftModifier), Expected(order));
}

TEST_F(KeyboardTest, TheDialogTabsThroughItsGroupsInReadingOrder) {
    OpenDialog();
    EXPECT_EQ(TabFrom(ConfigForm, kDialogTabOrder), Expected(kDialogTabOrder));
    const std::vector<const char*> backwards(kDialogTabOrder.rbegin(), kDialogTabOrder.rend());
    EXPECT_EQ(TabFrom(ConfigForm, backwards, Qt::ShiftModifier), Expected(backwards));
}

// A screen reader speaks every control the focus touches, so Tab must not pass through the first
// choice of a group on its way to the checked one.
TEST_F(KeyboardTest, TabIntoARadioGroupFocusesOnlyItsCheckedChoice) {
    OpenDialog();
    FocusOn(ConfigForm, "CheckBox1");
    std::vector<std::string> focused;
    const auto recording = QObject::connect(
        qApp, &QApplication::focusChanged, qApp,
        [&focused](QWidget* /*old*/, QWidget* now) { focused.push_back(NameOf(now)); });
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    QObject::disconnect(recording);
    EXPECT_EQ(focused, (std::vector<std::string>{"CartesianRadioButton", "D2RadioButton"}));
}

TEST_F(KeyboardTest, ArrowsChooseWithinARadioGroupAndTabReturnsToTheChoice) {
    OpenDialog();
    FocusOn(ConfigForm, "D2RadioButton");
    Press(Qt::Key_Left);
    EXPECT_EQ(NameOf(Focused()), "D1RadioButton");
    EXPECT_TRUE(ConfigForm->D1RadioButton->Checked());
    EXPECT_FALSE(ConfigForm->D2RadioButton->Checked());

    Press(Qt::Key_Tab);
    EXPECT_EQ(NameOf(Focused()), "XMinEdit");
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(NameOf(Focused()), "D1RadioButton");
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(NameOf(Focused()), "CartesianRadioButton");

    Click(ConfigForm, "SetButton");
    EXPECT_TRUE(MainForm->Walker.Settings.Is1D);
}

TEST_F(KeyboardTest, SpaceAndEnterPressTheFocusedButton) {
    const struct {
        Qt::Key key;
        const char* name;
    } keys[] = {{Qt::Key_Space, "Space"}, {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        MainForm->SG->Cells(1, 1) = QString();
        FocusOn(MainForm, "RunButton");
        Press(key.key);
        EXPECT_NE(MainForm->SG->Cells(1, 1), QString()) << "Run did not run";

        ConfigForm->Hide();
        FocusOn(MainForm, "ConfigButton");
        Press(key.key);
        EXPECT_TRUE(ConfigForm->isVisible()) << "Config did not show the dialog";
        EXPECT_EQ(ConfigForm->NStepsEdit->text(), QStringLiteral("50000"));

        MainForm->Walker.Settings.NSteps = 0;
        FocusOn(ConfigForm, "SetButton");
        Press(key.key);
        EXPECT_EQ(MainForm->Walker.Settings.NSteps, 50000u) << "Set did not apply";
    }
}

TEST_F(KeyboardTest, UpAndDownStepTheSpinnerOfTheFocusedBox) {
    OpenDialog();
    const struct {
        const char* edit;
        Qt::Key key;
        const char* after;
    } cases[] = {
        {"BaseStepsEdit", Qt::Key_Up, "1,010"}, {"NFactorEdit", Qt::Key_Down, "40"},
        {"StepSizeEdit", Qt::Key_Up, "3"},      {"XMinEdit", Qt::Key_Down, "-1,000"},
        {"ZMaxEdit", Qt::Key_Up, "501"},        {"XStartEdit", Qt::Key_Down, "-1"},
    };
    for (const auto& c : cases) {
        // Reached with Tab from Set, as a keyboard user would.
        Find<QWidget>(ConfigForm, "SetButton")->setFocus(Qt::TabFocusReason);
        for (int presses = 0; presses < 20 && NameOf(Focused()) != c.edit; ++presses) {
            Press(Qt::Key_Tab);
        }
        ASSERT_EQ(NameOf(Focused()), c.edit);
        Press(c.key);
        EXPECT_EQ(Find<tk::Edit>(ConfigForm, c.edit)->text(), QString::fromLatin1(c.after))
            << c.edit;
    }
}

TEST_F(KeyboardTest, EscapeHidesTheDialogAsItsCloseBoxDoesAndConfigBringsItBack) {
    OpenDialog();
    const QPointer<TConfigForm> dialog = ConfigForm;
    FocusOn(ConfigForm, "NFactorEdit");
    Type("NFactorEdit", QStringLiteral("20"));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(ConfigForm->isVisible());
    ASSERT_FALSE(dialog.isNull()) << "the dialog was destroyed";
    EXPECT_TRUE(MainForm->isVisible());

    Click(MainForm, "ConfigButton");
    EXPECT_TRUE(ConfigForm->isVisible());
    EXPECT_EQ(ConfigForm->NFactorEdit->text(), QStringLiteral("20"));
    EXPECT_EQ(ConfigForm->NStepsEdit->text(), QStringLiteral("20000"));
}

TEST_F(KeyboardTest, EscapeInTheMainWindowClosesNothing) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
    Press(Qt::Key_Escape);
    LetEventsRun();
    EXPECT_TRUE(MainForm->isVisible());
}

}  // namespace
}  // namespace ui::test
