#include "toolkit/StringGrid.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "support/QtPrinters.h"
#include "toolkit/Form.h"

namespace tk {
namespace {

using namespace Qt::StringLiterals;

// The rows of this fixture's grid, titles included: a long table, most of it out of view. The size
// is the fixture's own; the program sets its step table's apart.
constexpr int kGridRows = 10000;
constexpr int kLastGridRow = kGridRows - 1;

// A grid shaped like the step table as the main window sets it up.
class TkStringGrid : public ::testing::Test {
protected:
    TkStringGrid()
        : form(u"TestForm"_s, u"Test"_s, QRect(0, 0, 320, 600)),
          grid(new StringGrid(&form, u"SG"_s, Dock::Client(),
                              {.ColCount = 4, .RowCount = kGridRows})) {
        form.Show();
        // Whatever the set-up itself posted is delivered before a test starts counting.
        QCoreApplication::processEvents();
    }

    static void DeliverPostedEvents() { QCoreApplication::processEvents(); }

    Form form;
    StringGrid* grid;
};

TEST_F(TkStringGrid, CellsReadBackWhatWasWritten) {
    grid->Cells(0, 0) = u"Step"_s;
    grid->Cells(3, kLastGridRow) = u"last"_s;
    grid->Cells(1, 5) = u"Left"_s;
    grid->Cells(2, 5) = grid->Cells(1, 5);
    grid->SetCells(1, 6, u"Up"_s);

    EXPECT_EQ(grid->Cells(0, 0), u"Step"_s);
    EXPECT_EQ(grid->Cells(3, kLastGridRow), u"last"_s);
    EXPECT_EQ(grid->Cells(1, 5), u"Left"_s);
    EXPECT_EQ(grid->Cells(2, 5), u"Left"_s);
    EXPECT_EQ(std::as_const(*grid).Cells(1, 6), u"Up"_s);
    EXPECT_EQ(grid->Cells(2, 6), QString());
    EXPECT_EQ(grid->ColCount(), 4);
    EXPECT_EQ(grid->RowCount(), kGridRows);
}

struct NumberCase {
    const char* name;
    std::int64_t number;
    const char16_t* text;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.name;
}

class TkStringGridNumbers : public TkStringGrid,
                            public ::testing::WithParamInterface<NumberCase> {};

// Each number lands in a cell that held a longer text, a shorter one and nothing: nothing of the
// old text shows through.
TEST_P(TkStringGridNumbers, NumbersArePlainDecimal) {
    const NumberCase& c = GetParam();
    const QString expected = QString::fromUtf16(c.text);
    grid->Cells(2, 1) = u"a text longer than any number"_s;
    grid->Cells(2, 2) = u"7"_s;
    for (const int row : {1, 2, 3}) {
        grid->SetCells(2, row, c.number);
        EXPECT_EQ(grid->Cells(2, row), expected) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TkStringGridNumbers,
    ::testing::Values(NumberCase{"Zero", 0, u"0"}, NumberCase{"Small", 7, u"7"},
                      NumberCase{"NegativeFour", -4, u"-4"},
                      NumberCase{"TenThousandUngrouped", 10000, u"10000"},
                      NumberCase{"LargestInt64", std::numeric_limits<std::int64_t>::max(),
                                 u"9223372036854775807"},
                      NumberCase{"SmallestInt64", std::numeric_limits<std::int64_t>::min(),
                                 u"-9223372036854775808"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TkStringGrid, RewritingANumberLeavesCopiesOfTheOldTextAlone) {
    grid->SetCells(2, 5, 12345);
    const QString held = grid->Cells(2, 5);
    grid->SetCells(2, 5, 99);
    EXPECT_EQ(held, u"12345"_s);
    EXPECT_EQ(grid->Cells(2, 5), u"99"_s);
}

TEST_F(TkStringGrid, CellsOutsideTheGridAreNotStored) {
    QSignalSpy changes(grid->model(), &QAbstractItemModel::dataChanged);
    const struct {
        int col;
        int row;
    } outside[] = {{0, kGridRows}, {3, kGridRows}, {1, 5 * kGridRows}, {4, 1}, {-1, 1}, {1, -1}};
    for (const auto& cell : outside) {
        grid->Cells(cell.col, cell.row) = u"x"_s;
        grid->SetCells(cell.col, cell.row, 42);
        EXPECT_EQ(grid->Cells(cell.col, cell.row), QString()) << cell.col << ", " << cell.row;
    }
    DeliverPostedEvents();
    EXPECT_EQ(changes.count(), 0);
}

// A run writes every row while holding the event loop; the view hears of it once.
TEST_F(TkStringGrid, ABatchOfWritesReachesTheViewOnce) {
    QSignalSpy changes(grid->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy headers(grid->model(), &QAbstractItemModel::headerDataChanged);
    grid->Cells(0, 0) = u"Step"_s;
    grid->Cells(1, 0) = u"Dir"_s;
    grid->Cells(2, 0) = u"X"_s;
    grid->Cells(3, 0) = u"Y"_s;
    for (int row = 1; row < kGridRows; ++row) {
        grid->SetCells(0, row, row);
        grid->Cells(1, row) = u"Up"_s;
        grid->SetCells(2, row, -row);
        grid->SetCells(3, row, row * 2);
    }
    EXPECT_EQ(changes.count(), 0);

    DeliverPostedEvents();
    ASSERT_EQ(changes.count(), 1);
    const auto topLeft = changes[0][0].value<QModelIndex>();
    const auto bottomRight = changes[0][1].value<QModelIndex>();
    EXPECT_EQ(grid->model()->data(topLeft), u"Up"_s);
    EXPECT_EQ(grid->model()->data(bottomRight), QString::number(2 * kLastGridRow));
    EXPECT_EQ(topLeft.row(), 0);
    EXPECT_EQ(bottomRight.row(), kLastGridRow - 1) << "the view's rows start below the titles";
    ASSERT_EQ(headers.count(), 2);

    // The next batch is a batch of its own, as small as what it touched.
    grid->Cells(2, 7) = u"-4"_s;
    DeliverPostedEvents();
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[1][0].value<QModelIndex>(), changes[1][1].value<QModelIndex>());
    EXPECT_EQ(grid->model()->data(changes[1][0].value<QModelIndex>()), u"-4"_s);
    EXPECT_EQ(headers.count(), 2);
}

// A batch stores as it goes and tells the views once, when it ends, of just the range it wrote;
// what it wrote outside the grid is neither stored nor marked.
TEST_F(TkStringGrid, AWriteBatchMarksTheRangeItWroteWhenItEnds) {
    QSignalSpy changes(grid->model(), &QAbstractItemModel::dataChanged);
    grid->SetCells(2, 6, 5);
    DeliverPostedEvents();
    changes.clear();
    {
        StringGrid::Batch batch(*grid);
        batch.SetCells(1, 5, u"Left"_s);
        batch.SetCells(2, 6, u"over a number"_s);
        batch.SetCells(2, 7, -3);
        batch.SetCells(1, kGridRows, 8);
        batch.SetCells(9, 6, u"x"_s);
        EXPECT_EQ(grid->Cells(1, 5), u"Left"_s);
        DeliverPostedEvents();
        EXPECT_EQ(changes.count(), 0);
    }
    DeliverPostedEvents();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].value<QModelIndex>(), grid->model()->index(4, 0));
    EXPECT_EQ(changes[0][1].value<QModelIndex>(), grid->model()->index(6, 1));
    EXPECT_EQ(grid->Cells(2, 6), u"over a number"_s);
    EXPECT_EQ(grid->Cells(2, 7), u"-3"_s);
    EXPECT_EQ(grid->Cells(1, kGridRows), QString());

    { StringGrid::Batch(*grid).SetCells(4, 1, 1); }
    DeliverPostedEvents();
    EXPECT_EQ(changes.count(), 1);
}

// A row written at once holds what writing its cells one by one would, text over numbers and
// numbers over text; values past the last column and rows past the last are not stored, and the
// range marked is the cells stored.
TEST_F(TkStringGrid, ABatchWritesARowAsItsCellsOneByOne) {
    grid->SetCells(1, 3, 7);
    grid->SetCells(2, 3, u"old text"_s);
    DeliverPostedEvents();
    QSignalSpy changes(grid->model(), &QAbstractItemModel::dataChanged);
    {
        StringGrid::Batch batch(*grid);
        batch.SetRow(3, std::int64_t{3}, u"Up"_s, std::int64_t{-2}, std::int64_t{40}, u"past"_s);
        batch.SetRow(4, std::int64_t{4}, u"Left"_s);
        batch.SetRow(kGridRows, std::int64_t{1}, u"Down"_s);
    }
    DeliverPostedEvents();
    EXPECT_EQ(grid->Cells(0, 3), u"3"_s);
    EXPECT_EQ(grid->Cells(1, 3), u"Up"_s);
    EXPECT_EQ(grid->Cells(2, 3), u"-2"_s);
    EXPECT_EQ(grid->Cells(3, 3), u"40"_s);
    EXPECT_EQ(grid->Cells(0, 4), u"4"_s);
    EXPECT_EQ(grid->Cells(1, 4), u"Left"_s);
    EXPECT_EQ(grid->Cells(2, 4), QString());
    ASSERT_EQ(changes.count(), 1);
    // The fixed column is no part of the view's table; the rest of rows 3 and 4 is.
    EXPECT_EQ(changes[0][0].value<QModelIndex>(), grid->model()->index(2, 0));
    EXPECT_EQ(changes[0][1].value<QModelIndex>(), grid->model()->index(3, 2));
}

// What of a widget is painted while the event loop runs.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

// A title written in the fixed row or column is repainted where its section is shown, however
// many titles a batch writes, and nothing else of the header is.
TEST_F(TkStringGrid, WrittenTitlesAreRepaintedWhereTheyAreShown) {
    const auto repainted = [](QHeaderView* header, auto write) {
        DeliverPostedEvents();
        PaintRecorder recorder(header->viewport());
        write();
        DeliverPostedEvents();  // the model tells the header
        DeliverPostedEvents();  // the header repaints
        return recorder.painted;
    };
    QHeaderView* left = grid->verticalHeader();
    const auto row = [left](int section) {
        return QRect(0, left->sectionViewportPosition(section), left->viewport()->width(),
                     left->sectionSize(section));
    };
    const QRegion one = repainted(left, [this] { grid->Cells(0, 3) = u"three"_s; });
    EXPECT_TRUE(one.contains(row(2)));
    EXPECT_FALSE(one.intersects(row(4)));

    const QRegion all = repainted(left, [this] {
        StringGrid::Batch batch(*grid);
        for (int r = 1; r < kGridRows; ++r) {
            batch.SetCells(0, r, r);
        }
    });
    EXPECT_TRUE(all.contains(left->viewport()->rect()));

    grid->scrollTo(grid->model()->index(4999, 0), QAbstractItemView::PositionAtTop);
    const QRegion scrolled = repainted(left, [this] { grid->Cells(0, 5003) = u"5003"_s; });
    EXPECT_TRUE(scrolled.contains(row(5002)));
    EXPECT_FALSE(scrolled.intersects(row(5004)));

    QHeaderView* top = grid->horizontalHeader();
    const QRegion title = repainted(top, [this] { grid->Cells(2, 0) = u"X"_s; });
    EXPECT_TRUE(title.contains(
        QRect(top->sectionViewportPosition(1), 0, top->sectionSize(1), top->viewport()->height())));
    EXPECT_FALSE(title.intersects(QRect(top->sectionViewportPosition(2), 0, 1, 1)));
}

TEST_F(TkStringGrid, FixedRowAndColumnStayInViewWhileScrolling) {
    grid->Cells(1, 0) = u"Dir"_s;
    grid->Cells(0, 5000) = u"5000"_s;
    grid->Cells(1, 5000) = u"Right"_s;
    DeliverPostedEvents();
    const QPoint headerPlace = grid->horizontalHeader()->pos();

    grid->scrollTo(grid->model()->index(4999, 2), QAbstractItemView::PositionAtTop);
    DeliverPostedEvents();
    ASSERT_GT(grid->verticalScrollBar()->value(), 0);

    // The header row has not moved and still shows row 0.
    EXPECT_EQ(grid->horizontalHeader()->pos(), headerPlace);
    EXPECT_TRUE(grid->horizontalHeader()->isVisible());
    EXPECT_EQ(
        grid->model()->headerData(grid->horizontalHeader()->logicalIndexAt(1), Qt::Horizontal),
        u"Dir"_s);
    // The column-0 cell beside the top visible row is that row's.
    const int topRow = grid->rowAt(0);
    EXPECT_EQ(grid->verticalHeader()->logicalIndexAt(0), topRow);
    EXPECT_EQ(grid->model()->headerData(topRow, Qt::Vertical), u"5000"_s);
    EXPECT_EQ(grid->model()->data(grid->model()->index(topRow, 0)), u"Right"_s);
}

TEST_F(TkStringGrid, FixedCellsUseTheButtonFaceColour) {
    grid->Cells(0, 0) = u"Step"_s;
    DeliverPostedEvents();
    const QImage shot = grid->grab().toImage();
    const QColor face = grid->palette().color(QPalette::Button);
    const QColor base = grid->palette().color(QPalette::Base);
    // Well inside the top-left fixed cell, right of its text, and inside a scrolling cell away
    // from the current one, which is highlighted.
    const QColor fixedPixel = shot.pixelColor(60, 6);
    const QColor cellPixel = shot.pixelColor(65 + 65 + 40, 25 + 3 * 25 + 12);
    EXPECT_LE(std::abs(fixedPixel.lightness() - face.lightness()), 24);
    EXPECT_EQ(cellPixel, base);
}

TEST_F(TkStringGrid, DoubleClickAndTypingDoNotEdit) {
    grid->Cells(1, 1) = u"Left"_s;
    DeliverPostedEvents();
    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::keyClicks(grid->viewport(), u"Right"_s);
    QTest::keyClick(grid->viewport(), Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), u"Left"_s);
}

}  // namespace
}  // namespace tk
