#include "toolkit/Label.h"

#include <QFont>

namespace tk {

Label::Label(QWidget* parent, const QString& name, const QString& caption, const QPoint& position,
             Weight weight)
    : QLabel(parent) {
    setObjectName(name);
    // As rich text, runs of spaces would collapse; the captions rely on theirs.
    setTextFormat(Qt::PlainText);
    setText(caption);
    // The spaces only place the text; a screen reader should not read them.
    setAccessibleName(caption.trimmed());
    if (weight == Weight::Bold) {
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
    }
    move(position);
    resize(sizeHint());
}

}  // namespace tk
