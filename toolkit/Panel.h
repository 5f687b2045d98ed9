#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include "toolkit/Dock.h"

namespace tk {

// A docked panel with a one-pixel raised bevel. It shows its parent's background unless given a
// colour of its own. Its children are placed from its top-left corner; docked children stay
// inside the bevel.
class Panel : public QFrame {
    Q_OBJECT

public:
    Panel(QWidget* parent, const QString& name, Dock dock);

    void SetColor(const QColor& color);
};

}  // namespace tk
