/*
 * Throws exceptions out of event handlers and start-up code, and checks that each one ends as a
 * message to the user while the program keeps running. Most tests build an Application, call
 * Initialize, make or show a form, and then send it real mouse clicks or resizes. Messages are
 * read in one of two ways: an ExceptionBoxWatcher closes the real message box and records its
 * text, or SetExceptionDisplay replaces the box with a lambda that fills a list. Each Application
 * lives only inside its test, because one test requires that none exists.
 */
#include "toolkit/Application.h"

#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "support/ExceptionBoxWatcher.h"
#include "support/QtPrinters.h"
#include "toolkit/Button.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/UpDown.h"

namespace tk {
namespace {

using namespace Qt::StringLiterals;

// At namespace scope these outlive every Application built from them; argv ends in a null pointer,
// as main's does.
int argc = 1;
char programName[] = "toolkit_application_tests";
char* argv[] = {programName, nullptr};

class TestMainForm : public Form {
public:
    TestMainForm() : Form(u"MainForm"_s, u"MainForm"_s, QRect(153, 172, 1128, 750)) {
        RunButton = new Button(this, u"RunButton"_s, u"Run"_s, QRect(176, 8, 49, 25));
    }

    Button* RunButton;
};

class TestConfigForm : public Form {
public:
    TestConfigForm() : Form(u"ConfigForm"_s, u"Configuration"_s, QRect(451, 134, 460, 392)) {}
};

// What a handler throws, and the message the user then reads.
struct ThrowCase {
    const char* name;
    void (*raise)();
    const char16_t* message;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name.
void PrintTo(const ThrowCase& c, std::ostream* out) {
    *out << c.name;
}

// The bytes c3 bc are the UTF-8 form of U+00FC, so that case fails if what() is read as Latin-1,
// which would give two characters. The text for bad_alloc is the one libstdc++ and libc++ return;
// the standard leaves it to the implementation.
const ThrowCase kThrowCases[] = {
    {"RuntimeError", [] { throw std::runtime_error("the walk failed"); }, u"the walk failed"},
    {"BadAlloc", [] { throw std::bad_alloc(); }, u"std::bad_alloc"},
    {"Utf8Message", [] { throw std::runtime_error("Schrittweite \xc3\xbc"); },
     u"Schrittweite \u00fc"},
    {"NotAStandardException", [] { throw 42; }, u""},
};

class TkApplicationHandlers : public ::testing::TestWithParam<ThrowCase> {};

// The message box opens with the exception's text, and once it is closed the same button works
// again: the program went on.
TEST_P(TkApplicationHandlers, ExceptionFromAClickIsShownAndTheProgramGoesOn) {
    const ThrowCase& c = GetParam();
    Application application(argc, argv);
    application.Initialize();
    TestMainForm* form = nullptr;
    // CreateForm sets the pointer passed to it, and the pointer's type says which form to make.
    // Initialize has to come first.
    application.CreateForm(form);
    form->Show();
    int clicks = 0;
    form->RunButton->OnClick = [&] {
        // Counted before the throw, so a click whose handler fails still counts.
        ++clicks;
        c.raise();
    };

    // Has to live before the click: the box runs its own event loop inside the handler call, so
    // mouseClick returns only once the watcher has closed the box.
    test::ExceptionBoxWatcher watcher;
    QTest::mouseClick(form->RunButton, Qt::LeftButton);
    ASSERT_EQ(watcher.Messages(), QStringList{QString::fromUtf16(c.message)});
    QTest::mouseClick(form->RunButton, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(watcher.Messages().size(), 2);
    EXPECT_TRUE(form->isVisible());
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TkApplicationHandlers, ::testing::ValuesIn(kThrowCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Every kind of event reaches its handler through the same boundary.
struct EventCase {
    const char* name;
    // Attaches the handler to one kind of event, then causes that event once.
    void (*fire)(Form& form, const std::function<void()>& handler);
};

void PrintTo(const EventCase& c, std::ostream* out) {
    *out << c.name;
}

class TkApplicationEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(TkApplicationEvents, EveryEventGoesThroughTheExceptionDisplay) {
    Application application(argc, argv);
    application.Initialize();
    QStringList shown;
    application.SetExceptionDisplay([&](const QString& message) { shown.append(message); });
    Form form(u"TestForm"_s, u"Test"_s, QRect(0, 0, 300, 200));
    form.Show();
    // Delivers the events that come from showing the form before any handler is attached, so the
    // list holds only what the fired event caused.
    QCoreApplication::processEvents();

    GetParam().fire(form, [] { throw std::runtime_error("from a handler"); });
    EXPECT_EQ(shown, QStringList{u"from a handler"_s});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TkApplicationEvents,
    ::testing::Values(EventCase{"ButtonClick",
                                [](Form& form, const std::function<void()>& handler) {
                                    auto* button =
                                        new Button(&form, u"B"_s, u"B"_s, QRect(8, 8, 49, 25));
                                    button->OnClick = handler;
                                    QTest::mouseClick(button, Qt::LeftButton);
                                }},
                      EventCase{"SpinnerMouseUp",
                                [](Form& form, const std::function<void()>& handler) {
                                    auto* edit =
                                        new Edit(&form, u"E"_s, u"1"_s, QRect(8, 8, 41, 21));
                                    auto* upDown = new UpDown(edit, u"U"_s, {});
                                    upDown->OnMouseUp = handler;
                                    QTest::mouseClick(upDown, Qt::LeftButton, Qt::NoModifier,
                                                      QPoint(9, 4));
                                }},
                      EventCase{"FormResize",
                                [](Form& form, const std::function<void()>& handler) {
                                    form.OnResize = handler;
                                    // The size must differ from the form's 300 x 200, or Qt sends
                                    // no resize event.
                                    form.resize(320, 240);
                                    QCoreApplication::processEvents();
                                }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TkApplication, WithoutAnApplicationObjectHandlersStillShowTheirExceptions) {
    // Stops the test if an Application is still alive, since the call below would then not test
    // the case without one.
    ASSERT_EQ(Application::Instance(), nullptr);
    test::ExceptionBoxWatcher watcher;
    Application::CallHandler([] { throw std::runtime_error("no application"); });
    EXPECT_EQ(watcher.Messages(), QStringList{u"no application"_s});
}

struct StartUpCase {
    const char* name;
    void (*startUp)(Application& application);
    // The messages expected, in order; an empty list means that nothing may be shown.
    QStringList shown;
};

void PrintTo(const StartUpCase& c, std::ostream* out) {
    *out << c.name;
}

class TkApplicationStartUp : public ::testing::TestWithParam<StartUpCase> {};

TEST_P(TkApplicationStartUp, ExitCodeIsZeroAndEscapingExceptionsAreShown) {
    const StartUpCase& c = GetParam();
    Application application(argc, argv);
    QStringList shown;
    application.SetExceptionDisplay([&](const QString& message) { shown.append(message); });
    // The exception must end at the display and not leave Execute, and the result is 0 whether or
    // not start-up failed.
    EXPECT_EQ(application.Execute([&] { c.startUp(application); }), 0);
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TkApplicationStartUp,
    ::testing::Values(StartUpCase{"Clean", [](Application& app) { app.Initialize(); }, {}},
                      StartUpCase{"StandardException",
                                  [](Application&) { throw std::runtime_error("start failed"); },
                                  {u"start failed"_s}},
                      StartUpCase{"OtherException", [](Application&) { throw 7; }, {QString()}},
                      StartUpCase{"FormBeforeInitializeIsAnError",
                                  [](Application& app) {
                                      // Initialize is left out on purpose: the misuse must surface
                                      // as an exception with the message below.
                                      TestMainForm* form = nullptr;
                                      app.CreateForm(form);
                                  },
                                  {u"Application::Initialize must come before CreateForm"_s}}),
    [](const auto& test) { return std::string(test.param.name); });

// Start-up as the program does it. The loop starts with the main form maximized and the dialog
// hidden; closing the dialog leaves the loop running, closing the main form ends it.
TEST(TkApplication, RunShowsTheMainFormMaximizedUntilItIsClosed) {
    // A QPointer turns null when its object is deleted. Both are declared outside the block, so
    // they can still be asked after the application is gone.
    QPointer<TestMainForm> mainForm;
    QPointer<TestConfigForm> configForm;
    bool loopOutlivedTheDialog = false;
    {
        Application application(argc, argv);
        application.Initialize();
        TestMainForm* mainHandle = nullptr;
        TestConfigForm* configHandle = nullptr;
        // The first form created becomes the main form, so the order of these two calls matters.
        application.CreateForm(mainHandle);
        application.CreateForm(configHandle);
        mainForm = mainHandle;
        configForm = configHandle;
        EXPECT_EQ(application.MainForm(), mainHandle);

        // Context object for the timers. It is destroyed before the application, and a timer still
        // pending then is dropped instead of firing in a later test.
        QObject steps;
        // Queued before Run, so the checks happen inside the loop, once Run has shown the main
        // form.
        QTimer::singleShot(0, &steps, [&] {
            EXPECT_TRUE(mainForm->isVisible());
            EXPECT_TRUE(mainForm->isMaximized());
            EXPECT_FALSE(configForm->isVisible());
            configForm->Show();
            configForm->close();
            // A second timer needs another pass of the loop, so reaching it proves that closing
            // the dialog did not end the loop.
            QTimer::singleShot(0, &steps, [&] {
                loopOutlivedTheDialog = true;
                // Closing only hides a form; the object stays until the application is destroyed.
                EXPECT_FALSE(configForm.isNull());
                mainForm->close();
                // Only reached if closing the main form failed to end the loop.
                QTimer::singleShot(0, &steps, [] { QApplication::exit(1); });
            });
        });
        // A loop that outlives the main form is ended with code 1, so the fault shows here as a
        // wrong result and not as a hang.
        EXPECT_EQ(application.Run(), 0);
        EXPECT_TRUE(loopOutlivedTheDialog);
        EXPECT_FALSE(mainForm.isNull());
    }
    // The application owned both forms.
    EXPECT_TRUE(mainForm.isNull());
    EXPECT_TRUE(configForm.isNull());
    EXPECT_EQ(Application::Instance(), nullptr);
}

}  // namespace
}  // namespace tk
