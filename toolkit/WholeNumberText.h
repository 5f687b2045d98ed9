#pragma once

#include <optional>

#include <QString>
#include <QStringView>

namespace tk {

// How a spinner's edit box writes and reads its number: ASCII digits in groups of three, with
// the group separator of the default locale (the system's unless a test sets another): "1,010"
// in en_US, "1.010" in de_DE. Qt's C locale groups nothing, so under C and POSIX, and wherever a
// locale names no separator, "," stands, as it does for the platform's up-down control.
class WholeNumberText {
public:
    static QString Grouped(int value);

    // The whole number in `text`: an optional sign and decimal digits, with or without the
    // locale's group separators, spaces around it ignored. Nothing when the text is anything
    // else, or does not fit in an int.
    static std::optional<int> Parse(QStringView text);

    static QString GroupSeparator();
};

}  // namespace tk
