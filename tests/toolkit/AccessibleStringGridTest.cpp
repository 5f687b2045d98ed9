#include "toolkit/AccessibleStringGrid.h"

#include <ostream>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QHeaderView>
#include <QList>
#include <QModelIndex>
#include <QRect>
#include <QScrollBar>
#include <QString>

#include "support/QtPrinters.h"
#include "toolkit/AccessibleFactory.h"
#include "toolkit/Form.h"
#include "toolkit/StringGrid.h"

namespace tk {
namespace {

using namespace Qt::StringLiterals;

using Address = std::pair<int, int>;  // row, column

// The rows of this fixture's grid, titles included: a long table, most of it out of view. The size
// is the fixture's own; the program sets its step table's apart.
constexpr int kGridRows = 10000;
constexpr int kLastGridRow = kGridRows - 1;

// A grid shaped like the step table of a run as a screen reader reaches it: kGridRows rows of
// four cells in a form that shows a few dozen of them.
class TkAccessibleStringGrid : public ::testing::Test {
protected:
    explicit TkAccessibleStringGrid(QRect place = QRect(0, 0, 320, 600))
        : form(u"TestForm"_s, u"Test"_s, place),
          grid(new StringGrid(&form, u"SG"_s, Dock::Client(),
                              {.ColCount = 4, .RowCount = kGridRows})) {
        InstallAccessibleFactory();
        grid->Cells(0, 0) = u"Step"_s;
        for (int row = 1; row < kGridRows; ++row) {
            grid->SetCells(0, row, row);
            grid->SetCells(2, row, -row);
        }
        form.Show();
        QCoreApplication::processEvents();
        table = QAccessible::queryAccessibleInterface(grid);
    }

    static Address AddressOf(QAccessibleInterface* cell) {
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        return {place->rowIndex(), place->columnIndex()};
    }

    // Every cell of the grid that is on the screen, read as a reader reads a cell's state.
    std::set<Address> CellsInView() const {
        std::set<Address> shown;
        for (int row = 0; row < kGridRows; ++row) {
            for (int col = 0; col < 4; ++col) {
                if (!table->tableInterface()->cellAt(row, col)->state().invisible) {
                    shown.insert({row, col});
                }
            }
        }
        return shown;
    }

    void ScrollTo(int row, int col) {
        grid->scrollTo(grid->model()->index(row - 1, col - 1), QAbstractItemView::PositionAtTop);
        QCoreApplication::processEvents();
    }

    Form form;
    StringGrid* grid;
    QAccessibleInterface* table = nullptr;
};

struct ViewCase {
    const char* name;
    QRect place;
    int row;  // the cell scrolled to the top, or 0 for none
    int col;
    // Made as tall as leaves only the grid line of the top row in view at the end of the grid.
    bool topRowLineOnly = false;
};

void PrintTo(const ViewCase& view, std::ostream* out) {
    *out << view.name;
}

const ViewCase kViews[] = {
    {"AtTheTop", QRect(0, 0, 320, 600), 0, 0},
    {"InTheMiddle", QRect(0, 0, 320, 600), 5000, 1},
    {"AtTheLastRow", QRect(0, 0, 320, 600), kLastGridRow, 3},
    {"NarrowerThanItsColumns", QRect(0, 0, 150, 300), 40, 3},
    {"AtTheEndWithTheGridLineOfTheTopRowShowing", QRect(0, 0, 320, 600), kLastGridRow, 1, true},
};

class TkAccessibleStringGridViews : public TkAccessibleStringGrid,
                                    public ::testing::WithParamInterface<ViewCase> {
protected:
    TkAccessibleStringGridViews() : TkAccessibleStringGrid(GetParam().place) {}
};

// A reader that walks the tree meets the cells on the screen, each once, its place among the
// table's children agreeing with its index there, and none of the thousands scrolled away.
TEST_P(TkAccessibleStringGridViews, TheChildrenAreTheCellsInViewEachAtItsIndex) {
    if (GetParam().topRowLineOnly) {
        // At its end the grid scrolls as far as shows the whole last row; a view one pixel
        // taller than a whole number of rows then shows one pixel of the top row.
        const int section = grid->verticalHeader()->sectionSize(0);
        const int taller = ((1 - grid->viewport()->height()) % section + section) % section;
        form.resize(form.width(), form.height() + taller);
        QCoreApplication::processEvents();
    }
    if (GetParam().row > 0) {
        ScrollTo(GetParam().row, GetParam().col);
        ASSERT_GT(grid->verticalScrollBar()->value() + grid->horizontalScrollBar()->value(), 0);
    }
    if (GetParam().topRowLineOnly) {
        const QHeaderView* left = grid->verticalHeader();
        const int top = left->logicalIndexAt(0);
        ASSERT_EQ(left->sectionViewportPosition(top) + left->sectionSize(top), 1)
            << "more than the grid line of the top row shows";
    }
    const std::set<Address> shown = CellsInView();
    ASSERT_GT(shown.size(), 4u);
    ASSERT_LT(shown.size(), 400u) << "the form shows a few dozen rows";

    std::set<Address> children;
    for (int i = 0; i < table->childCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "child " << i);
        QAccessibleInterface* cell = table->child(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->parent(), table);
        EXPECT_EQ(table->indexOfChild(cell), i);
        const Address address = AddressOf(cell);
        EXPECT_EQ(table->tableInterface()->cellAt(address.first, address.second), cell);
        EXPECT_TRUE(children.insert(address).second) << "met twice";
        // On the screen: some of the cell itself shows, not only its grid line, which a fixed
        // cell's rectangle holds and a scrolling cell's does not.
        const auto [row, col] = address;
        const QRect drawn = grid->CellRect(col, row);
        if (row != 0 && col != 0) {
            EXPECT_TRUE(grid->viewport()->geometry().intersects(drawn)) << "scrolled away";
        } else if (row != 0 || col != 0) {
            const QRect part = row == 0 ? grid->horizontalHeader()->geometry()
                                        : grid->verticalHeader()->geometry();
            EXPECT_TRUE(part.intersects(drawn.adjusted(0, 0, -1, -1))) << "scrolled away";
        }
    }
    EXPECT_EQ(children, shown);
    EXPECT_EQ(table->child(table->childCount()), nullptr);
    EXPECT_EQ(table->child(-1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Views, TkAccessibleStringGridViews, ::testing::ValuesIn(kViews),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The children come row by row from the top-left: the titles first, each row with its number.
TEST_F(TkAccessibleStringGrid, ChildrenComeRowByRowFromTheTitles) {
    ScrollTo(5000, 1);
    const StringGrid::Lines rows = grid->RowsShowing();
    ASSERT_EQ(rows.First, 5000);
    EXPECT_EQ(AddressOf(table->child(0)), Address(0, 0));
    EXPECT_EQ(table->child(0)->text(QAccessible::Name), u"Step"_s);
    EXPECT_EQ(AddressOf(table->child(3)), Address(0, 3));
    EXPECT_EQ(AddressOf(table->child(4)), Address(5000, 0));
    EXPECT_EQ(table->child(4)->text(QAccessible::Name), u"5000"_s);
    EXPECT_EQ(AddressOf(table->child(6)), Address(5000, 2));
    EXPECT_EQ(table->child(6)->text(QAccessible::Name), u"-5000"_s);
    EXPECT_EQ(AddressOf(table->child(table->childCount() - 1)), Address(rows.Last, 3));
}

// Out of view a cell is still the table's, read through the table interface; it becomes a
// child, the same object, once it is scrolled into view, and stops being one after.
TEST_F(TkAccessibleStringGrid, ACellOutOfViewIsReachedThroughTheTableAndNotAsAChild) {
    QAccessibleInterface* last = table->tableInterface()->cellAt(kLastGridRow, 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text(QAccessible::Name), QString::number(-kLastGridRow));
    EXPECT_EQ(last->parent(), table);
    EXPECT_TRUE(last->state().invisible);
    EXPECT_EQ(table->indexOfChild(last), -1);
    EXPECT_EQ(table->indexOfChild(table->tableInterface()->cellAt(kLastGridRow, 0)), -1)
        << "a row's number is in view only with its row";

    ScrollTo(kLastGridRow, 2);
    const int index = table->indexOfChild(last);
    ASSERT_GE(index, 0);
    EXPECT_EQ(table->child(index), last);
    EXPECT_FALSE(last->state().invisible);

    QAccessibleInterface* first = table->tableInterface()->cellAt(1, 2);
    EXPECT_EQ(table->indexOfChild(first), -1);
    EXPECT_EQ(table->indexOfChild(table->tableInterface()->cellAt(0, 2)), 2)
        << "the titles stay in view";
}

// A reader selects whole lines of cells, the first and the last of them, and nothing that is not
// one: the fixed row or column, or a line past the grid's end.
TEST_F(TkAccessibleStringGrid, AReaderSelectsTheLinesOfCellsAndNoneBeyondThem) {
    QAccessibleTableInterface* cells = table->tableInterface();
    const struct {
        Qt::Orientation line;
        int index;
        bool selectable;
    } lines[] = {{Qt::Vertical, 0, false},           {Qt::Vertical, 1, true},
                 {Qt::Vertical, kLastGridRow, true}, {Qt::Vertical, kGridRows, false},
                 {Qt::Horizontal, 0, false},         {Qt::Horizontal, 1, true},
                 {Qt::Horizontal, 3, true},          {Qt::Horizontal, 4, false}};
    for (const auto& [line, index, selectable] : lines) {
        const bool row = line == Qt::Vertical;
        SCOPED_TRACE(testing::Message() << (row ? "row " : "column ") << index);
        EXPECT_EQ(row ? cells->selectRow(index) : cells->selectColumn(index), selectable);
        EXPECT_EQ(row ? cells->selectedRows() : cells->selectedColumns(),
                  selectable ? QList<int>{index} : QList<int>{});
        EXPECT_EQ(row ? cells->unselectRow(index) : cells->unselectColumn(index), selectable);
        EXPECT_EQ(cells->selectedCellCount(), 0);
    }
}

// Whatever a reader hands back that is not one of this table's cells has no place in it.
TEST_F(TkAccessibleStringGrid, OnlyItsOwnCellsHaveAnIndex) {
    Form other(u"OtherForm"_s, u"Other"_s, QRect(0, 0, 320, 600));
    auto* otherGrid =
        new StringGrid(&other, u"SG"_s, Dock::Client(), {.ColCount = 4, .RowCount = kGridRows});
    other.Show();
    QCoreApplication::processEvents();
    QAccessibleInterface* theirs =
        QAccessible::queryAccessibleInterface(otherGrid)->tableInterface()->cellAt(1, 1);
    EXPECT_EQ(table->indexOfChild(theirs), -1);
    EXPECT_EQ(table->indexOfChild(table), -1);
    EXPECT_EQ(table->indexOfChild(nullptr), -1);
}

}  // namespace
}  // namespace tk
