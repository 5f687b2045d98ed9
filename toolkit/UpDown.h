#pragma once

#include <cstdint>

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "toolkit/Edit.h"
#include "toolkit/Event.h"

class QEvent;
class QHideEvent;
class QMouseEvent;
class QPaintEvent;

namespace tk {

// A vertical pair of arrows bound to an edit box, which displays and accepts the spinner's value.
// It sits right against the edit box's right edge, 18 x 21 pixels. Values are signed 16-bit whole
// numbers within [Min, Max]; stepping stops at the ends instead of wrapping.
//
// - Pressing the upper or lower arrow, or Up or Down in the edit box, steps the position by
//   Increment and writes it into the edit box with the locale's grouping ("1,010", "1.010").
// - Holding an arrow down repeats the step, after the style's delay and at its rate, for as
//   long as the pointer stays on that arrow, until the end of the range.
// - Reading Position() first takes over the edit box's text if it is a whole number within
//   [Min, Max] (see WholeNumberText::Parse); otherwise the last valid position stands and the
//   text stays as typed. Stepping starts from the position read that way.
// - Releasing a mouse button over the spinner fires OnMouseUp.
// - Every change of position tells screen readers the new value.
//
// The spinner does not touch the edit box's text until it steps, so the edit box keeps the plain
// text it was created with.
class UpDown : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        std::int16_t Min = 0;
        std::int16_t Max = 100;
        std::int16_t Increment = 1;
        std::int16_t Position = 0;
    };

    UpDown(Edit* associate, const QString& name, const Settings& settings);

    std::int16_t Min() const { return min_; }
    std::int16_t Max() const { return max_; }
    std::int16_t Increment() const { return increment_; }
    std::int16_t Position() const;
    // Clamped to [Min, Max]; the edit box shows the result with grouping.
    void SetPosition(int position);
    // What an arrow does: +1 steps up by Increment, -1 down, stopping at the ends, where the edit
    // box keeps its text as it is. Whether the position moved; at an end it does not.
    bool Step(int direction);

    Event OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Arrow { None, Up, Down };

    void RepeatStep();
    void StopRepeating();
    QRect ArrowRect(Arrow arrow) const;

    QPointer<Edit> associate_;
    std::int16_t min_;
    std::int16_t max_;
    std::int16_t increment_;
    // Mutable because reading takes over what was typed, as the common control does.
    mutable std::int16_t position_;
    Arrow pressed_ = Arrow::None;
    QPoint pointer_;  // while an arrow is held
    QTimer repeat_;
};

}  // namespace tk
