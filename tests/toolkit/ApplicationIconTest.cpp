#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include "support/QtPrinters.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"

namespace tk {
namespace {

using namespace Qt::StringLiterals;

int argc = 1;
char programName[] = "toolkit_application_icon_tests";
char* argv[] = {programName, nullptr};

// The name and the picture main() gives: the picture is the program's own, carried in it.
const QString kIconName = u"io.github.randomwalk.RandomWalk"_s;
const QString kProgramPicture = u":/icons/program.png"_s;

// A desktop's icon themes, made up in a folder of their own: the hicolor theme, with or without
// the program's icon in it, and nothing of the machine's own themes.
class IconThemes {
public:
    IconThemes()
        : savedSearchPaths_(QIcon::themeSearchPaths()),
          savedFallbackPaths_(QIcon::fallbackSearchPaths()),
          savedTheme_(QIcon::themeName()) {
        QDir(folder_.path()).mkpath(u"hicolor/48x48/apps"_s);
        QFile index(folder_.filePath(u"hicolor/index.theme"_s));
        if (index.open(QIODevice::WriteOnly)) {
            index.write(
                "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                "[48x48/apps]\nSize=48\nType=Fixed\n");
        }
        QIcon::setThemeSearchPaths({folder_.path()});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(u"hicolor"_s);
    }
    ~IconThemes() {
        QIcon::setThemeSearchPaths(savedSearchPaths_);
        QIcon::setFallbackSearchPaths(savedFallbackPaths_);
        QIcon::setThemeName(savedTheme_);
    }
    IconThemes(const IconThemes&) = delete;
    IconThemes& operator=(const IconThemes&) = delete;

    // Installs a picture under the program's icon name, as the package does.
    bool Install(const QImage& picture) {
        const bool saved =
            picture.save(folder_.filePath(u"hicolor/48x48/apps/%1.png"_s.arg(kIconName)), "PNG");
        // A theme's contents are read once; new ones are seen after the search paths change.
        QIcon::setThemeSearchPaths({folder_.path()});
        return saved;
    }

private:
    QTemporaryDir folder_;
    QStringList savedSearchPaths_;
    QStringList savedFallbackPaths_;
    QString savedTheme_;
};

QImage Drawn(const QIcon& icon) {
    return icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage ProgramPicture() {
    return QImage(kProgramPicture).convertToFormat(QImage::Format_ARGB32);
}

// Run from its build tree, nothing is installed in the icon theme: every window shows the
// program's own picture.
TEST(TkApplicationIcon, WhereTheThemeHasNoneTheWindowsShowTheProgramsPicture) {
    IconThemes themes;
    Application application(argc, argv);
    application.Initialize();
    ASSERT_FALSE(ProgramPicture().isNull())
        << "the program carries no " << qPrintable(kProgramPicture);
    application.SetIcon(kIconName, kProgramPicture);
    EXPECT_EQ(Drawn(QApplication::windowIcon()), ProgramPicture());
    Form form(u"MainForm"_s, u"MainForm"_s, QRect(153, 172, 1128, 750));
    EXPECT_EQ(Drawn(form.windowIcon()), ProgramPicture());
}

// Installed, the theme's icon of that name is the one shown.
TEST(TkApplicationIcon, WhereTheThemeHasTheIconItIsShown) {
    IconThemes themes;
    QImage themed(48, 48, QImage::Format_ARGB32);
    themed.fill(QColor(0x20, 0x80, 0x40));
    ASSERT_TRUE(themes.Install(themed));
    Application application(argc, argv);
    application.Initialize();
    application.SetIcon(kIconName, kProgramPicture);
    EXPECT_EQ(Drawn(QApplication::windowIcon()), themed);
    EXPECT_NE(Drawn(QApplication::windowIcon()), ProgramPicture());
}

}  // namespace
}  // namespace tk
