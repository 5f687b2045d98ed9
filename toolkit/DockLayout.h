#pragma once

#include <vector>

#include <QLayout>
#include <QSize>

#include "toolkit/Dock.h"

class QRect;
class QWidget;

namespace tk {

// Lays out the docked children of a form or panel the way the windows were designed: top strips
// first, stacked downwards in the order they were docked, then right strips, stacked leftwards,
// then the client controls fill what is left. Undocked children are not touched.
class DockLayout : public QLayout {
    Q_OBJECT

public:
    // Docks `control` inside its parent, giving the parent a DockLayout if it has none yet.
    static void Attach(QWidget* control, Dock dock);

    explicit DockLayout(QWidget* parent);
    ~DockLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        Dock dock;
    };

    void Add(QWidget* control, Dock dock);
    static void Place(const Entry& entry, const QRect& rect);

    std::vector<Entry> entries_;
};

}  // namespace tk
