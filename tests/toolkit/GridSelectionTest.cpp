/*
 * Drives a StringGrid with synthetic clicks, drags and key presses and compares the tab-separated
 * text it copies with text built here from the same row pattern. The fixture fills the grid and
 * shows its form; the tables of cases hold functions that act on the fixture and say what to
 * expect, so one test body serves a whole table. The clipboard outlives a single test, so it is
 * cleared before each one, and again for each key tried.
 */
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QList>
#include <QTest>

#include "support/QtPrinters.h"
#include "toolkit/Form.h"
#include "toolkit/StringGrid.h"

namespace tk {
namespace {

using namespace Qt::StringLiterals;

// The rows of this fixture's grid, titles included: a long table, most of it out of view. The size
// is the fixture's own; the program sets its step table's apart.
constexpr int kGridRows = 10000;
constexpr int kLastGridRow = kGridRows - 1;

// A grid shaped like the step table, every cell written: row r holds r, "d<r>", 10 r and -r.
// The gestures below are public, for the table of cases to make them.
class GridSelection : public ::testing::Test {
public:
    GridSelection()
        : form(u"TestForm"_s, u"Test"_s, QRect(0, 0, 320, 600)),
          grid(new StringGrid(&form, u"SG"_s, Dock::Client(),
                              {.ColCount = 4, .RowCount = kGridRows})) {
        // The batch lives until the constructor body ends, so the views hear of all the rows once
        // and not row by row.
        StringGrid::Batch cells(*grid);
        cells.SetRow(0, u"Step"_s, u"Dir"_s, u"X"_s, u"Y"_s);
        for (int r = 1; r < grid->RowCount(); ++r) {
            cells.SetRow(r, std::int64_t{r}, u"d%1"_s.arg(r), std::int64_t{10} * r,
                         std::int64_t{-r});
        }
    }

    void SetUp() override {
        // The form has to be shown and its events handled before cells and headers have their
        // places, from which the gestures take their click points.
        form.Show();
        QCoreApplication::processEvents();
        QGuiApplication::clipboard()->clear();
    }

    // The view's model leaves out the fixed row and column, so grid cell (3, 5) is model row 4,
    // column 2. Cells of row 0 and column 0 have no index here; ClickTitle and ClickStep reach
    // them through the headers.
    QPoint CellCentre(int col, int row) const {
        return grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
    }
    void ClickCell(int col, int row, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, CellCentre(col, row));
    }
    void ClickSection(QHeaderView* header, int section, Qt::KeyboardModifiers keys = {}) {
        // Aiming at the middle keeps the click off the section's edges, where a header can take a
        // press as the start of a resize.
        const int middle =
            header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        const QPoint at = header->orientation() == Qt::Horizontal
                              ? QPoint(middle, header->height() / 2)
                              : QPoint(header->width() / 2, middle);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, keys, at);
    }
    void ClickTitle(int col, Qt::KeyboardModifiers keys = {}) {
        ClickSection(grid->horizontalHeader(), col - 1, keys);
    }
    void ClickStep(int row, Qt::KeyboardModifiers keys = {}) {
        ClickSection(grid->verticalHeader(), row - 1, keys);
    }
    QString Copied() {
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    }

    Form form;
    StringGrid* grid;
};

// `copied` is a function, so the long expected texts are built only when a test asks for them.
// `name` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Gesture {
    const char* name;
    std::function<void(GridSelection&)> make;
    std::function<QString()> copied;
};

void PrintTo(const Gesture& gesture, std::ostream* out) {
    *out << gesture.name;
}

class GridSelectionGestures : public GridSelection,
                              public ::testing::WithParamInterface<Gesture> {};

TEST_P(GridSelectionGestures, CtrlCCopiesTheSelectionAsTabSeparatedRows) {
    GetParam().make(*this);
    EXPECT_EQ(Copied(), GetParam().copied());
}

// Each row puts its line break in front, so the text ends without one. The first arg fills both %1
// places: row 2 gives 2, d2, 20 and -2.
QString WholeTable() {
    QString text = u"Step\tDir\tX\tY"_s;
    for (int r = 1; r < kGridRows; ++r) {
        text += u'\n' + u"%1\td%1\t%2\t%3"_s.arg(r).arg(10 * r).arg(-r);
    }
    return text;
}

QString ColumnX() {
    QString text = u"X"_s;
    for (int r = 1; r < kGridRows; ++r) {
        text += u'\n' + QString::number(10 * r);
    }
    return text;
}

const Gesture kGestures[] = {
    {"AClickCopiesTheOneCell", [](GridSelection& t) { t.ClickCell(3, 5); }, [] { return u"-5"_s; }},
    {"ShiftAndAClickMakeARange",
     [](GridSelection& t) {
         // The range covers columns 1 and 2 of rows 3 and 4, not the full width, so no step
         // numbers come with it.
         t.ClickCell(1, 3);
         t.ClickCell(2, 4, Qt::ShiftModifier);
     },
     [] { return u"d3\t30\nd4\t40"_s; }},
    {"ShiftAndTheArrowsMakeARange",
     [](GridSelection& t) {
         t.ClickCell(2, 3);
         QTest::keyClick(t.grid, Qt::Key_Down, Qt::ShiftModifier);
         QTest::keyClick(t.grid, Qt::Key_Right, Qt::ShiftModifier);
     },
     [] { return u"30\t-3\n40\t-4"_s; }},
    {"DraggingMakesARange",
     [](GridSelection& t) {
         QWidget* cells = t.grid->viewport();
         QTest::mousePress(cells, Qt::LeftButton, {}, t.CellCentre(1, 2));
         QTest::mouseMove(cells, t.CellCentre(2, 2));
         QTest::mouseMove(cells, t.CellCentre(2, 3));
         QTest::mouseRelease(cells, Qt::LeftButton, {}, t.CellCentre(2, 3));
     },
     [] { return u"d2\t20\nd3\t30"_s; }},
    {"ARangeAcrossEveryColumnBringsItsStepNumbers",
     [](GridSelection& t) {
         // Columns 1 to 3 are all the columns the view has, which is what brings in column 0; the
         // titles stay out, as only two rows are selected.
         t.ClickCell(1, 2);
         t.ClickCell(3, 3, Qt::ShiftModifier);
     },
     [] { return u"2\td2\t20\t-2\n3\td3\t30\t-3"_s; }},
    {"AStepNumberSelectsItsRow", [](GridSelection& t) { t.ClickStep(4); },
     [] { return u"4\td4\t40\t-4"_s; }},
    {"ShiftAndASecondStepNumberMakeARangeOfRows",
     [](GridSelection& t) {
         t.ClickStep(4);
         t.ClickStep(6, Qt::ShiftModifier);
     },
     [] { return u"4\td4\t40\t-4\n5\td5\t50\t-5\n6\td6\t60\t-6"_s; }},
    {"ATitleSelectsItsColumnTitleIncluded", [](GridSelection& t) { t.ClickTitle(2); }, ColumnX},
    {"CtrlASelectsTheWholeTable",
     [](GridSelection& t) {
         t.ClickCell(2, 2);
         QTest::keyClick(t.grid, Qt::Key_A, Qt::ControlModifier);
     },
     WholeTable},
    {"TheCornerSelectsTheWholeTable",
     [](GridSelection& t) {
         // The table view offers no accessor for its corner button, so it is looked up by type
         // among the direct children.
         auto* corner = t.grid->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
         ASSERT_NE(corner, nullptr);
         QTest::mouseClick(corner, Qt::LeftButton);
     },
     WholeTable},
};

INSTANTIATE_TEST_SUITE_P(TkStringGrid, GridSelectionGestures, ::testing::ValuesIn(kGestures),
                         [](const auto& test) { return std::string(test.param.name); });

// Cells a run has not reached copy as empty fields, where they show nothing; the selection
// stays where it is while cells are written.
TEST_F(GridSelection, CellsWrittenUnderTheSelectionCopyAsTheyAreShown) {
    const int before = kLastGridRow - 1;
    ClickCell(1, before);
    ClickCell(3, kLastGridRow, Qt::ShiftModifier);
    grid->Cells(1, kLastGridRow) = QString();
    grid->Cells(3, before) = u"new"_s;
    QCoreApplication::processEvents();
    // The rows are 9998 and 9999. The emptied cell still leaves its tab, so 99990 and -9999 stay
    // in their own columns.
    EXPECT_EQ(Copied(), u"%1\td%1\t%2\tnew\n%3\t\t%4\t-%3"_s.arg(before)
                            .arg(10 * before)
                            .arg(kLastGridRow)
                            .arg(10 * kLastGridRow));
}

// An action of the table and the keys the platform binds to it, read as the test runs so that
// the cases follow the platform (copying is Ctrl+C and Ctrl+Insert on X11 and Windows): every
// one of those keys, pressed in the table, does what the first does.
struct KeyAction {
    const char* name;
    QKeySequence::StandardKey action;
    std::function<void(GridSelection&)> before;
    // What the table holds for the clipboard after the key: copied, or selected and then copied.
    std::function<QString(GridSelection&)> after;
    std::function<QString()> expected;
};

void PrintTo(const KeyAction& action, std::ostream* out) {
    *out << action.name;
}

class GridActionKeys : public GridSelection, public ::testing::WithParamInterface<KeyAction> {};

TEST_P(GridActionKeys, EveryKeyBoundToTheActionDoesIt) {
    const KeyAction& action = GetParam();
    const QList<QKeySequence> keys = QKeySequence::keyBindings(action.action);
    // With no key the loop below would not run, and the test would pass having checked nothing.
    ASSERT_FALSE(keys.isEmpty()) << "the platform binds no key to " << action.name;
    for (const QKeySequence& key : keys) {
        SCOPED_TRACE(key.toString().toStdString());
        // Each key starts from no selection and an empty clipboard, so the result of the key
        // before cannot stand in for its own.
        grid->clearSelection();
        QGuiApplication::clipboard()->clear();
        action.before(*this);
        QTest::keySequence(grid, key);
        EXPECT_EQ(action.after(*this), action.expected());
    }
}

// Copy reads the clipboard directly, since Copied() would press Ctrl+C itself and hide a key that
// does nothing.
const KeyAction kActions[] = {
    {"Copy", QKeySequence::Copy,
     [](GridSelection& t) {
         t.ClickCell(1, 3);
         t.ClickCell(2, 4, Qt::ShiftModifier);
     },
     [](GridSelection&) { return QGuiApplication::clipboard()->text(); },
     [] { return u"d3\t30\nd4\t40"_s; }},
    {"SelectAll", QKeySequence::SelectAll, [](GridSelection& t) { t.ClickCell(2, 2); },
     [](GridSelection& t) {
         // EXPECT_TRUE and not ASSERT_TRUE, which would return without a value from a lambda that
         // has to give a QString.
         EXPECT_TRUE(t.grid->IsSelected(1, 1));
         EXPECT_TRUE(t.grid->IsSelected(3, kLastGridRow));
         return t.grid->SelectedText();
     },
     WholeTable},
};

INSTANTIATE_TEST_SUITE_P(TkStringGrid, GridActionKeys, ::testing::ValuesIn(kActions),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(GridSelection, CopyingWithNothingSelectedLeavesTheClipboardAlone) {
    // SetUp left the clipboard empty, so a known text is needed to tell an untouched clipboard
    // from one overwritten with nothing.
    QGuiApplication::clipboard()->setText(u"kept"_s);
    grid->clearSelection();
    grid->setCurrentIndex(QModelIndex());
    EXPECT_EQ(Copied(), u"kept"_s);
}

}  // namespace
}  // namespace tk
