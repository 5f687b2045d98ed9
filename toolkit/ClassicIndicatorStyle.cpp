#include "toolkit/ClassicIndicatorStyle.h"

#include <QCoreApplication>
#include <QPointer>

namespace tk {

namespace {

constexpr int kIndicatorSize = 13;
constexpr int kCaptionSpacing = 4;

}  // namespace

ClassicIndicatorStyle* ClassicIndicatorStyle::Instance() {
    // Parented to the Qt application, which outlives every form: the style goes with it, and a
    // later Qt application gets a fresh one.
    static QPointer<ClassicIndicatorStyle> instance;
    if (instance.isNull()) {
        instance = new ClassicIndicatorStyle();
        instance->setParent(QCoreApplication::instance());
    }
    return instance;
}

int ClassicIndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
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

}  // namespace tk
