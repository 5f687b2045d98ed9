#pragma once

#include <cstdint>
#include <vector>

#include <QAbstractTableModel>
#include <QString>

namespace tk {

// The cells of a string grid with one fixed row and one fixed column. The view sees the
// scrolling cells as the table (view row r, column c is cell (c + 1, r + 1)) and the fixed row and
// column as its header sections; the top-left cell belongs to neither.
//
// Writing a cell only stores its content and widens a dirty range; a number is kept as a number
// and only turned into text when it is read or painted, so that a run writing its 30,000 numbers
// allocates nothing. The views hear of a batch of
// writes once, when the event loop next runs: one dataChanged for the range, and one
// headerDataChanged per header that was written to.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    StringGridModel(int colCount, int rowCount, QObject* parent);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }

    // "" outside the grid.
    QString Cell(int col, int row) const;
    // Cells outside the grid are not stored: writing one does nothing.
    void SetCell(int col, int row, const QString& text);
    // Reads back in decimal, "-" for negatives, no grouping.
    void SetCell(int col, int row, std::int64_t number);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The top-left cell changed; it has no place in the model's indexes or headers.
    void cornerChanged();

private:
    struct Content {
        QString text;
        std::int64_t number = 0;
        bool isNumber = false;
    };

    bool Contains(int col, int row) const {
        return static_cast<unsigned>(col) < static_cast<unsigned>(colCount_) &&
               static_cast<unsigned>(row) < static_cast<unsigned>(rowCount_);
    }
    Content& Slot(int col, int row) {
        return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount_) +
                      static_cast<std::size_t>(col)];
    }
    void MarkDirty(int col, int row);
    void NotifyViews();

    int colCount_;
    int rowCount_;
    std::vector<Content> cells_;
    bool notificationPosted_ = false;
    int dirtyLeft_ = 0;
    int dirtyTop_ = 0;
    int dirtyRight_ = 0;
    int dirtyBottom_ = 0;
};

}  // namespace tk
