#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>

namespace tk {

// A cell's address in a string grid: column, then row, as the grid is written.
struct GridCell {
    int Col;
    int Row;
};

// The cells of a string grid with one fixed row and one fixed column. The view sees the
// scrolling cells as the table (view row r, column c is cell (c + 1, r + 1)) and the fixed row and
// column as its header sections; the top-left cell belongs to neither. The functions below are
// the one place that shifts between the two.
//
// Writing a cell only stores its content and widens a dirty range; a number is kept as a number
// and only turned into text when it is read or painted, so that a run writing its 30,000 numbers
// allocates nothing. The views hear of a batch of writes once, when the event loop next runs: one
// dataChanged for the range, and one headerDataChanged per header that was written to.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT

    // What a cell holds.
    enum class Kind : std::uint8_t { Text, Number };

    // Whether (col, row) is a cell of a grid of colCount x rowCount, and where it is stored:
    // column by column, each kind of content in an array of its own. A run writes its rows in
    // order, so every array is written front to back, and a number written over a number
    // touches eight bytes and a flag, no text.
    static bool InGrid(int col, int row, int colCount, int rowCount) {
        return (static_cast<unsigned>(col) < static_cast<unsigned>(colCount)) &
               (static_cast<unsigned>(row) < static_cast<unsigned>(rowCount));
    }
    static std::size_t SlotOf(int col, int row, int rowCount) {
        return static_cast<std::size_t>(col) * static_cast<std::size_t>(rowCount) +
               static_cast<std::size_t>(row);
    }

public:
    StringGridModel(int colCount, int rowCount, QObject* parent);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }

    // Whether (col, row) is a cell of the grid.
    bool Contains(int col, int row) const { return InGrid(col, row, colCount_, rowCount_); }
    // "" outside the grid.
    QString Cell(int col, int row) const;
    // Cells outside the grid are not stored: writing one does nothing.
    void SetCell(int col, int row, const QString& text) {
        if (Writer().Store(col, row, text)) {
            MarkDirty(col, row, col, row);
        }
    }
    // Reads back in decimal, "-" for negatives, no grouping.
    void SetCell(int col, int row, std::int64_t number) {
        if (Writer().Store(col, row, number)) {
            MarkDirty(col, row, col, row);
        }
    }

    // Stores cells without telling the views, and says whether each is in the grid: for a batch
    // of writes (StringGrid::Batch) that marks the range it wrote once, with MarkDirty, at its end.
    // A batch holds one for all its writes: where the cells are stored never changes, since a grid
    // keeps its size.
    class CellWriter {
    public:
        bool Store(int col, int row, std::int64_t number) const {
            if (!Contains(col, row)) {
                return false;
            }
            StoreInGrid(col, row, number);
            return true;
        }
        bool Store(int col, int row, const QString& text) const {
            if (!Contains(col, row)) {
                return false;
            }
            StoreInGrid(col, row, text);
            return true;
        }

        int ColCount() const { return colCount_; }
        bool HoldsRow(int row) const {
            return static_cast<unsigned>(row) < static_cast<unsigned>(rowCount_);
        }
        // Only for a cell of the grid.
        void StoreInGrid(int col, int row, std::int64_t number) const {
            const std::size_t slot = Slot(col, row);
            numbers_[slot] = number;
            if (kinds_[slot] != Kind::Number) {
                kinds_[slot] = Kind::Number;
                texts_[slot] = QString();
            }
        }
        void StoreInGrid(int col, int row, const QString& text) const {
            const std::size_t slot = Slot(col, row);
            texts_[slot] = text;
            kinds_[slot] = Kind::Text;
        }

    private:
        friend class StringGridModel;
        CellWriter(std::int64_t* numbers, QString* texts, Kind* kinds, int colCount, int rowCount)
            : numbers_(numbers),
              texts_(texts),
              kinds_(kinds),
              colCount_(colCount),
              rowCount_(rowCount) {}
        bool Contains(int col, int row) const { return InGrid(col, row, colCount_, rowCount_); }
        std::size_t Slot(int col, int row) const { return SlotOf(col, row, rowCount_); }

        std::int64_t* numbers_;
        QString* texts_;
        Kind* kinds_;
        int colCount_;
        int rowCount_;
    };
    CellWriter Writer() {
        return {numbers_.data(), texts_.data(), kinds_.data(), colCount_, rowCount_};
    }

    // The cells left..right, top..bottom have changed: the views hear of it once the event loop
    // runs again, with whatever else changes until then.
    void MarkDirty(int left, int top, int right, int bottom) {
        if (!notificationPosted_) {
            PostNotification(left, top, right, bottom);
            return;
        }
        dirtyLeft_ = std::min(dirtyLeft_, left);
        dirtyRight_ = std::max(dirtyRight_, right);
        dirtyTop_ = std::min(dirtyTop_, top);
        dirtyBottom_ = std::max(dirtyBottom_, bottom);
    }

    // The view's index of a scrolling cell; invalid for a fixed one.
    QModelIndex IndexOf(int col, int row) const {
        return col >= 1 && row >= 1 ? index(row - 1, col - 1) : QModelIndex();
    }
    static GridCell CellOf(const QModelIndex& index) {
        return {index.column() + 1, index.row() + 1};
    }
    // The fixed row's cell (c, 0) is horizontal header section c - 1, the fixed column's (0, r)
    // vertical section r - 1.
    static int SectionOf(int colOrRow) { return colOrRow - 1; }
    static int CellOfSection(int section) { return section + 1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The top-left cell changed; it has no place in the model's indexes or headers.
    void cornerChanged();

private:
    std::size_t Slot(int col, int row) const { return SlotOf(col, row, rowCount_); }
    void PostNotification(int left, int top, int right, int bottom);
    void NotifyViews();

    int colCount_;
    int rowCount_;
    std::vector<QString> texts_;
    std::vector<std::int64_t> numbers_;
    std::vector<Kind> kinds_;
    bool notificationPosted_ = false;
    int dirtyLeft_ = 0;
    int dirtyTop_ = 0;
    int dirtyRight_ = 0;
    int dirtyBottom_ = 0;
};

}  // namespace tk
