/*
 * Sets up a docked, bevelled frame that can take its own background colour.
 */
#include "toolkit/Panel.h"

#include <QPalette>

#include "toolkit/DockLayout.h"

namespace tk {

Panel::Panel(QWidget* parent, const QString& name, Dock dock) : QFrame(parent) {
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    DockLayout::Attach(this, dock);
}

void Panel::SetColor(const QColor& color) {
    QPalette own = palette();
    own.setColor(QPalette::Window, color);
    setPalette(own);
    // A child widget fills itself with its Window colour only with this on.
    setAutoFillBackground(true);
}

}  // namespace tk
