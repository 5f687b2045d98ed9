#include <ctime>
#include <ios>
#include <optional>
#include <stdexcept>

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QWindow>

#include "ProgramFixture.h"
#include "support/ExceptionBoxWatcher.h"

namespace ui::test {
namespace {

std::optional<Qt::CursorShape> OverrideCursor() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr ? std::optional(cursor->shape()) : std::nullopt;
}

// The walk reads its clock once, in the middle of the run: that is where the cursor is looked at.
void ExpectTheBusyCursorOnlyWhileARunGoesOn(std::time_t seed) {
    std::optional<Qt::CursorShape> during;
    MainForm->Walker.Clock = [&] {
        during = OverrideCursor();
        return seed;
    };
    QTest::mouseClick(MainForm->RunButton, Qt::LeftButton);
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(OverrideCursor(), std::nullopt);
}

TEST_F(ProgramTest, ARunShowsTheBusyCursorAndRestoresIt) {
    ExpectTheBusyCursorOnlyWhileARunGoesOn(kSeed);
    EXPECT_EQ(MainForm->SG->Cells(0, 1), QStringLiteral("1"));
}

TEST_F(ProgramTest, ARunThatThrowsStillRestoresTheCursor) {
    MainForm->Walker.Clock = []() -> std::time_t { throw std::runtime_error("no clock"); };
    tk::test::ExceptionBoxWatcher watcher;
    Click(MainForm, "RunButton");
    EXPECT_EQ(watcher.Messages(), QStringList{QStringLiteral("no clock")});
    EXPECT_EQ(OverrideCursor(), std::nullopt);

    // The next run shows it again and takes it away again.
    ExpectTheBusyCursorOnlyWhileARunGoesOn(kSeed);
}

// The dialog is the main window's: transient for it on the window system, no window of its own
// in the task bar, and not kept above other programs. Both stay usable.
// The dialog has one size, so its frame has no maximize box, but still its close box; the
// main window can be maximized and has one.
TEST_F(ProgramTest, OnlyTheMainWindowHasAMaximizeBox) {
    Click(MainForm, "ConfigButton");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ConfigForm));
    const Qt::WindowFlags dialog = ConfigForm->windowHandle()->flags();
    EXPECT_FALSE(dialog.testFlag(Qt::WindowMaximizeButtonHint)) << std::hex << dialog.toInt();
    EXPECT_TRUE(dialog.testFlag(Qt::WindowCloseButtonHint)) << std::hex << dialog.toInt();
    EXPECT_TRUE(dialog.testFlag(Qt::WindowTitleHint)) << std::hex << dialog.toInt();
    const Qt::WindowFlags main = MainForm->windowHandle()->flags();
    EXPECT_TRUE(main.testFlag(Qt::WindowMaximizeButtonHint)) << std::hex << main.toInt();
    EXPECT_TRUE(main.testFlag(Qt::WindowCloseButtonHint)) << std::hex << main.toInt();
}

TEST_F(ProgramTest, TheDialogBelongsToTheMainWindowAndBothStayUsable) {
    EXPECT_EQ(ConfigForm->parentWidget(), MainForm);
    EXPECT_TRUE(ConfigForm->isWindow());
    EXPECT_EQ(ConfigForm->windowType(), Qt::Dialog);
    EXPECT_FALSE(ConfigForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(ConfigForm->isModal());

    Click(MainForm, "ConfigButton");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ConfigForm));
    ASSERT_NE(ConfigForm->windowHandle(), nullptr);
    EXPECT_EQ(ConfigForm->windowHandle()->transientParent(), MainForm->windowHandle());

    Click(MainForm, "RunButton");
    EXPECT_TRUE(ConfigForm->isVisible());
    Type("StepSizeEdit", QStringLiteral("7"));
    Click(ConfigForm, "SetButton");
    EXPECT_EQ(MainForm->Walker.Settings.StepSize, 7);
}

}  // namespace
}  // namespace ui::test
