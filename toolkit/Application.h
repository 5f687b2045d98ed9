#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <QString>

class QApplication;

namespace tk {

class Form;

// The program's application object: it owns the Qt application and every form, runs the event
// loop, and is the one place where exceptions escaping a handler are caught and shown.
//
// main() reads:
//     tk::Application application(argc, argv);
//     return application.Execute([&] {
//         application.Initialize();
//         application.SetIcon(iconName, u":/icons/program.png"_s);
//         application.CreateForm(MainForm);
//         application.CreateForm(ConfigForm);
//         application.Run();
//     });
//
// Only one Application exists at a time; Instance() reaches it.
//
// The program takes no command-line arguments: Qt is given none of them either, so its own
// options (-stylesheet, -reverse, -platform, ...) have no effect. Qt's environment variables
// (QT_QPA_PLATFORM, QT_SCALE_FACTOR, ...) still apply.
class Application {
public:
    // Shows one exception's message to the user; the default is a modal message box.
    using ExceptionDisplay = std::function<void(const QString& message)>;

    // Only argv[0], the program's name, is looked at.
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application object, or nullptr when there is none.
    static Application* Instance();

    // Creates the Qt application, or adopts the one that already exists (as under a test main).
    void Initialize();

    // Gives every window the program's icon where the window system takes it from the program
    // (X11): the icon of that name in the desktop's icon theme, as installed beside the desktop
    // entry, else the picture in `pictureFile` that the program carries, for a program run
    // from its build tree. On Windows every window already has the program file's own icon, at
    // each size the system draws, and it is left so. Wayland compositors take the icon from the
    // desktop entry instead.
    void SetIcon(const QString& themeName, const QString& pictureFile);

    // Constructs a form of type F, which the application then owns until it is destroyed, and
    // stores it in `handle`. The first form created becomes the main form; every later one
    // belongs to it as a dialog, which the window manager keeps above the main form (and only
    // above it) and lists in no task bar of its own.
    template <class F>
    void CreateForm(F*& handle);

    Form* MainForm() const { return mainForm_; }

    // Shows the main form maximized and runs the event loop until the main form is closed.
    int Run();

    // Runs the start-up: an exception escaping it or the loop is shown, a non-standard one with
    // an empty message. The program then ends with 0, so that is what it returns. Where no
    // window can be shown at all (no display to reach), it says so in one line on the standard
    // error instead, and returns 1.
    int Execute(const std::function<void()>& startUp);

    void ShowException(const std::exception& error);
    // Replaces the message box, e.g. for a test that records messages; an empty display restores
    // the message box.
    void SetExceptionDisplay(ExceptionDisplay display);

    // The handler boundary every event of the toolkit goes through: runs `handler`, and shows
    // whatever it throws through the live application's display (a message box when there is
    // no application object), then returns so that the program goes on.
    static void CallHandler(const std::function<void()>& handler) noexcept;

    // Called by a form whose close box was used; closing the main form ends the loop.
    static void FormClosed(const Form* form);

private:
    void AdoptForm(std::unique_ptr<Form> form);
    void RequireInitialized() const;

    // What Qt is given: the program's name and nothing else.
    int qtArgc_ = 0;
    char* qtArgv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> ownedApplication_;
    bool initialized_ = false;
    bool quitOnLastWindowClosed_ = true;
    std::vector<std::unique_ptr<Form>> forms_;
    Form* mainForm_ = nullptr;
    ExceptionDisplay display_;
};

template <class F>
void Application::CreateForm(F*& handle) {
    static_assert(std::is_base_of_v<Form, F>, "CreateForm makes forms only");
    RequireInitialized();
    auto form = std::make_unique<F>();
    handle = form.get();
    AdoptForm(std::move(form));
}

}  // namespace tk
