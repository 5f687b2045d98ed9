#include "toolkit/BusyCursor.h"

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QGuiApplication>

namespace tk {

BusyCursor::BusyCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The new cursor is a request to the display server that Qt sends when its event loop next
    // wakes; Qt's Wayland platform holds it until then, and the handler holds the loop. The
    // dispatcher's awake() is that moment's signal, so the request goes out now.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        emit dispatcher->awake();
    }
}

BusyCursor::~BusyCursor() {
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace tk
