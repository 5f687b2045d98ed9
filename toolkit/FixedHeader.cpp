#include "toolkit/FixedHeader.h"

#include <tuple>
#include <utility>

#include <QAbstractItemModel>
#include <QObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QStyle>
#include <QStyleOption>

namespace tk {

FixedHeader::FixedHeader(Qt::Orientation orientation, int sectionSize, int thickness,
                         QWidget* parent)
    : QHeaderView(orientation, parent), thickness_(thickness) {
    setMinimumSectionSize(1);
    setDefaultSectionSize(sectionSize);
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A click on a title or a step number selects its column or row.
    setSectionsClickable(true);
    setHighlightSections(false);
    if (orientation == Qt::Horizontal) {
        setFixedHeight(thickness);
    } else {
        setFixedWidth(thickness);
    }
}

QSize FixedHeader::sizeHint() const {
    return orientation() == Qt::Horizontal ? QSize(length(), thickness_)
                                           : QSize(thickness_, length());
}

void FixedHeader::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    QWidget* area = viewport();
    const bool across = orientation() == Qt::Horizontal;
    const int end = length() - offset();
    QRect beyond = across ? QRect(end, 0, area->width() - end, area->height())
                          : QRect(0, end, area->width(), area->height() - end);
    if (across && isRightToLeft()) {
        beyond.moveLeft(0);
    }
    beyond &= event->rect();
    if (beyond.isEmpty()) {
        return;
    }
    QPainter painter(area);
    QStyleOption option;
    option.initFrom(this);
    option.rect = beyond;
    if (across) {
        option.state |= QStyle::State_Horizontal;
    }
    option.palette.setBrush(QPalette::Window, option.palette.button());
    style()->drawControl(QStyle::CE_HeaderEmptyArea, &option, &painter, this);
}

void FixedHeader::setModel(QAbstractItemModel* model) {
    if (this->model() != nullptr) {
        disconnect(this->model(), &QAbstractItemModel::headerDataChanged, this,
                   &FixedHeader::TitlesChanged);
    }
    QHeaderView::setModel(model);
    if (model != nullptr) {
        // Qt connects its handler by name, so only a disconnection by name finds it. Should it
        // not, both handlers run: the titles are repainted all the same.
        disconnect(model, SIGNAL(headerDataChanged(Qt::Orientation, int, int)), this,
                   SLOT(headerDataChanged(Qt::Orientation, int, int)));
        connect(model, &QAbstractItemModel::headerDataChanged, this, &FixedHeader::TitlesChanged,
                Qt::UniqueConnection);
    }
}

void FixedHeader::TitlesChanged(Qt::Orientation orientation, int first, int last) {
    const QAbstractItemModel* titles = model();
    if (orientation != this->orientation() || titles == nullptr) {
        return;
    }
    const bool across = orientation == Qt::Horizontal;
    const int sections = across ? titles->columnCount(rootIndex()) : titles->rowCount(rootIndex());
    if (first < 0 || last < first || last >= sections) {
        return;
    }
    // Worked out from the one section size rather than asked of QHeaderView, whose answers
    // first carry out any layout the view has pending: the change that scheduled it would then
    // repaint the whole header at once, before this handler is done.
    const int size = defaultSectionSize();
    QWidget* area = viewport();
    int start = first * size - offset();
    int end = (last + 1) * size - offset();
    if (across && isRightToLeft()) {
        std::tie(start, end) = std::pair(area->width() - end, area->width() - start);
    }
    area->update(across ? QRect(start, 0, end - start, area->height())
                        : QRect(0, start, area->width(), end - start));
}

}  // namespace tk
