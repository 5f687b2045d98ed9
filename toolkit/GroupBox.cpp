/*
 * Builds a captioned group box and hands its name and bounds to Place.
 */
#include "toolkit/GroupBox.h"

#include "toolkit/Placement.h"

namespace tk {

GroupBox::GroupBox(QWidget* parent, const QString& name, const QString& caption,
                   const QRect& bounds)
    : QGroupBox(caption, parent) {
    Place(this, name, bounds);
}

}  // namespace tk
