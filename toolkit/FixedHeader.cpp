#include "toolkit/FixedHeader.h"

namespace tk {

FixedHeader::FixedHeader(Qt::Orientation orientation, int sectionSize, int thickness,
                         QWidget* parent)
    : QHeaderView(orientation, parent), thickness_(thickness) {
    setMinimumSectionSize(1);
    setDefaultSectionSize(sectionSize);
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSectionsClickable(false);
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

}  // namespace tk
