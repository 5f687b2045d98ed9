#include "toolkit/UpDown.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVariant>

#include "toolkit/Edit.h"
#include "toolkit/WholeNumberText.h"

namespace tk {

namespace {

constexpr int kWidth = 18;
constexpr int kHeight = 21;

}  // namespace

UpDown::UpDown(Edit* associate, const QString& name, const Settings& settings)
    : QWidget(associate->parentWidget()),
      associate_(associate),
      min_(settings.Min),
      max_(std::max(settings.Min, settings.Max)),
      increment_(settings.Increment),
      position_(std::clamp(settings.Position, min_, max_)) {
    setObjectName(name);
    const QRect edit = associate->geometry();
    setGeometry(edit.right() + 1, edit.top(), kWidth, kHeight);
    // Like the common control, the arrows never take the focus from the edit box.
    setFocusPolicy(Qt::NoFocus);
    associate->installEventFilter(this);
    associate->spinner_ = this;
    // A child by name, so that whether an arrow is repeating can be seen from outside, as the
    // tests wait for it.
    repeat_.setParent(this);
    repeat_.setObjectName(QStringLiteral("repeat"));
    connect(&repeat_, &QTimer::timeout, this, &UpDown::RepeatStep);
}

std::int16_t UpDown::Position() const {
    if (associate_ != nullptr) {
        const std::optional<int> typed = WholeNumberText::Parse(associate_->text());
        if (typed && *typed >= min_ && *typed <= max_) {
            position_ = static_cast<std::int16_t>(*typed);
        }
    }
    return position_;
}

void UpDown::SetPosition(int position) {
    const std::int16_t before = position_;
    position_ = static_cast<std::int16_t>(std::clamp<int>(position, min_, max_));
    if (associate_ != nullptr) {
        associate_->SetText(WholeNumberText::Grouped(position_));
    }
    if (position_ != before) {
        // The edit box is where the focus is, so that is where a reader listens for the value.
        QAccessibleValueChangeEvent changed(this, int{position_});
        QAccessible::updateAccessibility(&changed);
        if (associate_ != nullptr) {
            QAccessibleValueChangeEvent boxChanged(associate_.data(), int{position_});
            QAccessible::updateAccessibility(&boxChanged);
        }
    }
}

bool UpDown::Step(int direction) {
    const int from = Position();
    const int to = std::clamp(from + direction * increment_, int{min_}, int{max_});
    // At an end nothing moves, and the edit box keeps its text as it is.
    if (to == from) {
        return false;
    }
    SetPosition(to);
    return true;
}

void UpDown::RepeatStep() {
    repeat_.setInterval(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this));
    // Off the arrow the repeat waits, as a held button does; back on it, it goes on.
    if (pressed_ == Arrow::None || !ArrowRect(pressed_).contains(pointer_)) {
        return;
    }
    if (!Step(pressed_ == Arrow::Up ? 1 : -1)) {
        repeat_.stop();
    }
}

void UpDown::StopRepeating() {
    repeat_.stop();
    pressed_ = Arrow::None;
    update();
}

QRect UpDown::ArrowRect(Arrow arrow) const {
    const int half = height() / 2;
    return arrow == Arrow::Up ? QRect(0, 0, width(), half)
                              : QRect(0, half, width(), height() - half);
}

void UpDown::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    for (const Arrow arrow : {Arrow::Up, Arrow::Down}) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = ArrowRect(arrow);
        button.state |= pressed_ == arrow ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, this);
        QStyleOption indicator = button;
        indicator.rect = button.rect.adjusted(4, 2, -4, -2);
        style()->drawPrimitive(
            arrow == Arrow::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
            &indicator, &painter, this);
    }
}

void UpDown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    pointer_ = event->position().toPoint();
    pressed_ = ArrowRect(Arrow::Up).contains(pointer_) ? Arrow::Up : Arrow::Down;
    update();
    if (Step(pressed_ == Arrow::Up ? 1 : -1)) {
        repeat_.start(
            style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this));
    }
}

void UpDown::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->position().toPoint();
}

void UpDown::mouseReleaseEvent(QMouseEvent* event) {
    StopRepeating();
    if (rect().contains(event->position().toPoint())) {
        OnMouseUp();
    }
}

void UpDown::hideEvent(QHideEvent* event) {
    // A dialog closed while an arrow is held gets no release.
    StopRepeating();
    QWidget::hideEvent(event);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the edit box also sends events while it is being destroyed, when it can no
    // longer be looked at as an edit box.
    if (event->type() == QEvent::KeyPress && watched == associate_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tk
