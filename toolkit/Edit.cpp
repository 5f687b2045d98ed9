#include "toolkit/Edit.h"

namespace tk {

Edit::Edit(QWidget* parent, const QString& name, const QString& text, const QRect& bounds)
    : QLineEdit(text, parent) {
    setObjectName(name);
    setGeometry(bounds);
}

}  // namespace tk
