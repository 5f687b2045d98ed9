#include "toolkit/RadioButton.h"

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

}  // namespace tk
