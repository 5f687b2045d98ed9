#include <QGuiApplication>

#include "toolkit/Application.h"
#include "ui/ConfigUnit.h"
#include "ui/MainUnit.h"

int main(int argc, char** argv) {
    tk::Application application(argc, argv);
    return application.Execute([&] {
        application.Initialize();
        // The name of the desktop entry in packaging/, by which a Wayland compositor ties the
        // windows to their entry and icon.
        QGuiApplication::setDesktopFileName(QStringLiteral("io.github.randomwalk.RandomWalk"));
        application.CreateForm(MainForm);
        application.CreateForm(ConfigForm);
        application.Run();
    });
}
