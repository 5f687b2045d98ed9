#include "toolkit/Form.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include "support/QtPrinters.h"
#include "toolkit/AreaFit.h"
#include "toolkit/Edit.h"
#include "toolkit/Image.h"
#include "toolkit/Panel.h"
#include "toolkit/StringGrid.h"

namespace tk {
namespace {

using namespace Qt::StringLiterals;

const QRect kConfigBounds(451, 134, 460, 392);

// Lets the window system's resize and the handler's answer to it both arrive.
void SettleGeometry() {
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::processEvents();
    }
}

TEST(TkForm, OpensWithItsDesignedCaptionOuterBoundsAndLook) {
    Form form(u"ConfigForm"_s, u"Configuration"_s, kConfigBounds);
    form.Show();
    SettleGeometry();
    EXPECT_EQ(form.windowTitle(), u"Configuration"_s);
    EXPECT_EQ(form.objectName(), u"ConfigForm"_s);
    EXPECT_EQ(form.frameGeometry(), kConfigBounds);
    EXPECT_EQ(form.Width(), 460);
    EXPECT_EQ(form.Height(), 392);
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
}

struct DragCase {
    const char* name;
    void (*drag)(Form& form);
};

void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.name;
}

class TkFormResize : public ::testing::TestWithParam<DragCase> {};

// The dialog's own handler puts its size back whenever it changes.
TEST_P(TkFormResize, AResizeHandlerCanKeepTheOuterSize) {
    Form form(u"ConfigForm"_s, u"Configuration"_s, kConfigBounds);
    int resizes = 0;
    form.OnResize = [&] {
        ++resizes;
        form.SetWidth(460);
        form.SetHeight(392);
    };
    form.Show();
    SettleGeometry();
    resizes = 0;

    GetParam().drag(form);
    SettleGeometry();
    EXPECT_GE(resizes, 1);
    EXPECT_EQ(form.Width(), 460);
    EXPECT_EQ(form.Height(), 392);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TkFormResize,
    ::testing::Values(DragCase{"Wider", [](Form& form) { form.resize(700, form.height()); }},
                      DragCase{"Smaller", [](Form& form) { form.resize(100, 80); }},
                      DragCase{"ByTheWindowSystem",
                               [](Form& form) { form.windowHandle()->resize(600, 500); }}),
    [](const auto& test) { return std::string(test.param.name); });

// The main window's designed outer bounds, and the screen's available area they are restored
// into.
struct FitCase {
    const char* name;
    QRect area;
    QRect restored;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

const QRect kMainBounds(153, 172, 1128, 750);

class TkFormFitWithin : public ::testing::TestWithParam<FitCase> {};

TEST_P(TkFormFitWithin, MovesThenShrinksTheDesignedBoundsIntoTheArea) {
    EXPECT_EQ(FitWithin(kMainBounds, GetParam().area), GetParam().restored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TkFormFitWithin,
    ::testing::Values(
        FitCase{"RoomEnoughKeepsTheDesign", {0, 0, 1920, 1080}, kMainBounds},
        FitCase{"EdgesExactlyOnTheAreaKeepTheDesign", {153, 172, 1128, 750}, kMainBounds},
        FitCase{"BottomOffAt1366x768MovesUp", {0, 0, 1366, 768}, {153, 18, 1128, 750}},
        FitCase{
            "RightOnePixelOffAt1280x800MovesLeftAndUp", {0, 0, 1280, 800}, {152, 50, 1128, 750}},
        FitCase{"NarrowerAt1024x768ShrinksToTheWidth", {0, 0, 1024, 768}, {0, 18, 1024, 750}},
        FitCase{"SmallerBothWaysTakesTheArea", {0, 0, 800, 600}, {0, 0, 800, 600}},
        FitCase{"APanelAboveMovesItDown", {0, 200, 1920, 880}, {153, 200, 1128, 750}},
        FitCase{"APanelLeftAndBelowMovesItRightAndUp", {200, 0, 1720, 900}, {200, 150, 1128, 750}},
        FitCase{"ASecondScreenRightOfTheFirst", {1920, 0, 1366, 768}, {1920, 18, 1128, 750}},
        FitCase{"ShorterThanTheWindowShrinksTheHeightOnly", {0, 0, 1920, 700}, {153, 0, 1128, 700}},
        FitCase{"NoScreenKnownKeepsTheDesign", {}, kMainBounds}),
    [](const auto& test) { return std::string(test.param.name); });

// Restored, a form shown maximized is wholly on its screen, at its designed size where that fits:
// the offscreen screen is narrower than the main window.
TEST(TkForm, ShownMaximizedIsRestoredWithinTheScreen) {
    Form form(u"MainForm"_s, u"MainForm"_s, kMainBounds);
    const QRect area = form.screen()->availableGeometry();
    ASSERT_LT(area.width(), kMainBounds.width());
    form.ShowMaximized();
    SettleGeometry();
    ASSERT_TRUE(form.isMaximized());
    const QRect client = form.geometry();
    const QRect outer = form.frameGeometry();
    const QMargins frame(client.left() - outer.left(), client.top() - outer.top(),
                         outer.right() - client.right(), outer.bottom() - client.bottom());
    const QRect restored = form.normalGeometry() + frame;
    EXPECT_TRUE(area.contains(restored)) << ::testing::PrintToString(restored) << " is not within "
                                         << ::testing::PrintToString(area);
    EXPECT_EQ(restored.size(), kMainBounds.size().boundedTo(area.size()));
}

// A dialog of fixed size: its size limits hold the client size the frame leaves, so that the
// window manager offers no resizing, and a resize by another hand is held to it. It asks for no
// maximize box, which would do nothing, and keeps its title, minimize and close boxes; made
// resizable again, it has its maximize box back.
TEST(TkForm, NotResizableFixesItsDesignedSize) {
    Form form(u"ConfigForm"_s, u"Configuration"_s, kConfigBounds);
    form.SetResizable(false);
    form.Show();
    SettleGeometry();
    EXPECT_FALSE(form.windowHandle()->flags().testFlag(Qt::WindowMaximizeButtonHint));
    for (const Qt::WindowType kept : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint,
                                      Qt::WindowMinimizeButtonHint, Qt::WindowCloseButtonHint}) {
        EXPECT_TRUE(form.windowHandle()->flags().testFlag(kept))
            << form.windowHandle()->flags().toInt();
    }
    EXPECT_EQ(form.frameGeometry(), kConfigBounds);
    EXPECT_EQ(form.minimumSize(), form.size());
    EXPECT_EQ(form.maximumSize(), form.size());
    EXPECT_EQ(form.windowHandle()->minimumSize(), form.windowHandle()->maximumSize());

    form.resize(700, 500);
    SettleGeometry();
    EXPECT_EQ(form.Width(), 460);
    EXPECT_EQ(form.Height(), 392);

    // Its own outer size can still be set, and stays fixed at the new one.
    form.SetWidth(500);
    EXPECT_EQ(form.Width(), 500);
    EXPECT_EQ(form.maximumWidth(), form.width());

    form.SetResizable(true);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.windowHandle()->flags().testFlag(Qt::WindowMaximizeButtonHint));
    form.resize(700, 500);
    SettleGeometry();
    EXPECT_EQ(form.size(), QSize(700, 500));
}

TEST(TkForm, CloseBoxHidesTheFormAndKeepsItsState) {
    QPointer<Form> form = new Form(u"ConfigForm"_s, u"Configuration"_s, kConfigBounds);
    auto* edit = new Edit(form, u"NFactorEdit"_s, u"50"_s, QRect(152, 24, 41, 21));
    form->Show();
    edit->SetText(u"20"_s);
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    ASSERT_FALSE(form.isNull());
    form->Show();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(edit->text(), u"20"_s);
    delete form;
}

// The main window's layout: a top strip of buttons, and below it a white panel split between the
// plot and the step table at the right edge.
TEST(TkForm, DockedControlsShareTheClientAreaAsDesigned) {
    Form form(u"MainForm"_s, u"MainForm"_s, QRect(153, 172, 1128, 750));
    auto* top = new Panel(&form, u"TopPanel"_s, Dock::Top(41));
    auto* client = new Panel(&form, u"ClientPanel"_s, Dock::Client());
    auto* image = new Image(client, u"Image"_s, Dock::Client());
    auto* grid = new StringGrid(client, u"SG"_s, Dock::Right(320), {.ColCount = 4, .RowCount = 10});
    form.Show();
    SettleGeometry();
    const QSize area = form.size();

    EXPECT_EQ(top->geometry(), QRect(0, 0, area.width(), 41));
    EXPECT_EQ(client->geometry(), QRect(0, 41, area.width(), area.height() - 41));
    // Both inside the client panel's one-pixel bevel.
    const QRect inside = client->contentsRect();
    EXPECT_EQ(inside, client->rect().adjusted(1, 1, -1, -1));
    EXPECT_EQ(grid->geometry(), QRect(inside.right() - 319, inside.top(), 320, inside.height()));
    EXPECT_EQ(image->geometry(),
              QRect(inside.left(), inside.top(), inside.width() - 320, inside.height()));

    form.resize(800, 500);
    SettleGeometry();
    EXPECT_EQ(top->width(), 800);
    EXPECT_EQ(grid->width(), 320);
    EXPECT_EQ(image->Width() + grid->width(), 800 - 2);
    EXPECT_EQ(image->Height(), 500 - 41 - 2);
}

}  // namespace
}  // namespace tk
