#pragma once

#include <QCheckBox>
#include <QRect>
#include <QString>

namespace tk {

// An on/off option with a caption. It starts unchecked.
class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    CheckBox(QWidget* parent, const QString& name, const QString& caption, const QRect& bounds);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
};

}  // namespace tk
