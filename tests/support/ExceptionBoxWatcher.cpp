#include "support/ExceptionBoxWatcher.h"

#include <QApplication>
#include <QMessageBox>

namespace tk::test {

ExceptionBoxWatcher::ExceptionBoxWatcher() {
    poll_.setInterval(0);
    connect(&poll_, &QTimer::timeout, this, &ExceptionBoxWatcher::CloseOpenBox);
    poll_.start();
}

void ExceptionBoxWatcher::CloseOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->objectName() != QStringLiteral("ExceptionBox")) {
        return;
    }
    messages_.append(box->text());
    box->done(QMessageBox::Ok);
}

}  // namespace tk::test
