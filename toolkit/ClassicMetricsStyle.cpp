#include "toolkit/ClassicMetricsStyle.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMargins>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

namespace tk {

namespace {

constexpr int kIndicatorSize = 13;
constexpr int kCaptionSpacing = 4;
constexpr int kEditBorder = 1;

// The caption's room starting no further from the control's leading edge than `start`, on
// either side the caption is laid out.
QRect StartingNoFurtherThan(const QRect& contents, const QStyleOption& option, int start) {
    QRect logical = QStyle::visualRect(option.direction, option.rect, contents);
    logical.setLeft(std::min(logical.left(), option.rect.left() + start));
    return QStyle::visualRect(option.direction, option.rect, logical);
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
            // The focus frame goes round the caption, wherever it has moved to.
            const bool radio = element == SE_RadioButtonFocusRect;
            const SubElement contents = radio ? SE_RadioButtonContents : SE_CheckBoxContents;
            const QRect from = QProxyStyle::subElementRect(contents, option, widget);
            const QRect to = subElementRect(contents, option, widget);
            return styled.translated(to.x() - from.x(), 0);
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
    if (caption == QProxyStyle::subElementRect(contents, option, widget)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionButton part = *button;
    part.rect =
        subElementRect(radio ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, option, widget);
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

void ClassicMetricsStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Text margins come on top of the contents' inset, and the designed box has none.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setTextMargins(QMargins());
    }
}

}  // namespace tk
