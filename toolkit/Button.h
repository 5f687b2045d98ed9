#pragma once

#include <QPushButton>
#include <QRect>
#include <QString>

#include "toolkit/Event.h"

namespace tk {

// A push button. A click, or Space, Enter or Return while it has the focus, fires OnClick.
class Button : public QPushButton {
    Q_OBJECT

public:
    Button(QWidget* parent, const QString& name, const QString& caption, const QRect& bounds);

    Event OnClick;
};

}  // namespace tk
