#include "toolkit/Application.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

#include "toolkit/AccessibleFactory.h"
#include "toolkit/DisplayCheck.h"
#include "toolkit/Form.h"

namespace tk {

namespace {

Application* current = nullptr;

// Thrown by Initialize where Qt could show no window; Execute reports it without one.
class NoDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString MessageOf(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

void ShowMessageBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message,
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ExceptionBox"));
    box.exec();
}

void Report(const std::exception& error) noexcept {
    try {
        if (current != nullptr) {
            current->ShowException(error);
        } else {
            ShowMessageBox(MessageOf(error));
        }
    } catch (...) {
        // Showing the message failed as well (out of memory, a throwing display). Nothing is
        // left to tell the user with, and Qt must not see the exception.
        std::fputs("an exception escaped an event handler and could not be shown\n", stderr);
    }
}

}  // namespace

Application::Application(int& argc, char** argv) {
    if (current != nullptr) {
        throw std::logic_error("only one application object can exist at a time");
    }
    if (argc > 0 && argv != nullptr && argv[0] != nullptr) {
        qtArgc_ = 1;
        qtArgv_[0] = argv[0];
    }
    current = this;
}

Application::~Application() {
    // Newest first: a dialog goes before the main form it reaches into.
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    if (initialized_ && !ownedApplication_) {
        QApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed_);
    }
    ownedApplication_.reset();
    current = nullptr;
}

Application* Application::Instance() {
    return current;
}

void Application::Initialize() {
    if (QApplication::instance() == nullptr) {
        if (const auto why = WhyNoSystemDisplay()) {
            throw NoDisplay(*why);
        }
        ownedApplication_ = std::make_unique<QApplication>(qtArgc_, qtArgv_);
    } else if (qobject_cast<QApplication*>(QApplication::instance()) == nullptr) {
        throw std::logic_error("the program's windows need a QApplication");
    }
    if (!initialized_) {
        quitOnLastWindowClosed_ = QApplication::quitOnLastWindowClosed();
    }
    // A form's native window, made before its first show, would otherwise make every sibling of
    // the form native: for the dialog, the main form's panels. On Wayland those become
    // subsurfaces, whose repaints Qt 6.4 damages at the wrong offset, leaving the bottom of the
    // plot and table unrepainted.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // Only the main form ends the loop; hiding the dialog last must not.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallAccessibleFactory();
    initialized_ = true;
}

void Application::RequireInitialized() const {
    if (!initialized_) {
        throw std::logic_error("Application::Initialize must come before CreateForm");
    }
}

void Application::AdoptForm(std::unique_ptr<Form> form) {
    if (mainForm_ == nullptr) {
        mainForm_ = form.get();
    } else {
        // A dialog of the main form, as the window system knows owned windows: transient for it.
        // The application still destroys it, before the main form.
        form->setParent(mainForm_, form->windowFlags() | Qt::Dialog);
    }
    forms_.push_back(std::move(form));
}

int Application::Run() {
    RequireInitialized();
    if (mainForm_ != nullptr) {
        mainForm_->ShowMaximized();
    }
    return QApplication::exec();
}

int Application::Execute(const std::function<void()>& startUp) {
    try {
        startUp();
    } catch (const NoDisplay& error) {
        const char* path = qtArgv_[0] != nullptr ? qtArgv_[0] : "randomwalk";
        const char* slash = std::strrchr(path, '/');
        std::fprintf(stderr, "%s: %s\n", slash != nullptr ? slash + 1 : path, error.what());
        return 1;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error(""));
    }
    return 0;
}

void Application::ShowException(const std::exception& error) {
    if (display_) {
        display_(MessageOf(error));
        return;
    }
    // Start-up can fail before Initialize; the message box still needs its Qt application.
    if (!initialized_) {
        try {
            Initialize();
        } catch (...) {
            std::fprintf(stderr, "%s\n", error.what());
            return;
        }
    }
    ShowMessageBox(MessageOf(error));
}

void Application::SetExceptionDisplay(ExceptionDisplay display) {
    display_ = std::move(display);
}

void Application::CallHandler(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        Report(error);
    } catch (...) {
        Report(std::runtime_error(""));
    }
}

void Application::FormClosed(const Form* form) {
    if (current != nullptr && form == current->mainForm_) {
        QApplication::exit(0);
    }
}

}  // namespace tk
