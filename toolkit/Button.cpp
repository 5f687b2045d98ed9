#include "toolkit/Button.h"

#include "toolkit/Placement.h"

namespace tk {

Button::Button(QWidget* parent, const QString& name, const QString& caption, const QRect& bounds)
    : QPushButton(caption, parent) {
    Place(this, name, bounds);
    // Qt presses a focused button on Enter only in dialogs unless it is auto-default; the
    // program's buttons take Enter in the main window too.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] { OnClick(); });
}

}  // namespace tk
