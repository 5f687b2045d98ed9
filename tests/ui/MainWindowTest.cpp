/*
 * Drives the main window through its buttons and the dialog's boxes and checks what a run leaves
 * in the plot's bitmap, the step table and Walker.Path2D. A typical test types settings, clicks
 * RunButton, lets pending events run and compares the result with a picture or row worked out from
 * the path the run produced. Tests about a second run save the earlier picture, cells or path
 * first, because the next click may overwrite them. The refusal tests replace the walker's memory
 * policy before the click, so the outcome does not hang on the machine's real free memory.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "ExpectedPlot.h"
#include "ProgramFixture.h"
#include "support/ExceptionBoxWatcher.h"
#include "toolkit/RadioButton.h"
#include "walk/AvailableMemory.h"

namespace ui::test {
namespace {

// Even the title row is blank at the start: the titles appear with the first run, as does the
// bitmap, which is null until then.
TEST_F(ProgramTest, StartsWithAnEmptyPlotAnEmptyTableAndTheDialogHidden) {
    EXPECT_FALSE(ConfigForm->isVisible());
    EXPECT_TRUE(MainForm->Image->Bitmap().isNull());
    for (int row : {0, 1, kLastRow}) {
        for (int col = 0; col < 4; ++col) {
            EXPECT_EQ(MainForm->SG->Cells(col, row), QString()) << col << ", " << row;
        }
    }
    EXPECT_EQ(MainForm->SG->ColCount(), 4);
    EXPECT_EQ(MainForm->SG->RowCount(), kTableRows);
    EXPECT_TRUE(MainForm->Walker.Path2D.empty());
    EXPECT_EQ(MainForm->Walker.Settings.NSteps, 0u);
}

// The one place that says how large the step table is: 10,000 rows, the titles and the first
// 9,999 moves of a run longer than that, and no row after them. Every other test takes the
// figure from the program, so that a table of another size changes this test alone.
TEST_F(ProgramTest, TheStepTableHas10000RowsItsLastRow9999) {
    const tk::StringGrid& grid = *MainForm->SG;
    EXPECT_EQ(PlotAndTable::kTableRows, 10000u);
    EXPECT_EQ(grid.RowCount(), 10000);
    Click(MainForm, "RunButton");
    LetEventsRun();
    // Row 9999 is filled only by a path of at least 10,000 points; 50,000 points make 49,999
    // moves, so the table is cut off by its own size and not by the run.
    ASSERT_EQ(MainForm->Walker.Path2D.size(), 50000u);
    EXPECT_EQ(grid.Cells(0, 9999), QStringLiteral("9999"));
    // Row 10000 is one past the end, and reading it must give an empty string.
    EXPECT_EQ(grid.Cells(0, 10000), QString());
}

// The settings reach the walker with the click on RunButton, although the dialog has never been
// opened: NSteps is 0 before it and 1,000 times 50, that is 50,000, after it.
TEST_F(ProgramTest, RunBeforeOpeningTheDialogUsesItsInitialValues) {
    Click(MainForm, "RunButton");
    const walk::WalkSettings& s = MainForm->Walker.Settings;
    EXPECT_TRUE(s.IsCartesian && s.Is2D);
    EXPECT_FALSE(s.IsPolar || s.Is1D || s.Is3D);
    EXPECT_EQ(s.BaseSteps, 1000);
    EXPECT_EQ(s.NFactor, 50);
    EXPECT_EQ(s.NSteps, 50000u);
    EXPECT_EQ(s.StepSize, 2);
    EXPECT_EQ(s.XStart, 0);
    EXPECT_EQ(s.YStart, 0);
    EXPECT_EQ(s.ZStart, 0);
    EXPECT_EQ(s.XMin, -500);
    EXPECT_EQ(s.YMin, -500);
    EXPECT_EQ(s.ZMin, -500);
    EXPECT_EQ(s.XMax, 500);
    EXPECT_EQ(s.YMax, 500);
    EXPECT_EQ(s.ZMax, 500);
    EXPECT_EQ(MainForm->Walker.Path2D.size(), 50000u);
    EXPECT_FALSE(ConfigForm->isVisible());
}

// The starting coordinates are kept as text because they are typed into the dialog's boxes. The
// name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct PlotCase {
    const char* name;
    const char* startX;
    const char* startY;
};

// GoogleTest finds this overload through the parameter's namespace and uses it in failure
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const PlotCase& c, std::ostream* out) {
    *out << c.name;
}

class PlotTest : public ProgramTest, public ::testing::WithParamInterface<PlotCase> {};

TEST_P(PlotTest, DrawsThePathPixelForPixelFromTheCentreWithYUp) {
    Type("XStartEdit", QString::fromLatin1(GetParam().startX));
    Type("YStartEdit", QString::fromLatin1(GetParam().startY));
    const QSize area(MainForm->Image->Width(), MainForm->Image->Height());
    Click(MainForm, "RunButton");
    LetEventsRun();

    const QImage& bitmap = MainForm->Image->Bitmap();
    // The first run creates the bitmap at the size the image control has at that moment.
    ASSERT_EQ(bitmap.size(), area);
    const int centreX = area.width() >> 1;
    const int centreY = area.height() >> 1;
    const walk::Path<walk::T2DP>& path = MainForm->Walker.Path2D;
    // The area covers the whole bitmap, so the white start is painted over completely and does not
    // influence the comparison. The earlier picture matters only when the area is smaller than the
    // bitmap, as after a resize.
    EXPECT_TRUE(SamePixels(bitmap, ExpectedPlot(WhiteImage(area), area, path)));

    // The seed's first move is Up: it goes towards the top of the window.
    const int penX = centreX + static_cast<int>(path[0].x);
    // For an area of 802 by 703 the centre is (401, 351), so a start of 100, 50 puts the pen at
    // (501, 301).
    const int penY = centreY - static_cast<int>(path[0].y);
    // One move is 2 units long, the initial step size, so the first segment covers the two pixels
    // checked below; its end pixel belongs to the next segment.
    EXPECT_EQ(path[1].y, path[0].y + 2);
    // A start of -5000, 5000 lies far outside the bitmap, where QImage::pixel has no valid result
    // to give, so the two pixels are checked only when they are inside.
    if (bitmap.rect().contains(penX, penY - 1)) {
        EXPECT_EQ(bitmap.pixel(penX, penY), kBlack);
        EXPECT_EQ(bitmap.pixel(penX, penY - 1), kBlack);
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindow, PlotTest,
                         ::testing::Values(PlotCase{"FromTheCentre", "0", "0"},
                                           PlotCase{"FromOffTheCentre", "100", "50"},
                                           PlotCase{"PartlyOutsideTheArea", "-5000", "5000"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ProgramTest, ARunOfManyLapsDrawsEverySegmentOfIt) {
    // Past the generator's cycle of 2^18 moves the plot stops redrawing what it already drew;
    // the picture must be the one of every segment.
    Type("NFactorEdit", QStringLiteral("600"));
    Type("StepSizeEdit", QStringLiteral("1"));
    Type("XStartEdit", QStringLiteral("-150"));
    const QSize area(MainForm->Image->Width(), MainForm->Image->Height());
    Click(MainForm, "RunButton");
    // With "Steps" left at 1,000, the factor of 600 gives 600,000 points, which is more than two
    // cycles of 262,144 moves.
    ASSERT_EQ(MainForm->Walker.Path2D.size(), 600'000u);
    EXPECT_TRUE(SamePixels(MainForm->Image->Bitmap(),
                           ExpectedPlot(WhiteImage(area), area, MainForm->Walker.Path2D)));
}

// Shrinking the window leaves the bitmap larger than the area. If the area went from 802 by 703 to
// 602 by 603, the centre would move from (401, 351) to (301, 301), and the strips to the right and
// below would still show the first run.
TEST_F(ProgramTest, LaterRunsCentreOnTheResizedAreaButKeepTheBitmapSize) {
    Click(MainForm, "RunButton");
    const QSize created = MainForm->Image->Bitmap().size();
    MainForm->resize(MainForm->width() - 200, MainForm->height() - 100);
    LetEventsRun();
    const QSize area(MainForm->Image->Width(), MainForm->Image->Height());
    // Without a real change of size the rest of the test would prove nothing.
    ASSERT_NE(area, created);

    // A deep copy is needed, because the second run draws on the same bitmap and this picture is
    // the base for the expected one.
    const QImage first = MainForm->Image->Bitmap().copy();
    MainForm->Walker.Clock = [] { return std::time_t{2024}; };
    Click(MainForm, "RunButton");
    LetEventsRun();
    const QImage& bitmap = MainForm->Image->Bitmap();
    EXPECT_EQ(bitmap.size(), created);
    EXPECT_TRUE(SamePixels(bitmap, ExpectedPlot(first, area, MainForm->Walker.Path2D)));
}

TEST_F(ProgramTest, TheTableListsEveryMoveUpToItsLastRow) {
    Click(MainForm, "RunButton");
    const tk::StringGrid& grid = *MainForm->SG;
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("Step"));
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("Dir"));
    EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("X"));
    EXPECT_EQ(grid.Cells(3, 0), QStringLiteral("Y"));

    const walk::Path<walk::T2DP>& path = MainForm->Walker.Path2D;
    // The path must be longer than the table, or the loop below would read past its end and the
    // last rows would be blank.
    ASSERT_GT(path.size(), std::size_t{kTableRows}) << "the run does not reach the table's end";
    bool sawMinusFour = false;
    // Row r describes the move from point r - 1 to point r, so point 0, the start, has no row of
    // its own and row 1 is the first move.
    for (int row = 1; row <= kLastRow; ++row) {
        const walk::T2DP& point = path[static_cast<std::size_t>(row)];
        const walk::T2DP& before = path[static_cast<std::size_t>(row - 1)];
        const char* direction = point.x < before.x   ? "Left"
                                : point.x > before.x ? "Right"
                                : point.y > before.y ? "Up"
                                                     : "Down";
        ASSERT_EQ(grid.Cells(0, row), QString::number(row));
        ASSERT_EQ(grid.Cells(1, row), QString::fromLatin1(direction)) << row;
        ASSERT_EQ(grid.Cells(2, row), QString::number(static_cast<int>(point.x))) << row;
        ASSERT_EQ(grid.Cells(3, row), QString::number(static_cast<int>(point.y))) << row;
        sawMinusFour = sawMinusFour || grid.Cells(2, row) == QStringLiteral("-4");
    }
    // Makes sure that the walk really produced a negative X, so that the minus sign was among the
    // texts compared.
    EXPECT_TRUE(sawMinusFour);
    EXPECT_EQ(grid.Cells(0, kTableRows), QString());
    // Row 49,999 would belong to the last move if the table had grown with the path.
    EXPECT_EQ(grid.Cells(0, static_cast<int>(path.size()) - 1), QString());
}

// Ten times 10 gives 100 points and so 99 moves: rows 1 to 99 are rewritten, while row 100 and
// those after it still show the longer run. A maintainer who clears the table before a run would
// break this.
TEST_F(ProgramTest, AShorterRunRewritesOnlyItsOwnRows) {
    Click(MainForm, "RunButton");
    const QString row100 = MainForm->SG->Cells(2, 100);
    const QString lastRow = MainForm->SG->Cells(3, kLastRow);

    Type("BaseStepsEdit", QStringLiteral("10"));
    Type("NFactorEdit", QStringLiteral("10"));
    MainForm->Walker.Clock = [] { return std::time_t{777}; };
    Click(MainForm, "RunButton");
    const walk::Path<walk::T2DP>& path = MainForm->Walker.Path2D;
    ASSERT_EQ(path.size(), 100u);
    EXPECT_EQ(MainForm->SG->Cells(0, 99), QStringLiteral("99"));
    EXPECT_EQ(MainForm->SG->Cells(2, 99), QString::number(static_cast<int>(path[99].x)));
    EXPECT_EQ(MainForm->SG->Cells(2, 100), row100);
    EXPECT_EQ(MainForm->SG->Cells(3, kLastRow), lastRow);
}

// The two ways of reaching the bottom are tested apart: the key moves the current cell and the
// view follows, while the drag moves only the view.
enum class Scrolling { ControlEnd, ScrollBarDragged };

void PrintTo(Scrolling scrolling, std::ostream* out) {
    *out << (scrolling == Scrolling::ControlEnd ? "Ctrl+End" : "the scroll bar dragged");
}

class TableEndTest : public ProgramTest,
                     public ::testing::WithParamInterface<std::tuple<TableRun, Scrolling>> {
protected:
    // Types the run's size and starts it; the caller checks the path's length, since a value that
    // the boxes did not take would give a different run.
    static void RunFirst(const TableRun& run) {
        Type("BaseStepsEdit", QString::number(run.baseSteps));
        Type("NFactorEdit", QString::number(run.factor));
        Click(MainForm, "RunButton");
        LetEventsRun();
    }

    // As a person drags the scroll bar's handle down: pulled past the end of its groove, it
    // stops there.
    static void DragToTheEnd(QScrollBar* bar) {
        // The option is filled by hand because QScrollBar::initStyleOption is protected. The style
        // needs the range, position and page step to work out where the handle is; with a wrong
        // rectangle the press could land in the groove and page instead of dragging.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                          QStyle::SC_ScrollBarSlider, bar);
        // The target lies a whole handle's height below the bar: for a bar of 650 pixels and a
        // handle of 20 it is at y = 670.
        const QPoint pulled(handle.center().x(), bar->height() + handle.height());
        QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
        QTest::mouseMove(bar, pulled);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, pulled);
    }

    // The row drawn lowest among the scrolling cells, looked for from the bottom of the view up.
    static std::optional<int> LowestRowShown(const tk::StringGrid& grid) {
        const QRect view = grid.viewport()->geometry();
        // CellAt returns no value where there is no cell, so any empty strip below the last row is
        // skipped pixel by pixel. The column of pixels tested is just inside the left edge of the
        // viewport.
        for (int y = view.bottom(); y >= view.top(); --y) {
            if (const std::optional<tk::GridCell> cell = grid.CellAt({view.left() + 1, y})) {
                return cell->Row;
            }
        }
        return std::nullopt;
    }
};

// However long the run, the table has one title row and its rows of moves below it; scrolled to
// the bottom it ends with the last of them, whole, in every column, and nothing after it.
TEST_P(TableEndTest, ScrolledToTheBottomTheTableEndsWithTheLastRow) {
    const auto& [run, scrolling] = GetParam();
    RunFirst(run);
    const walk::Path<walk::T2DP>& path = MainForm->Walker.Path2D;
    // Confirms that the run has the length its case is named for. The filling case has as many
    // points as the table has rows, so its last move falls exactly in the last row.
    ASSERT_EQ(path.size(), run.points);
    tk::StringGrid* grid = MainForm->SG;
    QScrollBar* bar = grid->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->value(), 0) << "a run leaves the table scrolled as it was, at the top";

    if (scrolling == Scrolling::ControlEnd) {
        // The window has to be active for the grid to take the keyboard focus.
        MainForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        const std::optional<tk::GridCell> current = grid->CurrentCell();
        ASSERT_TRUE(current);
        EXPECT_EQ(current->Col, 3);
        EXPECT_EQ(current->Row, kLastRow);
    } else {
        DragToTheEnd(bar);
    }
    LetEventsRun();
    // Reaching the maximum alone does not prove that the last row is visible, so the cells
    // themselves are examined below.
    EXPECT_EQ(bar->value(), bar->maximum()) << "not at the bottom";

    const std::optional<int> lowest = LowestRowShown(*grid);
    ASSERT_TRUE(lowest) << "no row in view";
    EXPECT_EQ(*lowest, kLastRow);
    const QRect lastRow = grid->CellRect(1, kLastRow);
    // LowestRowShown is satisfied by a single visible pixel of the row; this requires the whole
    // height.
    EXPECT_TRUE(grid->viewport()->geometry().contains(lastRow)) << "cut off by the bottom edge";
    // After the 100-point run these are four blanks, since the table keeps its length and only its
    // first 99 rows of moves are filled.
    const std::array<QString, 4> expected = ExpectedStepRow(path, kLastRow);
    for (int col = 0; col < 4; ++col) {
        // Taking x from the title and y from the row also catches cells that no longer line up
        // with their header once the table is scrolled.
        SCOPED_TRACE(testing::Message() << "under the title of column " << col);
        // Under the column's title, at the height of the last row.
        const QPoint place(grid->CellRect(col, 0).center().x(), lastRow.center().y());
        const std::optional<tk::GridCell> cell = grid->CellAt(place);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->Col, col);
        EXPECT_EQ(cell->Row, kLastRow);
        EXPECT_EQ(grid->Cells(cell->Col, cell->Row), expected[static_cast<std::size_t>(col)]);
    }
}

// Three runs combined with two ways of scrolling make six tests, named for instance
// "InitialValues_ControlEnd".
INSTANTIATE_TEST_SUITE_P(MainWindow, TableEndTest,
                         ::testing::Combine(::testing::ValuesIn(kTableRuns),
                                            ::testing::Values(Scrolling::ControlEnd,
                                                              Scrolling::ScrollBarDragged)),
                         [](const auto& tested) {
                             return std::string(std::get<0>(tested.param).name) +
                                    (std::get<1>(tested.param) == Scrolling::ControlEnd
                                         ? "_ControlEnd"
                                         : "_ScrollBarDragged");
                         });

// The system and dimension are object names of radio buttons in the dialog, one from each group.
struct IdleMode {
    const char* name;
    const char* system;
    const char* dimension;
};

void PrintTo(const IdleMode& c, std::ostream* out) {
    *out << c.name;
}

class IdleModeTest : public ProgramTest, public ::testing::WithParamInterface<IdleMode> {};

// Every mode except Cartesian 2D is covered. The first run, in that mode, provides a picture, a
// table and a path of 50,000 points that the second click must leave alone.
TEST_P(IdleModeTest, LeavesThePlotAndTheTableAsTheyWere) {
    Click(MainForm, "RunButton");
    LetEventsRun();
    const QImage before = MainForm->Image->Bitmap().copy();
    const QString header = MainForm->SG->Cells(0, 0);
    const QString row5 = MainForm->SG->Cells(2, 5);

    // The choices are clicked without opening the dialog, since a run reads its controls whether
    // or not it is visible.
    QTest::mouseClick(Find<tk::RadioButton>(ConfigForm, GetParam().system), Qt::LeftButton);
    QTest::mouseClick(Find<tk::RadioButton>(ConfigForm, GetParam().dimension), Qt::LeftButton);
    MainForm->Walker.Clock = [] { return std::time_t{99999}; };
    Click(MainForm, "RunButton");
    LetEventsRun();

    EXPECT_TRUE(MainForm->Image->Bitmap() == before);
    EXPECT_EQ(MainForm->SG->Cells(0, 0), header);
    EXPECT_EQ(MainForm->SG->Cells(2, 5), row5);
    EXPECT_EQ(MainForm->Walker.Path2D.size(), 50000u);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, IdleModeTest,
    ::testing::Values(IdleMode{"Cartesian1D", "CartesianRadioButton", "D1RadioButton"},
                      IdleMode{"Cartesian3D", "CartesianRadioButton", "D3RadioButton"},
                      IdleMode{"Polar1D", "PolarRadioButton", "D1RadioButton"},
                      IdleMode{"Polar2D", "PolarRadioButton", "D2RadioButton"},
                      IdleMode{"Polar3D", "PolarRadioButton", "D3RadioButton"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ProgramTest, OpenAndSaveChangeNothing) {
    // The run comes first so that there is a picture and a filled row that the buttons could
    // disturb.
    Click(MainForm, "RunButton");
    LetEventsRun();
    const QImage before = MainForm->Image->Bitmap().copy();
    const QString row1 = MainForm->SG->Cells(1, 1);
    Click(MainForm, "OpenButton");
    Click(MainForm, "SaveButton");
    LetEventsRun();
    EXPECT_TRUE(MainForm->Image->Bitmap() == before);
    EXPECT_EQ(MainForm->SG->Cells(1, 1), row1);
    EXPECT_FALSE(ConfigForm->isVisible());
}

// A run of 100,000,000 points was refused: one message saying so, and the path as it was before.
void ExpectRefusedWithThePathKept(const tk::test::ExceptionBoxWatcher& watcher,
                                  const std::vector<walk::T2DP>& before) {
    // A failed ASSERT here returns only from this helper; the calling test carries on after it.
    ASSERT_EQ(watcher.Messages().size(), 1);
    // The figure follows from 10,000 times 10,000 points at about 24 bytes each.
    EXPECT_EQ(watcher.Messages().front(),
              QStringLiteral("The walk needs 2.4 GB of memory for its path, more than is free."));
    const walk::Path<walk::T2DP>& path = MainForm->Walker.Path2D;
    // Equal sizes must be established first, because memcmp reads the same number of bytes from
    // both sides.
    ASSERT_EQ(path.size(), before.size());
    EXPECT_EQ(std::memcmp(path.data(), before.data(), before.size() * sizeof(walk::T2DP)), 0);
}

TEST_F(ProgramTest, AWalkTooLargeForMemoryIsReportedAndTheProgramGoesOn) {
    Click(MainForm, "RunButton");
    // The points are copied into a separate vector, since a reference to Path2D would only compare
    // the path with itself.
    const std::vector<walk::T2DP> before(MainForm->Walker.Path2D.begin(),
                                         MainForm->Walker.Path2D.end());

    tk::test::ExceptionBoxWatcher watcher;
    // The limit is 64 times 1,048,576 bytes, far below the 2.4 GB asked for but ample for the run
    // of 20,000 points later on.
    MainForm->Walker.SetMemoryPolicy(
        walk::testing::PlentyOfMemory().WithPathLimit(std::size_t{64} << 20));
    Type("BaseStepsEdit", QStringLiteral("10000"));
    Type("NFactorEdit", QStringLiteral("10000"));
    Click(MainForm, "RunButton");
    // The limit is lifted again before the next run, which has to show that an ordinary walk still
    // works after a refusal.
    MainForm->Walker.SetMemoryPolicy(walk::testing::PlentyOfMemory());

    ExpectRefusedWithThePathKept(watcher, before);
    EXPECT_EQ(MainForm->SG->Cells(0, 0), QStringLiteral("Step"));

    // "Steps" still holds 10000, so the factor of 2 gives 20,000 points.
    Type("NFactorEdit", QStringLiteral("2"));
    Click(MainForm, "RunButton");
    LetEventsRun();
    EXPECT_EQ(MainForm->Walker.Path2D.size(), 20000u);
    // With 10,000 rows this is the smaller of 9,999 and 19,999; a table longer than the run would
    // end at the last move instead.
    const int lastListed = std::min(kLastRow, 20000 - 1);
    EXPECT_EQ(MainForm->SG->Cells(0, lastListed), QString::number(lastListed));
    // The window has not been resized since the bitmap was created, so the bitmap's size is also
    // that of the area.
    const QSize area = MainForm->Image->Bitmap().size();
    EXPECT_TRUE(SamePixels(MainForm->Image->Bitmap(),
                           ExpectedPlot(WhiteImage(area), area, MainForm->Walker.Path2D)));
}

// Linux would grant the mapping and kill the program while the walk wrote it; the run is refused
// instead, while the previous path is still whole.
TEST_F(ProgramTest, AWalkLargerThanTheFreeMemoryIsRefusedWithThePathKept) {
    Click(MainForm, "RunButton");
    const std::vector<walk::T2DP> before(MainForm->Walker.Path2D.begin(),
                                         MainForm->Walker.Path2D.end());

    tk::test::ExceptionBoxWatcher watcher;
    // The policy gets its figures from this function instead of the real system, and any path
    // other than /proc/meminfo reads as unavailable. The total of 4,000,000 kB could hold 2.4 GB
    // but the available 1,000,000 kB could not, so the refusal has to come from the available
    // figure.
    MainForm->Walker.SetMemoryPolicy(
        walk::MemoryPolicyReading([](const std::string& path) -> std::optional<std::string> {
            if (path == "/proc/meminfo") {
                return "MemTotal:        4000000 kB\nMemAvailable:    1000000 kB\n";
            }
            return std::nullopt;
        }));
    Type("BaseStepsEdit", QStringLiteral("10000"));
    Type("NFactorEdit", QStringLiteral("10000"));
    Click(MainForm, "RunButton");

    ExpectRefusedWithThePathKept(watcher, before);
}

}  // namespace
}  // namespace ui::test
