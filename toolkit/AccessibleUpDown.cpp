#include "toolkit/AccessibleUpDown.h"

#include <QList>

#include "toolkit/Event.h"
#include "toolkit/UpDown.h"

namespace tk {

AccessibleUpDown::AccessibleUpDown(UpDown* upDown)
    : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

UpDown* AccessibleUpDown::Spinner() const {
    return static_cast<UpDown*>(widget());
}

void* AccessibleUpDown::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QStringList AccessibleUpDown::actionNames() const {
    return {increaseAction(), decreaseAction()};
}

void AccessibleUpDown::doAction(const QString& actionName) {
    const int direction =
        actionName == increaseAction() ? 1 : (actionName == decreaseAction() ? -1 : 0);
    if (direction == 0) {
        return;
    }
    Spinner()->Step(direction);
    Spinner()->OnMouseUp();
}

QStringList AccessibleUpDown::keyBindingsForAction(const QString& /*actionName*/) const {
    // Up and Down step the spinner from its edit box, which is where the focus goes; the
    // spinner itself takes no keys.
    return {};
}

}  // namespace tk
