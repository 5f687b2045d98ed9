// The form on a real X server whose window manager says it tells a window's frame and has not
// told it yet: the first show waits for the answer. The test gives the answer itself, as the
// window manager would, so nothing here races the form's own give-up: should the give-up come
// first, it reads the same frame from the window.
#include "toolkit/Form.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QTest>

#include <xcb/xcb.h>

#include "support/QtPrinters.h"

namespace tk {
namespace {

using namespace Qt::StringLiterals;

const QRect kConfigBounds(451, 134, 460, 392);
const QMargins kFrame(4, 22, 4, 4);

xcb_connection_t* Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Sets _NET_FRAME_EXTENTS on the form's window, as the window manager answers a frame request,
// and waits until the server has it.
void AnswerFrame(Form& form, const QMargins& frame) {
    xcb_connection_t* connection = Connection();
    const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    ASSERT_NE(atom, nullptr);
    const std::array<std::uint32_t, 4> extents{
        static_cast<std::uint32_t>(frame.left()), static_cast<std::uint32_t>(frame.right()),
        static_cast<std::uint32_t>(frame.top()), static_cast<std::uint32_t>(frame.bottom())};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(form.winId()),
                        atom->atom, XCB_ATOM_CARDINAL, 32, extents.size(), extents.data());
    std::free(atom);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

class TkFormAwaitingTheFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s) << "this test needs an X server";
    }
};

TEST_F(TkFormAwaitingTheFrame, IsShownOnceTheWindowManagerAnswersAtItsDesignedOuterBounds) {
    Form form(u"ConfigForm"_s, u"Configuration"_s, kConfigBounds);
    form.Show();
    ASSERT_FALSE(form.isVisible()) << "shown before the window manager answered: is the X "
                                      "server's root missing _NET_REQUEST_FRAME_EXTENTS?";
    AnswerFrame(form, kFrame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isVisible(); }, 30'000));
    EXPECT_EQ(form.geometry(), kConfigBounds - kFrame);
}

// The latest wish wins: a form hidden while its first show waits stays hidden once the answer
// comes, and shows at once when asked again.
TEST_F(TkFormAwaitingTheFrame, AHideBeforeTheAnswerKeepsItHidden) {
    Form form(u"ConfigForm"_s, u"Configuration"_s, kConfigBounds);
    form.Show();
    ASSERT_FALSE(form.isVisible());
    form.Hide();
    AnswerFrame(form, kFrame);
    // Fitted to the frame: the answer has been taken.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.geometry() == kConfigBounds - kFrame; }, 30'000))
        << ::testing::PrintToString(form.geometry());
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible()) << "the show asked for before the hide came after it";

    form.Show();
    EXPECT_TRUE(form.isVisible()) << "a fitted form shows at once";
}

}  // namespace
}  // namespace tk
