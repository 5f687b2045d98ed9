#pragma once

#include <optional>

#include <QProxyStyle>
#include <QRect>
#include <QString>

class QPainter;
class QStyleOption;
class QWidget;

namespace tk {

// The application's style, leaving the controls the room the pixel layouts were designed for.
// The layouts place each control in pixels for an 11-pixel font; a style that draws with wider
// padding would cut what they show. Where the style leaves at least that room, it is left as it
// is.
//
// - Check boxes and radio buttons: a 13-pixel indicator, and the caption at most 4 pixels after
//   it. Qt's own styles take about eight pixels more, and Adwaita places the caption 26 pixels
//   in whatever the indicator's size: either is enough to cut the last letter off "Cartesian"
//   in its 65 pixels. The indicator keeps the style's shape at that size, and the focus frame
//   goes round the caption where it is drawn.
// - Edit boxes: the text at most 1 pixel inside the box's edges, within the one-pixel line a box
//   is framed with, and no further text margins: Qt shows "10,000" unscrolled only with all 39
//   pixels inside a 41-pixel box's frame. Adwaita's 3-pixel frame and 8-pixel text margins left
//   such a box 15 pixels for its text, and "1000" showed as "000".
class ClassicMetricsStyle : public QProxyStyle {
    Q_OBJECT

public:
    // One instance for the application's current style, owned by the Qt application. A change of
    // the application's style gives the controls made after it a fresh one on the new style.
    static ClassicMetricsStyle* Instance();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    using QProxyStyle::polish;
    void polish(QWidget* widget) override;

private:
    ClassicMetricsStyle(QStyle* base, const QString& baseName);

    // How far inside its rectangle the style draws the indicator, measured once. Adwaita leaves
    // two pixels all round and rounds the corners by a fixed radius: in a 13-pixel rectangle a
    // check box became a 9-pixel square as round as a radio button. The indicators are drawn in
    // a rectangle larger by the margin, so that they themselves have the designed size.
    int CheckBoxMargin() const;
    int RadioButtonMargin() const;

    QString baseName_;  // the application style's name this one was made on
    mutable std::optional<int> checkBoxMargin_;
    mutable std::optional<int> radioButtonMargin_;
};

}  // namespace tk
