/*
 * Builds a captioned check box, leaving its on/off state to QCheckBox.
 */
#include "toolkit/CheckBox.h"

#include "toolkit/ClassicMetricsStyle.h"
#include "toolkit/Placement.h"

namespace tk {

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption,
                   const QRect& bounds)
    : QCheckBox(caption, parent) {
    Place(this, name, bounds);
    // A widget does not take ownership of its style, so destroying the box leaves this one alive.
    setStyle(ClassicMetricsStyle::Instance());
}

}  // namespace tk
