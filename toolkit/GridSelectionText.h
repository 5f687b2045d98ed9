#pragma once

#include <QString>

class QItemSelection;

namespace tk {

class StringGridModel;

// A grid's selected cells as text for other programs: the cells of a row separated by tabs, a
// row per line, which spreadsheets paste as rows and columns. Rows and columns with no selected
// cell are left out, and a cell among them that is not selected is an empty field. Whole rows
// carry the fixed column with them (a row's step number), and whole columns the fixed row (their
// titles), so that the whole table reads as it is shown, titles and corner included.
QString GridSelectionText(const StringGridModel& cells, const QItemSelection& selection);

}  // namespace tk
