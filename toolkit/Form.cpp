#include "toolkit/Form.h"

#include <QCloseEvent>
#include <QFont>
#include <QPalette>
#include <QResizeEvent>
#include <QShowEvent>

#include "toolkit/Application.h"

namespace tk {

namespace {

// The layouts are in pixels for an 11-pixel "MS Sans Serif". Where that face is missing, faces
// with Arial's widths keep the captions within their designed boxes ("Cartesian" in 65 pixels);
// DejaVu Sans, wider, is the last resort.
QFont DesignedFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    return font;
}

}  // namespace

Form::Form(const QString& name, const QString& caption, const QRect& outerBounds)
    : designedOuterSize_(outerBounds.size()) {
    setObjectName(name);
    setWindowTitle(caption);
    setFont(DesignedFont());
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);
    // Before the form is shown there is no frame yet, so the outer size is the client size.
    resize(outerBounds.size());
    move(outerBounds.topLeft());
}

void Form::Show() {
    show();
    raise();
    activateWindow();
}

void Form::Hide() {
    hide();
}

QSize Form::FrameExtra() const {
    return frameGeometry().size() - geometry().size();
}

int Form::Width() const {
    return frameGeometry().width();
}

int Form::Height() const {
    return frameGeometry().height();
}

void Form::SetWidth(int outerWidth) {
    const int clientWidth = outerWidth - FrameExtra().width();
    if (clientWidth != width()) {
        resize(clientWidth, height());
    }
}

void Form::SetHeight(int outerHeight) {
    const int clientHeight = outerHeight - FrameExtra().height();
    if (clientHeight != height()) {
        resize(width(), clientHeight);
    }
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    OnResize();
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only now does the window system know the frame; take it out of the designed outer size.
    if (!shownBefore_ && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        SetWidth(designedOuterSize_.width());
        SetHeight(designedOuterSize_.height());
    }
    shownBefore_ = true;
}

void Form::closeEvent(QCloseEvent* event) {
    // Accepting only hides a window: the form stays alive for the next Show().
    event->accept();
    Application::FormClosed(this);
}

}  // namespace tk
