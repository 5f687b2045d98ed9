/*
 * Answers a screen reader about one edit box by asking the box afresh on every call; no text or
 * caret position is kept here. Offsets count positions in displayText(), the text as shown. Edits
 * end in setText or replaceText, which leave a box that is not writable as it is and otherwise
 * hand the whole new text to SetText. Whether Spinner() is null at the moment of the call decides
 * the role, the value interface and the two stepping actions.
 */
#include "toolkit/AccessibleEdit.h"

#include <algorithm>

#include <QFontMetrics>
#include <QList>
#include <QPoint>

#include "toolkit/Edit.h"
#include "toolkit/Event.h"
#include "toolkit/UpDown.h"

namespace tk {

AccessibleEdit::AccessibleEdit(Edit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

// The cast needs no check because the constructor takes nothing but an Edit.
Edit* AccessibleEdit::Box() const {
    return static_cast<Edit*>(widget());
}

UpDown* AccessibleEdit::Spinner() const {
    return Box()->Spinner();
}

// A disabled box ("Total") only displays, as a read-only one does.
bool AccessibleEdit::Writable() const {
    return !Box()->isReadOnly() && Box()->isEnabled();
}

// Each pointer is cast to its own base before it becomes a void*. With several bases these lie at
// different addresses, and the caller turns the void* straight back into the base it asked for, so
// returning plain "this" would give it the wrong one.
void* AccessibleEdit::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            // Asks isReadOnly() rather than Writable(): a disabled box still offers the interface,
            // and its edits stop in replaceText.
            return Box()->isReadOnly() ? nullptr
                                       : static_cast<QAccessibleEditableTextInterface*>(this);
        case QAccessible::ValueInterface:
            return Spinner() == nullptr ? nullptr : static_cast<QAccessibleValueInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
    }
}

// Overrides the role given to the base in the constructor, so a box that gains a spinner later is
// reported as a spin button from then on.
QAccessible::Role AccessibleEdit::role() const {
    return Spinner() == nullptr ? QAccessible::EditableText : QAccessible::SpinBox;
}

QAccessible::State AccessibleEdit::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = !Writable();
    state.editable = Writable();
    state.selectableText = true;
    return state;
}

QString AccessibleEdit::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        return Box()->displayText();
    }
    return QAccessibleWidget::text(type);
}

void AccessibleEdit::setText(QAccessible::Text type, const QString& text) {
    if (type != QAccessible::Value) {
        QAccessibleWidget::setText(type, text);
        return;
    }
    // A value sent to a read-only or disabled box is dropped silently, since this call has no
    // result to report failure with.
    if (Writable()) {
        Box()->SetText(text);
    }
}

QStringList AccessibleEdit::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (Spinner() != nullptr) {
        names << increaseAction() << decreaseAction();
    }
    return names;
}

// The stepping names are handled here only when there is a spinner; without one, even "increase"
// goes to the base class.
void AccessibleEdit::doAction(const QString& actionName) {
    if (Spinner() == nullptr ||
        (actionName != increaseAction() && actionName != decreaseAction())) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // As a click on an arrow, release included, so that "Total" follows as it does for the mouse.
    Spinner()->Step(actionName == increaseAction() ? 1 : -1);
    Spinner()->OnMouseUp();
}

QStringList AccessibleEdit::keyBindingsForAction(const QString& actionName) const {
    if (Spinner() != nullptr) {
        if (actionName == increaseAction()) {
            return {QStringLiteral("Up")};
        }
        if (actionName == decreaseAction()) {
            return {QStringLiteral("Down")};
        }
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

// Both offsets are zeroed first, so a caller asking for a selection that does not exist reads an
// empty range rather than whatever its variables held.
void AccessibleEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex == 0 && Box()->hasSelectedText()) {
        *startOffset = Box()->selectionStart();
        *endOffset = Box()->selectionEnd();
    }
}

int AccessibleEdit::selectionCount() const {
    return Box()->hasSelectedText() ? 1 : 0;
}

// A box has a single selection, so adding one replaces what was selected.
void AccessibleEdit::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void AccessibleEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Box()->deselect();
    }
}

void AccessibleEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    const int length = characterCount();
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, 0, length);
    // The second argument is a length, not an end. With offsets 4 and 1 it is -3, which QLineEdit
    // takes as a selection running backwards from 4.
    Box()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleEdit::cursorPosition() const {
    return Box()->cursorPosition();
}

void AccessibleEdit::setCursorPosition(int position) {
    Box()->setCursorPosition(position);
}

QString AccessibleEdit::text(int startOffset, int endOffset) const {
    const QString shown = Box()->displayText();
    const int length = static_cast<int>(shown.size());
    // A negative or too large end means the end of the text. It is settled before the start is
    // clamped against it, so the length below cannot be negative: in "1,000", (2, -1) gives "000"
    // and (4, 2) gives an empty string.
    if (endOffset < 0 || endOffset > length) {
        endOffset = length;
    }
    startOffset = std::clamp(startOffset, 0, endOffset);
    return shown.mid(startOffset, endOffset - startOffset);
}

int AccessibleEdit::characterCount() const {
    return static_cast<int>(Box()->displayText().size());
}

// Measured from the caret, which Qt places with the text's scroll and margins already applied.
QRect AccessibleEdit::characterRect(int offset) const {
    const QString shown = Box()->displayText();
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    const QFontMetrics metrics(Box()->font());
    const int caret = Box()->cursorPosition();
    const QRect caretRect = Box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The text between caret and character is measured and added or subtracted. With "1,000" and
    // the caret at 2, character 4 starts the width of "00" to the right of the caret, and
    // character 0 the width of "1," to its left.
    const int x =
        offset >= caret
            ? caretRect.x() + metrics.horizontalAdvance(shown.mid(caret, offset - caret))
            : caretRect.x() - metrics.horizontalAdvance(shown.mid(offset, caret - offset));
    const QRect local(x, caretRect.y(), metrics.horizontalAdvance(shown.at(offset)),
                      caretRect.height());
    // Readers work in screen coordinates, the caret rectangle in the box's own.
    return local.translated(Box()->mapToGlobal(QPoint(0, 0)));
}

// Tries each character in turn against a point on the screen; -1 means that none lies under it, as
// in the empty space after the text.
int AccessibleEdit::offsetAtPoint(const QPoint& point) const {
    for (int offset = 0; offset < characterCount(); ++offset) {
        if (characterRect(offset).contains(point)) {
            return offset;
        }
    }
    return -1;
}

void AccessibleEdit::scrollToSubstring(int startIndex, int /*endIndex*/) {
    // A one-line box scrolls to keep its caret in view.
    setCursorPosition(startIndex);
}

QString AccessibleEdit::attributes(int offset, int* startOffset, int* endOffset) const {
    // The text has one style throughout.
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

void AccessibleEdit::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void AccessibleEdit::insertText(int offset, const QString& text) {
    // An empty range removes nothing, so the text goes in before the character at the offset, or
    // at the end if the offset is beyond it.
    replaceText(offset, offset, text);
}

void AccessibleEdit::replaceText(int startOffset, int endOffset, const QString& text) {
    if (!Writable()) {
        return;
    }
    const QString shown = Box()->displayText();
    // End before start, as std::clamp needs an upper bound no lower than 0. In "1,000", replacing
    // (0, 2) with "9" gives "9000".
    endOffset = std::clamp(endOffset, 0, static_cast<int>(shown.size()));
    startOffset = std::clamp(startOffset, 0, endOffset);
    Box()->SetText(QString(shown).replace(startOffset, endOffset - startOffset, text));
}

}  // namespace tk
