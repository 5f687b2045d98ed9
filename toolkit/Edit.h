#pragma once

#include <QLineEdit>
#include <QRect>
#include <QString>

namespace tk {

// A one-line edit box. A disabled edit box only displays its text: it takes no focus and no
// typing.
class Edit : public QLineEdit {
    Q_OBJECT

public:
    Edit(QWidget* parent, const QString& name, const QString& text, const QRect& bounds);

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
};

}  // namespace tk
