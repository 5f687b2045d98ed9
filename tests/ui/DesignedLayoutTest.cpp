#include <ostream>
#include <string>

#include <QHeaderView>
#include <QRect>
#include <QWidget>

#include "ProgramFixture.h"
#include "toolkit/StringGrid.h"

namespace ui::test {
namespace {

enum class Window { Main, Config };

// A control where the windows' designer put it: its bounds in its parent, in pixels. A window's
// own row holds its outer bounds on the screen, frame included. A label is sized to its caption,
// in whatever face the machine has: for a label the width is left open (-1).
//
// The docked panels fill what the frame leaves of the outer size. The offscreen windows have a
// frame of two pixels all round, so the client area is 4 pixels narrower and lower than the
// outer size; the plot and the table sit inside the client panel's one-pixel bevel.
struct Placed {
    Window window;
    const char* name;
    QRect bounds;
};

void PrintTo(const Placed& placed, std::ostream* out) {
    *out << placed.name;
}

constexpr int kCaptionWidth = -1;

const Placed kDesignedLayout[] = {
    {Window::Main, "MainForm", {153, 172, 1128, 750}},
    {Window::Main, "TopPanel", {0, 0, 1124, 41}},
    {Window::Main, "OpenButton", {8, 8, 49, 25}},
    {Window::Main, "SaveButton", {64, 8, 49, 25}},
    {Window::Main, "ConfigButton", {120, 8, 49, 25}},
    {Window::Main, "RunButton", {176, 8, 49, 25}},
    {Window::Main, "ClientPanel", {0, 41, 1124, 705}},
    {Window::Main, "SG", {803, 1, 320, 703}},
    {Window::Main, "Image", {1, 1, 802, 703}},

    {Window::Config, "ConfigForm", {451, 134, 460, 392}},
    {Window::Config, "Panel1", {0, 0, 456, 41}},
    {Window::Config, "SetButton", {7, 8, 49, 25}},
    {Window::Config, "Panel2", {0, 41, 456, 347}},

    {Window::Config, "GroupBox1", {16, 16, 233, 129}},
    {Window::Config, "StepsLabel", {16, 26, kCaptionWidth, 13}},
    {Window::Config, "BaseStepsEdit", {72, 24, 41, 21}},
    {Window::Config, "BaseStepsUpDown", {113, 24, 18, 21}},
    {Window::Config, "TimesLabel", {136, 26, kCaptionWidth, 13}},
    {Window::Config, "NFactorEdit", {152, 24, 41, 21}},
    {Window::Config, "NFactorUpDown", {193, 24, 18, 21}},
    {Window::Config, "TotalLabel", {16, 58, kCaptionWidth, 13}},
    {Window::Config, "NStepsEdit", {72, 56, 137, 21}},
    {Window::Config, "StepSizeLabel", {16, 90, kCaptionWidth, 13}},
    {Window::Config, "StepSizeEdit", {72, 88, 41, 21}},
    {Window::Config, "StepSizeUpDown", {113, 88, 18, 21}},
    {Window::Config, "CheckBox1", {152, 88, 97, 17}},

    {Window::Config, "GroupBox2", {16, 160, 225, 137}},
    {Window::Config, "XRangeLabel", {16, 34, kCaptionWidth, 13}},
    {Window::Config, "XMinEdit", {40, 32, 49, 21}},
    {Window::Config, "XMinUpDown", {89, 32, 18, 21}},
    {Window::Config, "XToLabel", {112, 34, kCaptionWidth, 13}},
    {Window::Config, "XMaxEdit", {136, 32, 49, 21}},
    {Window::Config, "XMaxUpDown", {185, 32, 18, 21}},
    {Window::Config, "YRangeLabel", {16, 66, kCaptionWidth, 13}},
    {Window::Config, "YMinEdit", {40, 64, 49, 21}},
    {Window::Config, "YMinUpDown", {89, 64, 18, 21}},
    {Window::Config, "YToLabel", {112, 66, kCaptionWidth, 13}},
    {Window::Config, "YMaxEdit", {136, 64, 49, 21}},
    {Window::Config, "YMaxUpDown", {185, 64, 18, 21}},
    {Window::Config, "ZRangeLabel", {16, 98, kCaptionWidth, 13}},
    {Window::Config, "ZMinEdit", {40, 96, 49, 21}},
    {Window::Config, "ZMinUpDown", {89, 96, 18, 21}},
    {Window::Config, "ZToLabel", {112, 98, kCaptionWidth, 13}},
    {Window::Config, "ZMaxEdit", {136, 96, 49, 21}},
    {Window::Config, "ZMaxUpDown", {185, 96, 18, 21}},

    {Window::Config, "GroupBox3", {264, 160, 169, 137}},
    {Window::Config, "XStartLabel", {16, 34, kCaptionWidth, 13}},
    {Window::Config, "XStartEdit", {64, 32, 65, 21}},
    {Window::Config, "XUpDown", {129, 32, 18, 21}},
    {Window::Config, "YStartLabel", {16, 66, kCaptionWidth, 13}},
    {Window::Config, "YStartEdit", {64, 64, 65, 21}},
    {Window::Config, "YUpDown", {129, 64, 18, 21}},
    {Window::Config, "ZStartLabel", {16, 98, kCaptionWidth, 13}},
    {Window::Config, "ZStartEdit", {64, 96, 65, 21}},
    {Window::Config, "ZUpDown", {129, 96, 18, 21}},

    {Window::Config, "GroupBox4", {264, 16, 169, 57}},
    {Window::Config, "CartesianRadioButton", {16, 24, 65, 17}},
    {Window::Config, "PolarRadioButton", {104, 24, 57, 17}},

    {Window::Config, "GroupBox5", {264, 88, 169, 57}},
    {Window::Config, "D1RadioButton", {16, 28, 41, 17}},
    {Window::Config, "D2RadioButton", {64, 28, 41, 17}},
    {Window::Config, "D3RadioButton", {112, 28, 41, 17}},
};

class DesignedLayoutTest : public ProgramTest, public ::testing::WithParamInterface<Placed> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ConfigForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ConfigForm));
    }
};

TEST_P(DesignedLayoutTest, EveryControlHasItsDesignedBounds) {
    const Placed& placed = GetParam();
    QWidget* form = placed.window == Window::Main ? static_cast<QWidget*>(MainForm)
                                                  : static_cast<QWidget*>(ConfigForm);
    const QString name = QString::fromLatin1(placed.name);
    if (form->objectName() == name) {
        EXPECT_EQ(form->frameGeometry(), placed.bounds);
        return;
    }
    const QWidget* control = Find<QWidget>(form, placed.name);
    ASSERT_NE(control, nullptr);
    QRect expected = placed.bounds;
    if (expected.width() == kCaptionWidth) {
        expected.setWidth(control->width());
    }
    EXPECT_EQ(control->geometry(), expected);
}

INSTANTIATE_TEST_SUITE_P(BothWindows, DesignedLayoutTest, ::testing::ValuesIn(kDesignedLayout),
                         [](const auto& test) { return std::string(test.param.name); });

// The step table as designed: every cell 64 by 24 pixels with its one-pixel grid line below and
// right of it, so 65 by 25 from one cell to the next; the fixed row and column are a cell and its
// line thick. Near the top of the table and, scrolled there, at its end.
void ExpectTheDesignedCells(tk::StringGrid& grid, int firstRow) {
    constexpr int kColPitch = 65;
    constexpr int kRowPitch = 25;
    for (int row = firstRow; row < firstRow + 3; ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            const QRect cell = grid.CellRect(col, row);
            SCOPED_TRACE(::testing::Message() << "cell " << col << ", " << row);
            if (col == 0 || row == 0) {
                EXPECT_EQ(col == 0 ? cell.width() : cell.height(), col == 0 ? kColPitch : kRowPitch)
                    << "fixed";
            } else {
                EXPECT_EQ(cell.size(), QSize(kColPitch - 1, kRowPitch - 1));
            }
            if (col + 1 < grid.ColCount()) {
                EXPECT_EQ(grid.CellRect(col + 1, row).left() - cell.left(), kColPitch);
            }
            if (row + 1 < grid.RowCount()) {
                EXPECT_EQ(grid.CellRect(col, row + 1).top() - cell.top(), kRowPitch);
            }
        }
    }
}

TEST_F(ProgramTest, EveryCellOfTheStepTableHasTheDesignedSize) {
    tk::StringGrid* grid = Find<tk::StringGrid>(MainForm, "SG");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->horizontalHeader()->height(), 25);
    EXPECT_EQ(grid->verticalHeader()->width(), 65);
    ExpectTheDesignedCells(*grid, 0);
    grid->scrollToBottom();
    LetEventsRun();
    ExpectTheDesignedCells(*grid, grid->RowCount() - 3);
}

}  // namespace
}  // namespace ui::test
