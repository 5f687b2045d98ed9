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

    const QStringList& Messages() const { return messages_; }

private:
    void CloseOpenBox();

    QTimer poll_;
    QStringList messages_;
};

}  // namespace tk::test
