#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QList>
#include <QString>
#include <QWidget>

#include "ProgramFixture.h"
#include "TabOrder.h"
#include "toolkit/Edit.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/UpDown.h"

namespace ui::test {
namespace {

// Every control of both windows, found by walking the windows rather than by a list of names, so
// that a control added to either window is checked as soon as it exists: a screen reader must be
// able to name it, and a keyboard user must meet it where the window's reading order puts it.
class EveryControlTest : public ProgramTest {
protected:
    struct Window {
        tk::Form* form;
        const std::vector<const char*>& tabOrder;
    };

    static std::vector<Window> Windows() {
        return {{MainForm, kMainWindowTabOrder}, {ConfigForm, kDialogTabOrder}};
    }

    // What the window's designer placed in it: Qt's own parts of a control (a table's scroll bars
    // and headers) carry no name or a "qt_" one. Panels and group boxes only hold controls, and
    // labels caption them; the dialog is a window of its own, though the main window owns it.
    static bool IsControl(const QWidget* widget, const QWidget* form) {
        const QString name = widget->objectName();
        return widget->window() == form && !name.isEmpty() && !name.startsWith(u"qt_") &&
               qobject_cast<const tk::Panel*>(widget) == nullptr &&
               qobject_cast<const tk::GroupBox*>(widget) == nullptr &&
               qobject_cast<const tk::Label*>(widget) == nullptr;
    }

    static std::vector<QWidget*> Controls(QWidget* form) {
        std::vector<QWidget*> controls;
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            if (IsControl(widget, form)) {
                controls.push_back(widget);
            }
        }
        return controls;
    }

    static QString NameOf(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }

    // The box a spinner is bound to: the one whose text changes when the spinner steps.
    static QWidget* BoxOf(tk::UpDown* spinner, QWidget* form) {
        const QList<tk::Edit*> boxes = form->findChildren<tk::Edit*>();
        std::vector<QString> before;
        for (const tk::Edit* box : boxes) {
            before.push_back(box->text());
        }
        spinner->Step(spinner->Position() < spinner->Max() ? 1 : -1);
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            if (boxes[i]->text() != before[static_cast<std::size_t>(i)]) {
                return boxes[i];
            }
        }
        return nullptr;
    }
};

// A button or a choice is named by its caption. Any other control is given a name: one with none
// would be read by the caption of its group box, every box of "Range" as "Range". A box is named by
// the label that captions it, trimmed, and a spinner by its box: it is the same value. The table
// and the plot have no caption, and a name all the same.
TEST_F(EveryControlTest, HasTheAccessibleNameOfTheWordsThatCaptionIt) {
    for (const Window& window : Windows()) {
        std::map<const QWidget*, const tk::Label*> labelOf;
        for (const tk::Label* label : window.form->findChildren<tk::Label*>()) {
            if (label->buddy() != nullptr) {
                labelOf[label->buddy()] = label;
            }
        }
        const std::vector<QWidget*> controls = Controls(window.form);
        for (const char* stop : window.tabOrder) {
            EXPECT_TRUE(std::ranges::count(controls, Find<QWidget>(window.form, stop)) == 1)
                << stop << " is not among the controls checked";
        }
        for (QWidget* control : controls) {
            SCOPED_TRACE(control->objectName().toStdString());
            const QString name = NameOf(control);
            if (const auto* button = qobject_cast<QAbstractButton*>(control)) {
                EXPECT_FALSE(name.isEmpty()) << "no caption";
                EXPECT_EQ(name, button->text());
                continue;
            }
            EXPECT_FALSE(control->accessibleName().isEmpty()) << "given no name";
            if (labelOf.contains(control)) {
                EXPECT_EQ(name, labelOf[control]->text().trimmed());
            } else if (auto* spinner = qobject_cast<tk::UpDown*>(control)) {
                QWidget* box = BoxOf(spinner, window.form);
                ASSERT_NE(box, nullptr) << "the spinner steps no box";
                EXPECT_EQ(name, NameOf(box)) << "the name of " << box->objectName().toStdString();
            }
        }
    }
}

// Walked round the window's focus chain from its first stop, the controls that Tab stops at come
// in the designed order, each once: a control made and left out of the chain would come where it
// was made, out of its group. The plot and the spinners take no focus; the dialog's "Total" only
// displays, and a radio group is one stop, at its checked choice.
TEST_F(EveryControlTest, ThatTabStopsAtHasItsPlaceInTheDesignedOrder) {
    for (const Window& window : Windows()) {
        SCOPED_TRACE(window.form->objectName().toStdString());
        QWidget* first = Find<QWidget>(window.form, window.tabOrder.front());
        ASSERT_NE(first, nullptr);
        std::vector<std::string> met;
        QWidget* widget = first;
        do {
            if (IsControl(widget, window.form) && widget->isEnabled() &&
                (widget->focusPolicy() & Qt::TabFocus) != 0) {
                met.push_back(widget->objectName().toStdString());
            }
            widget = widget->nextInFocusChain();
        } while (widget != first);
        EXPECT_EQ(met, std::vector<std::string>(window.tabOrder.begin(), window.tabOrder.end()));
    }
}

}  // namespace
}  // namespace ui::test
