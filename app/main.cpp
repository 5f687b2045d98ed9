#include <QGuiApplication>

#include "toolkit/Application.h"
#include "ui/ConfigUnit.h"
#include "ui/MainUnit.h"

int main(int argc, char** argv) {
    tk::Application application(argc, argv);
    return application.Execute([&] {
        application.Initialize();
        // The name of the desktop entry and the icon in packaging/, by which a Wayland
        // compositor ties the windows to their entry and icon, and X11 finds the icon installed.
        const QString appId = QStringLiteral("io.github.randomwalk.RandomWalk");
        QGuiApplication::setDesktopFileName(appId);
        application.SetIcon(appId, QStringLiteral(":/icons/program.png"));
        application.CreateForm(MainForm);
        application.CreateForm(ConfigForm);
        application.Run();
    });
}
