#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "toolkit/AccessibleSpinnerValue.h"

namespace tk {

class UpDown;

// What a screen reader sees of a spinner: a spin button with the spinner's position as its
// value, and "increase" and "decrease" actions that do what a click on an arrow does, release
// included. The spinner never takes the focus, so these actions are how an assistive tool steps
// it without the keyboard.
class AccessibleUpDown : public QAccessibleWidget, public AccessibleSpinnerValue {
public:
    explicit AccessibleUpDown(UpDown* upDown);

    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    UpDown* Spinner() const override;
};

}  // namespace tk
