#include "toolkit/ClassicMetricsStyle.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMargins>
#include <QPainter>
#include <QPointer>
#include <QRgb>
#include <QStyleFactory>
#include <QStyleOption>

namespace tk {

namespace {

constexpr int kIndicatorSize = 13;
constexpr int kCaptionSpacing = 4;
constexpr int kEditBorder = 1;
// How far the focus frame lies outside the caption's text, as in Qt's own styles.
constexpr int kFocusMarginX = 3;
constexpr int kFocusMarginY = 2;

// The caption's room starting no further from the control's leading edge than `start`, on
// either side the caption is laid out.
QRect StartingNoFurtherThan(const QRect& contents, const QStyleOption& option, int start) {
    QRect logical = QStyle::visualRect(option.direction, option.rect, contents);
    logical.setLeft(std::min(logical.left(), option.rect.left() + start));
    return QStyle::visualRect(option.direction, option.rect, logical);
}

// How far inside the rectangle it is given a style draws an indicator: the margin of the
// indicator drawn at the style's own size, on its tightest side.
int MarginOfIndicator(const QStyle& style, QStyle::PrimitiveElement element,
                      QStyle::PixelMetric sizeMetric) {
    const int size = style.pixelMetric(sizeMetric);
    if (size <= 0) {
        return 0;
    }
    QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QStyleOptionButton option;
    option.rect = drawn.rect();
    option.state = QStyle::State_Enabled | QStyle::State_Off;
    QPainter painter(&drawn);
    style.drawPrimitive(element, &option, &painter, nullptr);
    painter.end();
    QRect ink;
    for (int y = 0; y < size; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            if (qAlpha(line[x]) != 0) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    if (ink.isEmpty()) {
        return 0;
    }
    return std::max(
        0, std::min({ink.left(), ink.top(), size - 1 - ink.right(), size - 1 - ink.bottom()}));
}

}  // namespace

ClassicMetricsStyle::ClassicMetricsStyle(QStyle* base, const QString& baseName)
    : QProxyStyle(base), baseName_(baseName) {}

ClassicMetricsStyle* ClassicMetricsStyle::Instance() {
    // Parented to the Qt application, which outlives every form: the styles go with it, and a
    // later Qt application gets fresh ones. One made on an earlier application style stays for
    // the controls that still use it.
    static QPointer<ClassicMetricsStyle> instance;
    const QString current = QApplication::style()->name();
    if (instance.isNull() || instance->baseName_ != current) {
        instance = new ClassicMetricsStyle(QStyleFactory::create(current), current);
        instance->setParent(QCoreApplication::instance());
    }
    return instance;
}

int ClassicMetricsStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                     const QWidget* widget) const {
    switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return kIndicatorSize;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return kCaptionSpacing;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect ClassicMetricsStyle::subElementRect(SubElement element, const QStyleOption* option,
                                          const QWidget* widget) const {
    const QRect styled = QProxyStyle::subElementRect(element, option, widget);
    if (option == nullptr) {
        return styled;
    }
    switch (element) {
        case SE_CheckBoxContents:
        case SE_RadioButtonContents:
            return StartingNoFurtherThan(styled, *option, kIndicatorSize + kCaptionSpacing);
        case SE_CheckBoxFocusRect:
        case SE_RadioButtonFocusRect: {
            // The focus frame goes round the caption, wherever it has moved to. A style measures
            // it from where its own metrics put the caption, and Adwaita's takes in the
            // indicator as well, reaching past the control's leading edge: it is measured here
            // as Qt's own styles measure it, round the caption's text, a little way out.
            const bool radio = element == SE_RadioButtonFocusRect;
            const SubElement contents = radio ? SE_RadioButtonContents : SE_CheckBoxContents;
            const QRect to = subElementRect(contents, option, widget);
            const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            if (button == nullptr || button->text.isEmpty() || !button->icon.isNull()) {
                const QRect from = QProxyStyle::subElementRect(contents, option, widget);
                return styled.translated(to.x() - from.x(), 0);
            }
            const QRect caption = visualRect(option->direction, option->rect, to);
            const QRect text = itemTextRect(
                option->fontMetrics, caption,
                Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                (option->state & State_Enabled) != 0, button->text);
            return visualRect(
                option->direction, option->rect,
                text.adjusted(-kFocusMarginX, -kFocusMarginY, kFocusMarginX, kFocusMarginY)
                    .intersected(option->rect));
        }
        case SE_LineEditContents:
            // The larger of the two: a style that insets less keeps its own.
            return styled.united(option->rect.marginsRemoved(
                QMargins(kEditBorder, kEditBorder, kEditBorder, kEditBorder)));
        default:
            return styled;
    }
}

void ClassicMetricsStyle::drawControl(ControlElement element, const QStyleOption* option,
                                      QPainter* painter, const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const bool radio = element == CE_RadioButton;
    if (button == nullptr || (element != CE_CheckBox && !radio)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // A style draws the caption where its own measures put it, not where the proxy says it
    // is; where those differ, the parts are drawn here in the proxy's places.
    const SubElement contents = radio ? SE_RadioButtonContents : SE_CheckBoxContents;
    const QRect caption = subElementRect(contents, option, widget);
    const int margin = radio ? RadioButtonMargin() : CheckBoxMargin();
    if (margin == 0 && caption == QProxyStyle::subElementRect(contents, option, widget)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionButton part = *button;
    // Drawn that much larger, the indicator itself has the designed size.
    part.rect =
        subElementRect(radio ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, option, widget)
            .marginsAdded(QMargins(margin, margin, margin, margin));
    drawPrimitive(radio ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &part, painter, widget);
    part.rect = caption;
    drawControl(radio ? CE_RadioButtonLabel : CE_CheckBoxLabel, &part, painter, widget);
    if ((button->state & State_HasFocus) != 0) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*button);
        focus.rect =
            subElementRect(radio ? SE_RadioButtonFocusRect : SE_CheckBoxFocusRect, option, widget);
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

int ClassicMetricsStyle::CheckBoxMargin() const {
    if (!checkBoxMargin_) {
        checkBoxMargin_ = MarginOfIndicator(*baseStyle(), PE_IndicatorCheckBox, PM_IndicatorWidth);
    }
    return *checkBoxMargin_;
}

int ClassicMetricsStyle::RadioButtonMargin() const {
    if (!radioButtonMargin_) {
        radioButtonMargin_ =
            MarginOfIndicator(*baseStyle(), PE_IndicatorRadioButton, PM_ExclusiveIndicatorWidth);
    }
    return *radioButtonMargin_;
}

void ClassicMetricsStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Text margins come on top of the contents' inset, and the designed box has none.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setTextMargins(QMargins());
    }
}

}  // namespace tk
