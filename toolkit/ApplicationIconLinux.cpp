#include <QApplication>
#include <QIcon>
#include <QString>

#include "toolkit/Application.h"

namespace tk {

// QIcon's own search of the icon theme covers hicolor, where the package installs the icon, on
// any desktop. The picture is a PNG: Qt reads it itself, where an SVG would need Qt's SVG
// plugins at run time, which the program does not otherwise depend on.
void Application::SetIcon(const QString& themeName, const QString& pictureFile) {
    RequireInitialized();
    QApplication::setWindowIcon(QIcon::fromTheme(themeName, QIcon(pictureFile)));
}

}  // namespace tk
