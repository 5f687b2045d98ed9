#include "toolkit/Form.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

#include "support/QtPrinters.h"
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
