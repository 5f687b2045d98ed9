#include "toolkit/RadioButton.h"

#include <QFocusEvent>

#include "toolkit/ClassicIndicatorStyle.h"

namespace tk {

RadioButton::RadioButton(QWidget* parent, const QString& name, const QString& caption,
                         const QRect& bounds)
    : QRadioButton(caption, parent) {
    setObjectName(name);
    setGeometry(bounds);
    setStyle(ClassicIndicatorStyle::Instance());
    // Qt groups auto-exclusive buttons by parent widget, which is the group box.
    setAutoExclusive(true);
}

void RadioButton::focusInEvent(QFocusEvent* event) {
    // Qt enters a group at whichever choice comes first in the tab order; a keyboard user
    // expects the current one, and a screen reader then announces the current choice.
    const bool tabbedIn =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (tabbedIn && !isChecked() && autoExclusive()) {
        const auto choices =
            parentWidget()->findChildren<RadioButton*>(QString(), Qt::FindDirectChildrenOnly);
        for (RadioButton* choice : choices) {
            if (choice->isChecked() && choice->autoExclusive() && choice->isEnabled()) {
                choice->setFocus(event->reason());
                return;
            }
        }
    }
    QRadioButton::focusInEvent(event);
}

}  // namespace tk
