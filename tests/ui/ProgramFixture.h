#pragma once

#include <ctime>
#include <memory>

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <QTest>
#include <QWidget>

#include "support/PlentyOfMemory.h"
#include "support/QtPrinters.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/Edit.h"
#include "ui/ConfigUnit.h"
#include "ui/MainUnit.h"

namespace ui::test {

// Both windows, created as the program creates them, with the walk's clock stopped at a known
// second and memory to spare for the walk's paths. Controls are found by their object names and
// driven with the mouse and the keyboard.
class ProgramTest : public ::testing::Test {
protected:
    static constexpr std::time_t kSeed = 1000;

    void SetUp() override {
        // The spinners group with the locale's separator; these tests read en_US texts.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        application_ = std::make_unique<tk::Application>(argc_, argv_);
        application_->Initialize();
        application_->CreateForm(MainForm);
        application_->CreateForm(ConfigForm);
        MainForm->Walker.Clock = [] { return kSeed; };
        MainForm->Walker.SetMemoryPolicy(walk::testing::PlentyOfMemory());
        MainForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
    }

    void TearDown() override {
        application_.reset();
        MainForm = nullptr;
        ConfigForm = nullptr;
        QLocale::setDefault(savedLocale_);
    }

public:
    template <class Control>
    static Control* Find(QWidget* form, const char* name) {
        auto* control = form->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static void Click(QWidget* form, const char* buttonName) {
        QTest::mouseClick(Find<tk::Button>(form, buttonName), Qt::LeftButton);
    }

    // Replaces the edit box's text by typing, as a person would: select all, then type.
    static void Type(const char* editName, const QString& text) {
        auto* edit = Find<tk::Edit>(ConfigForm, editName);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            QTest::keyClicks(edit, text);
        }
    }

    // Runs what the event loop runs after a handler: the deferred repaints and grid updates.
    static void LetEventsRun() { QCoreApplication::processEvents(); }

protected:
private:
    inline static int argc_ = 1;
    inline static char name_[] = "ui_tests";
    inline static char* argv_[] = {name_, nullptr};
    std::unique_ptr<tk::Application> application_;
    QLocale savedLocale_;
};

}  // namespace ui::test
