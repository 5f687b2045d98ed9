#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "toolkit/AccessibleSpinnerValue.h"

class QPoint;

namespace tk {

class Edit;
class UpDown;

// What a screen reader sees of an edit box: its text, caret and selection, and the text can be
// edited through it. An edit box with a spinner bound to it is one spin button, as a spin box
// of Qt's own is: the box's name and text, the spinner's position as its value, and "increase"
// and "decrease" actions that do what a click on an arrow does. Focus only ever reaches the
// box, so this is what a reader speaks as the spinner ("Steps 1,000 spin button").
class AccessibleEdit : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface,
                       public AccessibleSpinnerValue {
public:
    explicit AccessibleEdit(Edit* edit);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // Text
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Editable text
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    Edit* Box() const;
    bool Writable() const;
    // The value is the spinner's; a box without one has none.
    UpDown* Spinner() const override;
};

}  // namespace tk
