#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QStringList>

#include "ExpectedPlot.h"
#include "ProgramFixture.h"
#include "toolkit/Label.h"
#include "toolkit/StringGrid.h"
#include "toolkit/UpDown.h"

namespace ui::test {
namespace {

// What a screen reader is told about the controls, read through the same interfaces Qt hands
// the platform's accessibility bridge.
class AccessibilityTest : public ProgramTest {
protected:
    static QAccessibleInterface* Interface(QWidget* form, const char* name) {
        QWidget* control = Find<QWidget>(form, name);
        return control == nullptr ? nullptr : QAccessible::queryAccessibleInterface(control);
    }

    static QString NameOf(QAccessibleInterface* iface) { return iface->text(QAccessible::Name); }
};

TEST_F(AccessibilityTest, ButtonsChoicesAndGroupsAreNamedByTheirCaptions) {
    const struct {
        QWidget* form;
        const char* control;
        const char* caption;
        QAccessible::Role role;
    } cases[] = {
        {MainForm, "OpenButton", "Open", QAccessible::Button},
        {MainForm, "SaveButton", "Save", QAccessible::Button},
        {MainForm, "ConfigButton", "Config", QAccessible::Button},
        {MainForm, "RunButton", "Run", QAccessible::Button},
        {ConfigForm, "SetButton", "Set", QAccessible::Button},
        {ConfigForm, "CheckBox1", "Random", QAccessible::CheckBox},
        {ConfigForm, "CartesianRadioButton", "Cartesian", QAccessible::RadioButton},
        {ConfigForm, "PolarRadioButton", "Polar", QAccessible::RadioButton},
        {ConfigForm, "D1RadioButton", "1D", QAccessible::RadioButton},
        {ConfigForm, "D2RadioButton", "2D", QAccessible::RadioButton},
        {ConfigForm, "D3RadioButton", "3D", QAccessible::RadioButton},
        {ConfigForm, "GroupBox1", "Run Steps", QAccessible::Grouping},
        {ConfigForm, "GroupBox2", "Range", QAccessible::Grouping},
        {ConfigForm, "GroupBox3", "Start Point", QAccessible::Grouping},
        {ConfigForm, "GroupBox4", "Coordinate System", QAccessible::Grouping},
        {ConfigForm, "GroupBox5", "Dimension", QAccessible::Grouping},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* iface = Interface(c.form, c.control);
        ASSERT_NE(iface, nullptr) << c.control;
        EXPECT_EQ(NameOf(iface), QString::fromLatin1(c.caption)) << c.control;
        EXPECT_EQ(iface->role(), c.role) << c.control;
    }
}

TEST_F(AccessibilityTest, ButtonsArePressedThroughTheirAction) {
    // Qt presses the button as its shortcut would, showing it down for a moment before the
    // click; the wait is for that click, not a measure of time.
    QAccessibleInterface* run = Interface(MainForm, "RunButton");
    ASSERT_NE(run->actionInterface(), nullptr);
    EXPECT_TRUE(
        run->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    run->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([] { return MainForm->SG->Cells(0, 1) == QStringLiteral("1"); }));

    Interface(MainForm, "ConfigButton")
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([] { return ConfigForm->isVisible(); }));
    EXPECT_EQ(Interface(ConfigForm, "NStepsEdit")->textInterface()->text(0, 5),
              QStringLiteral("50000"));
}

// Every box is named by its label; a range box also says which end it holds, so no two boxes
// share a name, and each sits in its group box and says the group first in its description.
// A box with a spinner is a spin button, as the focus reaches it; "Total" only displays text.
TEST_F(AccessibilityTest, EditBoxesAreNamedByTheirLabelsWithinTheirGroups) {
    constexpr QAccessible::Role kSpin = QAccessible::SpinBox;
    const struct {
        const char* edit;
        const char* name;
        const char* group;
        QAccessible::Role role;
    } cases[] = {
        {"BaseStepsEdit", "Steps", "Run Steps", kSpin},
        {"NFactorEdit", "Factor", "Run Steps", kSpin},
        {"NStepsEdit", "Total", "Run Steps", QAccessible::EditableText},
        {"StepSizeEdit", "Step Size", "Run Steps", kSpin},
        {"XMinEdit", "X minimum", "Range", kSpin},
        {"XMaxEdit", "X maximum", "Range", kSpin},
        {"YMinEdit", "Y minimum", "Range", kSpin},
        {"YMaxEdit", "Y maximum", "Range", kSpin},
        {"ZMinEdit", "Z minimum", "Range", kSpin},
        {"ZMaxEdit", "Z maximum", "Range", kSpin},
        {"XStartEdit", "X", "Start Point", kSpin},
        {"YStartEdit", "Y", "Start Point", kSpin},
        {"ZStartEdit", "Z", "Start Point", kSpin},
    };
    std::set<std::string> names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        QAccessibleInterface* iface = Interface(ConfigForm, c.edit);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(NameOf(iface), QString::fromLatin1(c.name));
        const QString group = QString::fromLatin1(c.group);
        ASSERT_NE(iface->parent(), nullptr);
        EXPECT_EQ(NameOf(iface->parent()), group);
        EXPECT_TRUE(iface->text(QAccessible::Description).startsWith(group + u':'))
            << iface->text(QAccessible::Description).toStdString();
        EXPECT_TRUE(names.insert(NameOf(iface).toStdString()).second) << "a second " << c.name;
    }
}

// A label is related to its box both ways (label-for, labelled-by) only where it names the box
// on its own; a reader would speak "To" or "X" before "X maximum".
TEST_F(AccessibilityTest, LabelsShowTheirCaptionsAsDesignedAndReadTrimmed) {
    const struct {
        const char* label;
        const char* caption;
        const char* name;
        const char* labelled;  // none where the label does not name a box
    } cases[] = {
        {"StepsLabel", "Steps   ", "Steps", "BaseStepsEdit"},
        {"StepSizeLabel", "Step Size ", "Step Size", "StepSizeEdit"},
        {"TotalLabel", "Total", "Total", "NStepsEdit"},
        {"XRangeLabel", "X            ", "X", nullptr},
        {"XToLabel", "To", "To", nullptr},
        {"XStartLabel", "X            ", "X", "XStartEdit"},
        {"ZStartLabel", "Z", "Z", "ZStartEdit"},
        // Spoken, the bold "X" between Steps and Factor is a multiplication.
        {"TimesLabel", "X", "times", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto* label = Find<tk::Label>(ConfigForm, c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromLatin1(c.caption));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
        EXPECT_EQ(NameOf(iface), QString::fromLatin1(c.name));
        const auto labelled = iface->relations(QAccessible::Labelled);
        if (c.labelled == nullptr) {
            EXPECT_TRUE(labelled.isEmpty());
            continue;
        }
        ASSERT_EQ(labelled.size(), 1);
        EXPECT_EQ(labelled.front().first->object(), Find<QWidget>(ConfigForm, c.labelled));
        const auto labels = Interface(ConfigForm, c.labelled)->relations(QAccessible::Label);
        // Qt also gives the group box as a label of everything in it.
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [&](const auto& relation) { return relation.first == iface; }));
    }
}

TEST_F(AccessibilityTest, SpinnersAreSpinButtonsNamedAfterTheirBoxes) {
    const struct {
        const char* upDown;
        const char* edit;
        int min;
        int max;
        int step;
        int value;
    } cases[] = {
        {"BaseStepsUpDown", "BaseStepsEdit", 10, 10000, 10, 1000},
        {"NFactorUpDown", "NFactorEdit", 1, 10000, 10, 50},
        {"StepSizeUpDown", "StepSizeEdit", 1, 100, 1, 2},
        {"XMinUpDown", "XMinEdit", -10000, 0, 500, -500},
        {"ZMaxUpDown", "ZMaxEdit", 0, 10000, 1, 500},
        {"YUpDown", "YStartEdit", -5000, 5000, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upDown);
        QAccessibleInterface* iface = Interface(ConfigForm, c.upDown);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::SpinBox);
        EXPECT_EQ(NameOf(iface), NameOf(Interface(ConfigForm, c.edit)));
        QAccessibleValueInterface* value = iface->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->minimumValue().toInt(), c.min);
        EXPECT_EQ(value->maximumValue().toInt(), c.max);
        EXPECT_EQ(value->minimumStepSize().toInt(), c.step);
        EXPECT_EQ(value->currentValue().toInt(), c.value);
    }
}

// An action stands for a click on an arrow, release included, so "Total" follows as it does
// for the mouse; at an end nothing moves.
TEST_F(AccessibilityTest, SpinnerActionsStepLikeAClickOnAnArrow) {
    Click(MainForm, "ConfigButton");
    QAccessibleActionInterface* steps = Interface(ConfigForm, "BaseStepsUpDown")->actionInterface();
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->actionNames(), QStringList({QAccessibleActionInterface::increaseAction(),
                                                 QAccessibleActionInterface::decreaseAction()}));
    steps->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(ConfigForm->BaseStepsEdit->text(), QStringLiteral("1,010"));
    EXPECT_EQ(ConfigForm->NStepsEdit->text(), QStringLiteral("50500"));

    Type("StepSizeEdit", QStringLiteral("1"));
    Interface(ConfigForm, "StepSizeUpDown")
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(ConfigForm->StepSizeEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(ConfigForm->StepSizeUpDown->Position(), 1);
}

// A screen reader takes the nearest window object to be the window, and speaks a control only
// when that window is active; panels and group boxes are only containers of controls. It meets a
// window once it is shown: in newer Qt (6.11) a window's name is the title its native window has,
// and a form never shown has none.
TEST_F(AccessibilityTest, FormsAreWindowsNamedByTheirCaptionsAndPanelsArePanels) {
    Click(MainForm, "ConfigButton");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ConfigForm));
    const struct {
        QWidget* form;
        const char* control;  // the form itself where none
        QAccessible::Role role;
        const char* name;
    } cases[] = {
        {MainForm, nullptr, QAccessible::Window, "MainForm"},
        {ConfigForm, nullptr, QAccessible::Dialog, "Configuration"},
        {MainForm, "TopPanel", QAccessible::Pane, ""},
        {MainForm, "ClientPanel", QAccessible::Pane, ""},
        {ConfigForm, "Panel1", QAccessible::Pane, ""},
        {ConfigForm, "Panel2", QAccessible::Pane, ""},
        {ConfigForm, "GroupBox1", QAccessible::Grouping, "Run Steps"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control == nullptr ? c.name : c.control);
        QAccessibleInterface* iface = c.control == nullptr
                                          ? QAccessible::queryAccessibleInterface(c.form)
                                          : Interface(c.form, c.control);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(NameOf(iface), QString::fromLatin1(c.name));
    }
}

TEST_F(AccessibilityTest, TheActiveFormSaysItIsActive) {
    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(MainForm);
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(ConfigForm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->state().active; }));
    EXPECT_FALSE(dialog->state().active);

    Click(MainForm, "ConfigButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->state().active; }));
    EXPECT_FALSE(main->state().active);
}

// The focus reaches the box, so the box is the spin button a reader speaks: its name and text,
// the spinner's position as its value, and the arrows' steps as its actions, bound to the keys
// that do them.
TEST_F(AccessibilityTest, ABoxWithItsSpinnerIsOneSpinButton) {
    Click(MainForm, "ConfigButton");
    QAccessibleInterface* steps = Interface(ConfigForm, "BaseStepsEdit");
    ASSERT_NE(steps->valueInterface(), nullptr);
    EXPECT_EQ(steps->valueInterface()->currentValue().toInt(), 1000);
    EXPECT_EQ(steps->valueInterface()->minimumValue().toInt(), 10);
    EXPECT_EQ(steps->valueInterface()->maximumValue().toInt(), 10000);
    EXPECT_EQ(steps->valueInterface()->minimumStepSize().toInt(), 10);
    QAccessibleActionInterface* actions = steps->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::increaseAction()),
              QStringList{QStringLiteral("Up")});
    EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::decreaseAction()),
              QStringList{QStringLiteral("Down")});

    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(steps->valueInterface()->currentValue().toInt(), 1010);
    EXPECT_EQ(ConfigForm->NStepsEdit->text(), QStringLiteral("50500"));
    QAccessibleTextInterface* text = steps->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 5);
    EXPECT_EQ(text->text(0, -1), QStringLiteral("1,010"));
    EXPECT_EQ(text->text(2, 4), QStringLiteral("01"));
    EXPECT_EQ(steps->text(QAccessible::Value), QStringLiteral("1,010"));

    // Text written through the reader is typed text: the spinner takes it when read.
    ASSERT_NE(steps->editableTextInterface(), nullptr);
    steps->editableTextInterface()->replaceText(0, 5, QStringLiteral("20"));
    EXPECT_EQ(ConfigForm->BaseStepsUpDown->Position(), 20);
    steps->valueInterface()->setCurrentValue(300);
    EXPECT_EQ(ConfigForm->BaseStepsEdit->text(), QStringLiteral("300"));

    // "Total" only displays: no value, nothing to step, nothing to write.
    QAccessibleInterface* total = Interface(ConfigForm, "NStepsEdit");
    EXPECT_EQ(total->valueInterface(), nullptr);
    EXPECT_TRUE(total->state().readOnly);
    total->editableTextInterface()->insertText(0, QStringLiteral("9"));
    EXPECT_EQ(ConfigForm->NStepsEdit->text(), QStringLiteral("50500"));
}

TEST_F(AccessibilityTest, ThePlotIsAGraphicWithANameAndADescription) {
    QAccessibleInterface* plot = Interface(MainForm, "Image");
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->role(), QAccessible::Graphic);
    EXPECT_EQ(NameOf(plot), QStringLiteral("Walk plot"));
    EXPECT_TRUE(plot->text(QAccessible::Description).contains(QStringLiteral("walk")));
}

// Row 0 and column 0 are header sections of the view, and the top-left cell is in neither;
// the table still reads as the grid does.
TEST_F(AccessibilityTest, TheTableReadsEveryCellOfTheGridHeadersIncluded) {
    Click(MainForm, "RunButton");
    LetEventsRun();
    QAccessibleInterface* table = Interface(MainForm, "SG");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(NameOf(table), QStringLiteral("Step table"));
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), kTableRows);
    EXPECT_EQ(cells->columnCount(), 4);

    for (const int row : {0, 1, 2, 3, kLastRow}) {
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << col << ", " << row);
            QAccessibleInterface* cell = cells->cellAt(row, col);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(NameOf(cell), MainForm->SG->Cells(col, row));
            EXPECT_EQ(cell->role(), row == 0   ? QAccessible::ColumnHeader
                                    : col == 0 ? QAccessible::RowHeader
                                               : QAccessible::Cell);
            EXPECT_EQ(cell->parent(), table);
            // A cell in view is a child of the table too, at its index; one scrolled away is
            // reached through the table alone.
            if (row == kLastRow) {
                EXPECT_EQ(table->indexOfChild(cell), -1);
            } else {
                EXPECT_EQ(table->child(table->indexOfChild(cell)), cell);
            }
        }
    }
    EXPECT_EQ(NameOf(cells->cellAt(0, 0)), QStringLiteral("Step"));
    EXPECT_EQ(NameOf(cells->cellAt(1, 0)), QStringLiteral("1"));

    QAccessibleTableCellInterface* y1 = cells->cellAt(1, 3)->tableCellInterface();
    ASSERT_NE(y1, nullptr);
    EXPECT_EQ(y1->rowIndex(), 1);
    EXPECT_EQ(y1->columnIndex(), 3);
    ASSERT_EQ(y1->columnHeaderCells().size(), 1);
    EXPECT_EQ(NameOf(y1->columnHeaderCells().front()), QStringLiteral("Y"));
    ASSERT_EQ(y1->rowHeaderCells().size(), 1);
    EXPECT_EQ(NameOf(y1->rowHeaderCells().front()), QStringLiteral("1"));

    // The platform bridge answers "the header of column c" with the header of cell (0, c), which
    // here is the title itself.
    for (int col = 0; col < 4; ++col) {
        QAccessibleInterface* title = cells->cellAt(0, col);
        EXPECT_EQ(title->tableCellInterface()->columnHeaderCells(),
                  QList<QAccessibleInterface*>{title});
    }
}

// A reader selects whole rows and columns of moves, as a person does with a click on a step
// number or a title, and what it selected is what Ctrl+C copies.
TEST_F(AccessibilityTest, AReaderSelectsRowsAndColumnsAndCtrlCCopiesThem) {
    Click(MainForm, "RunButton");
    LetEventsRun();
    QAccessibleInterface* table = Interface(MainForm, "SG");
    QAccessibleTableInterface* cells = table->tableInterface();
    tk::StringGrid* grid = MainForm->SG;
    const auto row = [grid](int r) {
        return QStringList{grid->Cells(0, r), grid->Cells(1, r), grid->Cells(2, r),
                           grid->Cells(3, r)}
            .join(u'\t');
    };

    // The titles and the step numbers are not moves: they cannot be selected on their own.
    EXPECT_FALSE(cells->selectRow(0));
    EXPECT_FALSE(cells->selectColumn(0));
    EXPECT_FALSE(cells->selectRow(kTableRows));

    ASSERT_TRUE(cells->selectRow(3));
    ASSERT_TRUE(cells->selectRow(7));
    EXPECT_EQ(cells->selectedRows(), (QList<int>{3, 7}));
    EXPECT_EQ(cells->selectedRowCount(), 2);
    EXPECT_TRUE(cells->isRowSelected(7));
    EXPECT_FALSE(cells->isRowSelected(5));
    EXPECT_TRUE(cells->cellAt(7, 2)->state().selected);
    EXPECT_FALSE(cells->cellAt(5, 2)->state().selected);
    EXPECT_EQ(cells->selectedCellCount(), 6);
    EXPECT_EQ(grid->SelectedText(), row(3) + u'\n' + row(7));

    ASSERT_TRUE(cells->unselectRow(3));
    EXPECT_EQ(cells->selectedRows(), QList<int>{7});

    // Every column of moves is the whole table, titles and step numbers included, as Ctrl+A
    // makes it.
    for (const int col : {1, 2, 3}) {
        ASSERT_TRUE(cells->selectColumn(col));
    }
    EXPECT_EQ(cells->selectedColumns(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(cells->selectedRowCount(), kLastRow);
    const QString whole = grid->SelectedText();
    grid->clearSelection();
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), whole);
    EXPECT_EQ(whole.count(u'\n'), kLastRow);
    EXPECT_TRUE(whole.startsWith(QStringLiteral("Step\tDir\tX\tY\n") + row(1) + u'\n'));
    EXPECT_TRUE(whole.endsWith(u'\n' + row(kLastRow)));

    ASSERT_TRUE(cells->unselectColumn(2));
    EXPECT_FALSE(cells->isColumnSelected(2));
    EXPECT_EQ(cells->selectedColumns(), (QList<int>{1, 3}));
}

TEST_F(AccessibilityTest, TableCellsAreWhereTheyAreDrawn) {
    QAccessibleInterface* table = Interface(MainForm, "SG");
    QAccessibleTableInterface* cells = table->tableInterface();
    const std::pair<int, int> shown[] = {{0, 0}, {0, 2}, {1, 0}, {1, 1}, {5, 3}};
    for (const auto& [row, col] : shown) {
        SCOPED_TRACE(testing::Message() << "cell " << col << ", " << row);
        QAccessibleInterface* cell = cells->cellAt(row, col);
        const QRect rect = cell->rect();
        EXPECT_FALSE(rect.isEmpty());
        EXPECT_TRUE(table->rect().contains(rect)) << "outside the table";
        EXPECT_FALSE(cell->state().invisible);
        EXPECT_EQ(table->childAt(rect.center().x(), rect.center().y()), cell);
    }
    EXPECT_TRUE(cells->cellAt(kLastRow, 1)->state().invisible) << "the last row is scrolled away";
    EXPECT_EQ(cells->cellAt(0, 1)->rect().left(), cells->cellAt(1, 1)->rect().left());
    EXPECT_EQ(cells->cellAt(1, 0)->rect().top(), cells->cellAt(1, 1)->rect().top());

    // Each cell ends where the table draws the next: a pixel left of a move is its step number, a
    // pixel above it its title, and a pixel left of or above the corner is the table's frame.
    const auto justLeft = [](QAccessibleInterface* cell) {
        return QPoint(cell->rect().left() - 1, cell->rect().center().y());
    };
    const auto justAbove = [](QAccessibleInterface* cell) {
        return QPoint(cell->rect().center().x(), cell->rect().top() - 1);
    };
    const struct {
        QPoint point;
        QAccessibleInterface* found;
    } neighbours[] = {
        {justLeft(cells->cellAt(1, 1)), cells->cellAt(1, 0)},
        {justLeft(cells->cellAt(1, 3)), cells->cellAt(1, 2)},
        {justLeft(cells->cellAt(0, 1)), cells->cellAt(0, 0)},
        {justAbove(cells->cellAt(1, 1)), cells->cellAt(0, 1)},
        {justAbove(cells->cellAt(1, 0)), cells->cellAt(0, 0)},
        {justLeft(cells->cellAt(0, 0)), nullptr},
        {justAbove(cells->cellAt(0, 0)), nullptr},
    };
    for (const auto& [point, found] : neighbours) {
        EXPECT_EQ(table->childAt(point.x(), point.y()), found)
            << "at " << point.x() << ", " << point.y();
    }
}

// A screen reader may search a whole window's tree for what has the focus, one call over the
// bus for each object, as Orca does when the main window comes back from the dialog. After a
// run it meets the controls and the cells in view, not the 40,000 cells of the table: a few
// hundred objects at most, whichever the window and however the table is scrolled.
TEST_F(AccessibilityTest, AWalkOfAWholeWindowMeetsTheControlsAndTheCellsInView) {
    Click(MainForm, "RunButton");
    LetEventsRun();
    QAccessibleInterface* table = Interface(MainForm, "SG");
    for (const auto& [where, key] :
         {std::pair{"at the top", Qt::Key_Home}, std::pair{"at the last row", Qt::Key_End}}) {
        SCOPED_TRACE(where);
        MainForm->SG->setFocus(Qt::TabFocusReason);
        QTest::keyClick(MainForm->SG, key, Qt::ControlModifier);
        LetEventsRun();
        for (QWidget* window :
             {static_cast<QWidget*>(MainForm), static_cast<QWidget*>(ConfigForm)}) {
            SCOPED_TRACE(window->objectName().toStdString());
            int objects = 0;
            int cells = 0;
            std::vector<QAccessibleInterface*> pending{
                QAccessible::queryAccessibleInterface(window)};
            while (!pending.empty() && objects <= 40000) {
                QAccessibleInterface* object = pending.back();
                pending.pop_back();
                ++objects;
                if (object->parent() == table) {
                    ++cells;
                    EXPECT_FALSE(object->state().invisible) << "a cell out of view";
                }
                for (int i = 0; i < object->childCount(); ++i) {
                    if (QAccessibleInterface* child = object->child(i)) {
                        pending.push_back(child);
                    }
                }
            }
            const auto widgets = window->findChildren<QWidget*>().size() + 1;
            EXPECT_LE(objects, static_cast<int>(widgets) + cells);
            EXPECT_LT(objects, 1000);
        }
    }
}

// A line of the step table at its edges, as a reader selects it: a row or a column, and whether
// it holds moves (the first and the last) or not (the titles, the step numbers, one past the
// end), in which case the table refuses it.
struct TableEdge {
    const char* name;
    Qt::Orientation line;
    int index;
    bool selectable;
};

constexpr TableEdge kTableEdges[] = {
    {"TitlesRowIsRefused", Qt::Vertical, 0, false},
    {"FirstRowOfMoves", Qt::Vertical, 1, true},
    {"LastRowOfMoves", Qt::Vertical, kLastRow, true},
    {"RowPastTheLastIsRefused", Qt::Vertical, kTableRows, false},
    {"StepNumbersColumnIsRefused", Qt::Horizontal, 0, false},
    {"FirstColumnOfMoves", Qt::Horizontal, 1, true},
    {"LastColumnOfMoves", Qt::Horizontal, 3, true},
    {"ColumnPastTheLastIsRefused", Qt::Horizontal, 4, false},
};

class TableEdgeTest : public AccessibilityTest, public ::testing::WithParamInterface<TableEdge> {};

// Selected, a line of moves is selected alone, in each of its cells and in the table's lists,
// and copies as the table shows it; deselected, nothing is. A line that holds no moves is
// refused and leaves the selection empty.
TEST_P(TableEdgeTest, AReaderSelectsAndDeselectsIt) {
    const TableEdge& edge = GetParam();
    const bool row = edge.line == Qt::Vertical;
    Click(MainForm, "RunButton");
    LetEventsRun();
    QAccessibleTableInterface* cells = Interface(MainForm, "SG")->tableInterface();
    tk::StringGrid* grid = MainForm->SG;

    ASSERT_EQ(row ? cells->selectRow(edge.index) : cells->selectColumn(edge.index),
              edge.selectable);
    const QList<int> alone = edge.selectable ? QList<int>{edge.index} : QList<int>{};
    EXPECT_EQ(row ? cells->selectedRows() : cells->selectedColumns(), alone);
    EXPECT_EQ(row ? cells->isRowSelected(edge.index) : cells->isColumnSelected(edge.index),
              edge.selectable);
    // The cells of the line, and of its neighbours, at the table's edges.
    for (const int across : {0, 1, row ? 3 : kLastRow}) {
        for (const int neighbour : {edge.index - 1, edge.index, edge.index + 1}) {
            const int r = row ? neighbour : across;
            const int c = row ? across : neighbour;
            QAccessibleInterface* cell = cells->cellAt(r, c);
            if (cell == nullptr) {
                continue;  // past the table
            }
            SCOPED_TRACE(testing::Message() << "cell " << c << ", " << r);
            const bool selected = edge.selectable && neighbour == edge.index && across != 0;
            EXPECT_EQ(cell->tableCellInterface()->isSelected(), selected);
            EXPECT_EQ(cell->state().selected, selected);
        }
    }
    if (edge.selectable && row) {
        EXPECT_EQ(grid->SelectedText(),
                  QStringList({grid->Cells(0, edge.index), grid->Cells(1, edge.index),
                               grid->Cells(2, edge.index), grid->Cells(3, edge.index)})
                      .join(u'\t'));
    }

    EXPECT_EQ(row ? cells->unselectRow(edge.index) : cells->unselectColumn(edge.index),
              edge.selectable);
    EXPECT_TRUE(cells->selectedRows().isEmpty());
    EXPECT_TRUE(cells->selectedColumns().isEmpty());
    EXPECT_EQ(cells->selectedCellCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Accessibility, TableEdgeTest, ::testing::ValuesIn(kTableEdges),
                         [](const auto& tested) { return std::string(tested.param.name); });

class TableRowsTest : public AccessibilityTest, public ::testing::WithParamInterface<TableRun> {};

// Whatever the run, a reader counts the title row and every row of moves, and no row after them;
// a row past the run's last move reads blank. Ctrl+End takes the focus, and the reader, to the
// last cell of the last row, scrolled into view.
TEST_P(TableRowsTest, AReaderCountsTheTitlesAndEveryRowOfMovesAndControlEndReachesTheLast) {
    const TableRun& run = GetParam();
    Type("BaseStepsEdit", QString::number(run.baseSteps));
    Type("NFactorEdit", QString::number(run.factor));
    Click(MainForm, "RunButton");
    LetEventsRun();
    const walk::Path<walk::T2DP>& path = MainForm->Walker.Path2D;
    ASSERT_EQ(path.size(), run.points);

    QAccessibleInterface* table = Interface(MainForm, "SG");
    ASSERT_NE(table, nullptr);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), kTableRows);
    EXPECT_EQ(cells->columnCount(), 4);

    const int lastMove = std::min(static_cast<int>(run.points) - 1, kLastRow);
    for (const int row : {lastMove, lastMove + 1, kLastRow}) {
        if (row > kLastRow) {
            continue;
        }
        const std::array<QString, 4> expected = ExpectedStepRow(path, row);
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << col << ", " << row);
            QAccessibleInterface* cell = cells->cellAt(row, col);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(NameOf(cell), expected[static_cast<std::size_t>(col)]);
        }
    }
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(cells->cellAt(kTableRows, col), nullptr)
            << "a row after the last, column " << col;
    }

    MainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
    MainForm->SG->setFocus(Qt::TabFocusReason);
    QTest::keyClick(MainForm->SG, Qt::Key_End, Qt::ControlModifier);
    LetEventsRun();
    QAccessibleInterface* focused = table->focusChild();
    ASSERT_NE(focused, nullptr) << "the focus is on no cell of the grid";
    EXPECT_EQ(focused, cells->cellAt(kLastRow, 3));
    EXPECT_TRUE(focused->state().focused);
    EXPECT_FALSE(focused->state().invisible);
    EXPECT_FALSE(cells->cellAt(kLastRow, 0)->state().invisible)
        << "its row's number is out of view";
    const QPoint middle = focused->rect().center();
    EXPECT_EQ(table->childAt(middle.x(), middle.y()), focused);
    EXPECT_EQ(table->child(table->indexOfChild(focused)), focused) << "not among the children";
}

INSTANTIATE_TEST_SUITE_P(Accessibility, TableRowsTest, ::testing::ValuesIn(kTableRuns),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace ui::test
