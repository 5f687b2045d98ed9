#include "toolkit/GroupBox.h"

namespace tk {

GroupBox::GroupBox(QWidget* parent, const QString& name, const QString& caption,
                   const QRect& bounds)
    : QGroupBox(caption, parent) {
    setObjectName(name);
    setGeometry(bounds);
}

}  // namespace tk
