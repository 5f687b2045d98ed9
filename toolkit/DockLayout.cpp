#include "toolkit/DockLayout.h"

#include <algorithm>
#include <cstddef>

#include <QRect>
#include <QWidget>

namespace tk {

void DockLayout::Attach(QWidget* control, Dock dock) {
    QWidget* parent = control->parentWidget();
    auto* layout = qobject_cast<DockLayout*>(parent->layout());
    if (layout == nullptr) {
        layout = new DockLayout(parent);
    }
    layout->Add(control, dock);
}

DockLayout::DockLayout(QWidget* parent) : QLayout(parent) {
    // A panel's bevel is already outside the rectangle Qt lays out (its contents rectangle).
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // The windows are laid out in pixels; the layout must never push a minimum size onto them.
    setSizeConstraint(QLayout::SetNoConstraint);
}

DockLayout::~DockLayout() {
    for (const Entry& entry : entries_) {
        delete entry.item;
    }
}

void DockLayout::Add(QWidget* control, Dock dock) {
    addChildWidget(control);
    entries_.push_back({new QWidgetItem(control), dock});
    invalidate();
}

void DockLayout::addItem(QLayoutItem* item) {
    entries_.push_back({item, Dock::Client()});
}

QLayoutItem* DockLayout::itemAt(int index) const {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return entries_[static_cast<std::size_t>(index)].item;
}

QLayoutItem* DockLayout::takeAt(int index) {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    const auto position = entries_.begin() + index;
    QLayoutItem* item = position->item;
    entries_.erase(position);
    return item;
}

int DockLayout::count() const {
    return static_cast<int>(entries_.size());
}

QSize DockLayout::sizeHint() const {
    return minimumSize();
}

QSize DockLayout::minimumSize() const {
    return {0, 0};
}

void DockLayout::Place(const Entry& entry, const QRect& rect) {
    // Straight to the widget: a layout item would bound the rectangle by the control's size hints,
    // and a docked control takes exactly its strip whatever it would prefer.
    if (QWidget* control = entry.item->widget()) {
        control->setGeometry(rect);
    } else {
        entry.item->setGeometry(rect);
    }
}

void DockLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    QRect free = rect.marginsRemoved(contentsMargins());
    for (const Entry& entry : entries_) {
        if (entry.dock.edge == Dock::Edge::Top) {
            const int height = std::min(entry.dock.extent, free.height());
            Place(entry, QRect(free.left(), free.top(), free.width(), height));
            free.setTop(free.top() + height);
        }
    }
    for (const Entry& entry : entries_) {
        if (entry.dock.edge == Dock::Edge::Right) {
            const int width = std::min(entry.dock.extent, free.width());
            Place(entry, QRect(free.right() - width + 1, free.top(), width, free.height()));
            free.setRight(free.right() - width);
        }
    }
    for (const Entry& entry : entries_) {
        if (entry.dock.edge == Dock::Edge::Client) {
            Place(entry, free);
        }
    }
}

}  // namespace tk
