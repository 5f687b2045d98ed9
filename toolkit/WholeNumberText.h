#pragma once

#include <optional>

#include <QString>
#include <QStringView>

namespace tk {

// How a spinner's edit box writes and reads its number. The grouping is always the US one
// ("1,010", "-1,500"), whatever the system locale, so that it shows under LANG=C too.
class WholeNumberText {
public:
    static QString Grouped(int value);

    // The whole number in `text`: an optional sign and decimal digits, with or without group
    // separators, spaces around it ignored. Nothing when the text is anything else, or does not
    // fit in an int.
    static std::optional<int> Parse(QStringView text);
};

}  // namespace tk
