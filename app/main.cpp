#include "toolkit/Application.h"
#include "ui/ConfigUnit.h"
#include "ui/MainUnit.h"

int main(int argc, char** argv) {
    tk::Application application(argc, argv);
    return application.Execute([&] {
        application.Initialize();
        application.CreateForm(MainForm);
        application.CreateForm(ConfigForm);
        application.Run();
    });
}
