#pragma once

#include <QProxyStyle>

namespace tk {

// The application's style with the indicator metrics the layouts were designed for: a 13-pixel
// check box or radio button indicator and 4 pixels before its caption. Qt's own styles take about
// eight pixels more, which is enough to cut the last letter off "Cartesian" in its 65 pixels.
class ClassicIndicatorStyle : public QProxyStyle {
    Q_OBJECT

public:
    // One shared instance, owned by the Qt application.
    static ClassicIndicatorStyle* Instance();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    ClassicIndicatorStyle() = default;
};

}  // namespace tk
