#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

#include "support/ExceptionBoxWatcher.h"

// Test discovery lists the tests at build time, where there may be no display: listing needs no
// QApplication, so none is made for it.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    // ctest sets this; a test binary started by hand should not need a display either.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // A window repaints on a platform timer of 5 ms by default; at 0 it repaints on the next
    // pass of the event loop, so tests that look at painting need not wait for a clock.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME")) {
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    }
    QApplication application(argc, argv);
    tk::test::FailTestsOnUnwatchedExceptionBoxes();
    return RUN_ALL_TESTS();
}
