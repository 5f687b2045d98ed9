#include "toolkit/Application.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QTemporaryFile>

namespace tk {
namespace {

// Its own process, with no Qt application before this one: the application object makes it, from
// a command line full of Qt's own options, while Qt's environment variables are set as a user
// would set them.
TEST(TkApplicationArguments, QtsOptionsAreIgnoredAndItsEnvironmentStillApplies) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QTemporaryFile styleSheet;
    ASSERT_TRUE(styleSheet.open());
    styleSheet.write("QWidget { background: red; }");
    styleSheet.flush();

    std::vector<std::string> words{
        "randomwalk",       "-reverse",    "-stylesheet", styleSheet.fileName().toStdString(),
        "-platform",        "minimal",     "-style",      "windows",
        "-qwindowgeometry", "300x200+5+5", "--",          "some-file"};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());

    Application application(argc, argv.data());
    application.Initialize();
    EXPECT_EQ(QCoreApplication::arguments(), QStringList{QStringLiteral("randomwalk")});
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_NE(QApplication::style()->name(), QStringLiteral("windows"));
    EXPECT_EQ(qApp->devicePixelRatio(), 2.0);
    // main()'s own command line is left as it was.
    EXPECT_EQ(argc, static_cast<int>(words.size()));
    EXPECT_STREQ(argv[1], "-reverse");
}

}  // namespace
}  // namespace tk
