#include "toolkit/RadioButton.h"

#include <QList>

#include "toolkit/ClassicMetricsStyle.h"
#include "toolkit/Placement.h"

namespace tk {

RadioButton::RadioButton(QWidget* parent, const QString& name, const QString& caption,
                         const QRect& bounds)
    : QRadioButton(caption, parent) {
    Place(this, name, bounds);
    setStyle(ClassicMetricsStyle::Instance());
    // Qt groups auto-exclusive buttons by parent widget, which is the group box.
    setAutoExclusive(true);
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked) {
            MakeTheGroupsTabStop();
        }
    });
}

// Only the checked choice takes Tab, so that Tab goes straight to it and the other choices are
// never focused on the way; a screen reader announces just the current choice. The arrow keys
// still reach every choice: Qt moves between them by click focus and keeps the tab stop on the
// focused one as it goes.
void RadioButton::MakeTheGroupsTabStop() {
    const auto choices =
        parentWidget()->findChildren<RadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (RadioButton* choice : choices) {
        if (choice->autoExclusive()) {
            choice->setFocusPolicy(choice == this ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }
}

}  // namespace tk
