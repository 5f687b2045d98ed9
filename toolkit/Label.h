#pragma once

#include <QLabel>
#include <QPoint>
#include <QString>

namespace tk {

// A one-line caption, sized to its text. The caption is kept exactly as given, trailing spaces
// included; its accessible name is the caption without them.
class Label : public QLabel {
    Q_OBJECT

public:
    enum class Weight { Normal, Bold };

    Label(QWidget* parent, const QString& name, const QString& caption, const QPoint& position,
          Weight weight = Weight::Normal);
};

}  // namespace tk
