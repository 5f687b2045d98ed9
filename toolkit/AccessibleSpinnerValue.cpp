/*
 * Forwards a reader's value calls to the spinner that Spinner() returns at the time of the call.
 * That may be null, as for an edit box without a spinner; reads then give an invalid QVariant and
 * writes are dropped.
 */
#include "toolkit/AccessibleSpinnerValue.h"

#include "toolkit/UpDown.h"

namespace tk {

QVariant AccessibleSpinnerValue::currentValue() const {
    return Spinner() == nullptr ? QVariant() : QVariant(int{Spinner()->Position()});
}

void AccessibleSpinnerValue::setCurrentValue(const QVariant& value) {
    bool isNumber = false;
    // A failed conversion also yields 0, so the flag is what keeps text such as "abc" from moving
    // the spinner to 0.
    const int position = value.toInt(&isNumber);
    if (Spinner() != nullptr && isNumber) {
        Spinner()->SetPosition(position);
    }
}

QVariant AccessibleSpinnerValue::maximumValue() const {
    return Spinner() == nullptr ? QVariant() : QVariant(int{Spinner()->Max()});
}

QVariant AccessibleSpinnerValue::minimumValue() const {
    return Spinner() == nullptr ? QVariant() : QVariant(int{Spinner()->Min()});
}

QVariant AccessibleSpinnerValue::minimumStepSize() const {
    return Spinner() == nullptr ? QVariant() : QVariant(int{Spinner()->Increment()});
}

}  // namespace tk
