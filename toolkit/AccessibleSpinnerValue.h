#pragma once

#include <QAccessibleValueInterface>
#include <QVariant>

namespace tk {

class UpDown;

// A spinner's position as a screen reader's value, its range and its step: what the spinner's
// own interface and that of its edit box both give. Nothing where there is no spinner.
class AccessibleSpinnerValue : public QAccessibleValueInterface {
public:
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

protected:
    virtual UpDown* Spinner() const = 0;
};

}  // namespace tk
