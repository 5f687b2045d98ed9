#include "toolkit/StringGrid.h"

#include <QAbstractButton>
#include <QAccessibleInterface>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QModelIndex>
#include <QPaintEvent>
#include <QPoint>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStylePainter>

#include "toolkit/DockLayout.h"
#include "toolkit/FixedCellStyle.h"
#include "toolkit/FixedHeader.h"
#include "toolkit/GridSelectionText.h"
#include "toolkit/StringGridModel.h"

namespace tk {

namespace {

constexpr int kGridLineWidth = 1;

// The sections of a header whose cells lie, at least in part, within its first `length` pixels,
// as grid lines. A section ends in its grid line, so one that shows no more than that line is
// out of view.
StringGrid::Lines LinesShowing(const QHeaderView* header, int length) {
    const int first = length > kGridLineWidth ? header->logicalIndexAt(kGridLineWidth) : -1;
    if (first < 0) {
        return {};
    }
    int last = header->logicalIndexAt(length - 1);
    if (last < 0) {
        last = header->count() - 1;
    }
    return {StringGridModel::CellOfSection(first), StringGridModel::CellOfSection(last)};
}

}  // namespace

StringGrid::CellReference& StringGrid::CellReference::operator=(const QString& text) {
    cells_.SetCell(col_, row_, text);
    return *this;
}

// The reference member would leave the implicit assignment deleted. This one writes the other
// cell's text into this cell; both objects go on referring to the cells they did.
StringGrid::CellReference& StringGrid::CellReference::operator=(const CellReference& other) {
    cells_.SetCell(col_, row_, static_cast<QString>(other));
    return *this;
}

StringGrid::CellReference::operator QString() const {
    return cells_.Cell(col_, row_);
}

StringGrid::StringGrid(QWidget* parent, const QString& name, Dock dock, const Settings& settings)
    : QTableView(parent), cells_(new StringGridModel(settings.ColCount, settings.RowCount, this)) {
    setObjectName(name);
    setModel(cells_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setWordWrap(false);
    // Tab leaves the grid for the next control, as in the classic grid; the arrow keys move
    // between cells. Otherwise Tab would walk all 40,000 cells before reaching a button.
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Qt draws a grid line inside the section it ends, so a section is the cell plus its line.
    const int colWidth = settings.DefaultColWidth + kGridLineWidth;
    const int rowHeight = settings.DefaultRowHeight + kGridLineWidth;
    setHorizontalHeader(new FixedHeader(Qt::Horizontal, colWidth, rowHeight, this));
    setVerticalHeader(new FixedHeader(Qt::Vertical, rowHeight, colWidth, this));
    if (QStyle* fixedCells = FixedCellStyle(this)) {
        horizontalHeader()->setStyle(fixedCells);
        verticalHeader()->setStyle(fixedCells);
    }

    // The top-left fixed cell sits where Qt puts its select-all button; that button shows the
    // cell instead, and still selects the whole grid.
    corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (corner_ != nullptr) {
        corner_->installEventFilter(this);
        connect(cells_, &StringGridModel::cornerChanged, corner_, [this] { corner_->update(); });
    }
    DockLayout::Attach(this, dock);
}

int StringGrid::ColCount() const {
    return cells_->ColCount();
}

int StringGrid::RowCount() const {
    return cells_->RowCount();
}

QString StringGrid::Cells(int col, int row) const {
    return cells_->Cell(col, row);
}

void StringGrid::SetCells(int col, int row, const QString& text) {
    cells_->SetCell(col, row, text);
}

// Worked out from the two headers, not from the button, so it holds even when corner_ is null.
QRect StringGrid::CornerRect() const {
    return {verticalHeader()->x(), horizontalHeader()->y(), verticalHeader()->width(),
            horizontalHeader()->height()};
}

// Header and viewport positions are relative to their own widget, so that widget's offset is
// added. A cell scrolled out of view still has a rectangle, outside its part: with the first
// scrolling column 65 pixels wide and scrolled just out of view, its title starts at 65 pixels
// left of the header's edge.
QRect StringGrid::CellRect(int col, int row) const {
    if (!cells_->Contains(col, row)) {
        return {};
    }
    const QHeaderView* top = horizontalHeader();
    const QHeaderView* left = verticalHeader();
    // Tested before the row and column cases, because the corner matches both and would be looked
    // up as a title.
    if (col == 0 && row == 0) {
        return CornerRect();
    }
    if (row == 0) {
        const int section = StringGridModel::SectionOf(col);
        return {top->x() + top->sectionViewportPosition(section), top->y(),
                top->sectionSize(section), top->height()};
    }
    if (col == 0) {
        const int section = StringGridModel::SectionOf(row);
        return {left->x(), left->y() + left->sectionViewportPosition(section), left->width(),
                left->sectionSize(section)};
    }
    return visualRect(cells_->IndexOf(col, row)).translated(viewport()->pos());
}

// The reverse of CellRect: the point is moved into the coordinates of the part it falls in, and Qt
// looks up the cell there. Past the last row or column Qt gives an invalid index or section -1,
// and both become no cell.
std::optional<GridCell> StringGrid::CellAt(QPoint position) const {
    const QHeaderView* top = horizontalHeader();
    const QHeaderView* left = verticalHeader();
    if (viewport()->geometry().contains(position)) {
        const QModelIndex index = indexAt(position - viewport()->pos());
        return index.isValid() ? std::optional(StringGridModel::CellOf(index)) : std::nullopt;
    }
    if (top->geometry().contains(position)) {
        const int section = top->logicalIndexAt(position.x() - top->x());
        return section < 0 ? std::nullopt
                           : std::optional(GridCell{StringGridModel::CellOfSection(section), 0});
    }
    if (left->geometry().contains(position)) {
        const int section = left->logicalIndexAt(position.y() - left->y());
        return section < 0 ? std::nullopt
                           : std::optional(GridCell{0, StringGridModel::CellOfSection(section)});
    }
    if (CornerRect().contains(position)) {
        return GridCell{0, 0};
    }
    return std::nullopt;
}

StringGrid::Lines StringGrid::RowsShowing() const {
    return LinesShowing(verticalHeader(), viewport()->height());
}

StringGrid::Lines StringGrid::ColsShowing() const {
    return LinesShowing(horizontalHeader(), viewport()->width());
}

std::optional<GridCell> StringGrid::CurrentCell() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? std::optional(StringGridModel::CellOf(current)) : std::nullopt;
}

bool StringGrid::IsSelected(int col, int row) const {
    const QModelIndex index = cells_->IndexOf(col, row);
    return index.isValid() && selectionModel() != nullptr && selectionModel()->isSelected(index);
}

QString StringGrid::SelectedText() const {
    const QItemSelectionModel* selection = selectionModel();
    // A selection wins over the current cell, which can exist with nothing selected.
    if (selection != nullptr && selection->hasSelection()) {
        return GridSelectionText(*cells_, selection->selection());
    }
    const std::optional<GridCell> current = CurrentCell();
    return current ? cells_->Cell(current->Col, current->Row) : QString();
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    // Qt's own copies the current cell alone, whatever is selected.
    if (event->matches(QKeySequence::Copy)) {
        // With neither a selection nor a current cell, the clipboard keeps what it held.
        if (selectionModel()->hasSelection() || CurrentCell()) {
            QGuiApplication::clipboard()->setText(SelectedText());
        }
        // Accepted even when nothing was copied, so the key does not travel on to the parent.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Qt's item view scrolls the new cell into view here, so that the reader, told after, finds
    // it among the grid's children.
    QAbstractItemView::currentChanged(current, previous);
    TellReaders(current, QAccessible::Focus);
}

void StringGrid::selectionChanged(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
    // As Qt's table does, a selection is told by the top-left cell of its first range: Ctrl+A
    // selects 40,000 cells at once.
    const auto first = [](const QItemSelection& cells) -> QModelIndex {
        if (cells.isEmpty()) {
            return {};
        }
        return cells.first().topLeft();
    };
    TellReaders(first(selected), QAccessible::SelectionAdd);
    TellReaders(first(deselected), QAccessible::SelectionRemove);
    QAbstractItemView::selectionChanged(selected, deselected);
}

void StringGrid::TellReaders(const QModelIndex& index, QAccessible::Event event) const {
    if (!index.isValid() || !QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* grid =
        QAccessible::queryAccessibleInterface(const_cast<StringGrid*>(this));
    if (grid == nullptr || grid->tableInterface() == nullptr) {
        return;
    }
    const GridCell cell = StringGridModel::CellOf(index);
    if (QAccessibleInterface* reached = grid->tableInterface()->cellAt(cell.Row, cell.Col)) {
        QAccessibleEvent told(reached, event);
        QAccessible::updateAccessibility(&told);
    }
}

// Returning true for Paint keeps the button from drawing itself over the cell. Its other events go
// on as usual, clicks among them.
bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == corner_ && event->type() == QEvent::Paint) {
        PaintCorner();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void StringGrid::PaintCorner() {
    // In the fixed cells' style, as the titles and step numbers beside it.
    QStylePainter painter(corner_, horizontalHeader());
    QStyleOptionHeader option;
    option.initFrom(horizontalHeader());
    option.state |= QStyle::State_Enabled | QStyle::State_Raised;
    option.rect = corner_->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = cells_->Cell(0, 0);
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    painter.drawControl(QStyle::CE_Header, option);
}

}  // namespace tk
