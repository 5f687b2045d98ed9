#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QString>

namespace tk {

class UpDown;

// A one-line edit box. A disabled edit box only displays its text: it takes no focus and no
// typing. Whatever the style, its text has the room its bounds were designed for (see
// ClassicMetricsStyle).
class Edit : public QLineEdit {
    Q_OBJECT

public:
    Edit(QWidget* parent, const QString& name, const QString& text, const QRect& bounds);

    void SetText(const QString& text) { setText(text); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    // The spinner bound to this box, if any: to a screen reader the two are one spin button.
    UpDown* Spinner() const;

private:
    friend class UpDown;  // which binds itself here
    QPointer<UpDown> spinner_;
};

}  // namespace tk
