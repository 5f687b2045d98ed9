#pragma once

#include <QRadioButton>
#include <QRect>
#include <QString>

namespace tk {

// One choice of a group: checking it unchecks the other radio buttons with the same parent.
// It starts unchecked. The group is one stop for Tab, which lands on its checked choice; the
// arrow keys move between the choices and check them.
class RadioButton : public QRadioButton {
    Q_OBJECT

public:
    RadioButton(QWidget* parent, const QString& name, const QString& caption, const QRect& bounds);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }

private:
    void MakeTheGroupsTabStop();
};

}  // namespace tk
