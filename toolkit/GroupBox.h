#pragma once

#include <QGroupBox>
#include <QRect>
#include <QString>

namespace tk {

// A framed group with a caption. Its children are placed from its top-left corner, caption
// included; the radio buttons inside one group box form one exclusive choice.
class GroupBox : public QGroupBox {
    Q_OBJECT

public:
    GroupBox(QWidget* parent, const QString& name, const QString& caption, const QRect& bounds);
};

}  // namespace tk
