#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include "toolkit/Event.h"

namespace tk {

// A top-level window of the program. It opens with its designed caption, outer position and
// outer size, on the button-face background, in the font the layouts were designed for ("MS Sans
// Serif" 8 pt, 11 pixels high, or a sans-serif face where that is missing). Its children are
// placed in pixels from its client area's top-left corner. Closing it with its close box hides
// it; the form itself lives until the application ends.
class Form : public QWidget {
    Q_OBJECT

public:
    Form(const QString& name, const QString& caption, const QRect& outerBounds);

    QString Caption() const { return windowTitle(); }
    void Show();
    void Hide();
    bool Visible() const { return isVisible(); }

    // Outer size, frame included, as far as the window system has reported the frame.
    int Width() const;
    int Height() const;
    void SetWidth(int outerWidth);
    void SetHeight(int outerHeight);

    // Whenever the form's size changes.
    Event OnResize;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QSize FrameExtra() const;

    QSize designedOuterSize_;
    bool shownBefore_ = false;
};

}  // namespace tk
