#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace tk::test {

// Closes the application's exception message box whenever one opens, and keeps the messages it
// showed. The box is modal, so it runs its own event loop; the watcher looks for it on every pass
// of that loop, which makes it independent of how long anything takes.
class ExceptionBoxWatcher : public QObject {
    Q_OBJECT

public:
    ExceptionBoxWatcher();
    ~ExceptionBoxWatcher() override;

    const QStringList& Messages() const { return messages_; }

private:
    void CloseOpenBox();

    QTimer poll_;
    QStringList messages_;
};

// From here on, an exception message box that opens while no watcher lives fails the running test
// with the box's message and is closed: a test that meets an error it did not expect fails with
// that error instead of waiting for a person to close the box. The main of every Qt test calls it
// once its application exists.
void FailTestsOnUnwatchedExceptionBoxes();

}  // namespace tk::test
