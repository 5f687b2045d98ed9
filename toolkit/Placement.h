#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace tk {

// Where a form's designer put a control: its name, which the program, its tests and the
// accessibility tree find it by, and its bounds in its parent, in logical pixels.
inline void Place(QWidget* control, const QString& name, const QRect& bounds) {
    control->setObjectName(name);
    control->setGeometry(bounds);
}

}  // namespace tk
