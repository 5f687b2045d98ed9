#include "toolkit/Edit.h"

#include "toolkit/ClassicMetricsStyle.h"
#include "toolkit/Placement.h"
#include "toolkit/UpDown.h"

namespace tk {

Edit::Edit(QWidget* parent, const QString& name, const QString& text, const QRect& bounds)
    : QLineEdit(parent) {
    Place(this, name, bounds);
    setStyle(ClassicMetricsStyle::Instance());
    // Set here rather than through QLineEdit's constructor: the change is announced to screen
    // readers, and only now is this object an Edit to the accessibility factory.
    setText(text);
}

UpDown* Edit::Spinner() const {
    return spinner_;
}

}  // namespace tk
