#include "support/ExceptionBoxWatcher.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include <QApplication>

#include "support/QtPrinters.h"
#include "toolkit/Application.h"

namespace tk::test {
namespace {

void ThrowFromAHandler(const char* message) {
    Application::CallHandler([message] { throw std::runtime_error(message); });
}

// A handler's error that no test expected opens the exception box; the test fails with the box's
// message instead of waiting for someone to close it, and goes on.
TEST(TestSupport, AnExceptionBoxNoTestExpectedFailsTheTestWithItsMessage) {
    EXPECT_NONFATAL_FAILURE(ThrowFromAHandler("unexpected"),
                            "an exception message box opened with no test expecting it: "
                            "\"unexpected\"");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // While a watcher lives, the boxes are the test's to expect.
    ExceptionBoxWatcher watcher;
    ThrowFromAHandler("expected");
    EXPECT_EQ(watcher.Messages(), QStringList{QStringLiteral("expected")});
}

}  // namespace
}  // namespace tk::test
