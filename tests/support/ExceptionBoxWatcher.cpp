#include "support/ExceptionBoxWatcher.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

namespace tk::test {
namespace {

int livingWatchers = 0;

bool IsExceptionBox(const QObject* object) {
    return qobject_cast<const QMessageBox*>(object) != nullptr &&
           object->objectName() == QStringLiteral("ExceptionBox");
}

// Sees every object's events, and acts only on an exception box being shown with no watcher.
class UnwatchedExceptionBoxes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || livingWatchers != 0 || !IsExceptionBox(watched)) {
            return false;
        }
        auto* box = static_cast<QMessageBox*>(watched);
        ADD_FAILURE() << "an exception message box opened with no test expecting it: \""
                      << box->text().toStdString() << '"';
        // The box is being shown and its own event loop has not begun: closed now, it would leave
        // that loop running with nothing to end it. Queued, the close waits for that loop.
        QMetaObject::invokeMethod(
            box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
        return false;
    }
};

}  // namespace

ExceptionBoxWatcher::ExceptionBoxWatcher() {
    ++livingWatchers;
    poll_.setInterval(0);
    connect(&poll_, &QTimer::timeout, this, &ExceptionBoxWatcher::CloseOpenBox);
    poll_.start();
}

ExceptionBoxWatcher::~ExceptionBoxWatcher() {
    --livingWatchers;
}

void ExceptionBoxWatcher::CloseOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !IsExceptionBox(box)) {
        return;
    }
    messages_.append(box->text());
    box->done(QMessageBox::Ok);
}

void FailTestsOnUnwatchedExceptionBoxes() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new UnwatchedExceptionBoxes(application));
}

}  // namespace tk::test
