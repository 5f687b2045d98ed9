#pragma once

#include <QHeaderView>
#include <QSize>

class QAbstractItemModel;
class QPaintEvent;

namespace tk {

// A string grid's fixed row or column: every section one size, and the header as thick as one
// cell. Its size hint is that fixed size. Qt's own measures the titles of up to 200 sections
// whenever a title changes, only for the grid to clamp the answer to the header's fixed size, and
// a run changes 10,000 of them: that measuring was a third of a short run's click.
class FixedHeader : public QHeaderView {
    Q_OBJECT

public:
    FixedHeader(Qt::Orientation orientation, int sectionSize, int thickness, QWidget* parent);

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel* model) override;

protected:
    // Past the last section the header is painted in its own colours too. Qt's styles fill it
    // with the window colour, which is that of the panel the grid sits on (white in the main
    // window): under a dark palette, a white block at the end of a dark title row.
    void paintEvent(QPaintEvent* event) override;

private:
    // Repaints the sections from `first` to `last`. Qt's own handler looks up each section's
    // place, one by one, where a run changes 10,000 titles; here no section is ever moved or
    // hidden, so they lie side by side from the first to the last.
    void TitlesChanged(Qt::Orientation orientation, int first, int last);

    int thickness_;
};

}  // namespace tk
