#include "toolkit/CheckBox.h"

#include "toolkit/ClassicIndicatorStyle.h"

namespace tk {

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption,
                   const QRect& bounds)
    : QCheckBox(caption, parent) {
    setObjectName(name);
    setGeometry(bounds);
    setStyle(ClassicIndicatorStyle::Instance());
}

}  // namespace tk
