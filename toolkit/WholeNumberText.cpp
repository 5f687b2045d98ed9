#include "toolkit/WholeNumberText.h"

#include <compare>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <QChar>
#include <QLocale>
#include <QtGlobal>

namespace tk {

QString WholeNumberText::GroupSeparator() {
    const QLocale locale;
    const QString separator = locale.groupSeparator();
    if (locale.language() == QLocale::C || separator.isEmpty()) {
        return QStringLiteral(",");
    }
    return separator;
}

// Written out here rather than by QLocale::toString: that would also bring the locale's digits
// and minus sign, and skip grouping where the locale groups only from five digits on.
QString WholeNumberText::Grouped(int value) {
    const QString digits = QString::number(std::abs(std::int64_t{value}));
    const QString separator = GroupSeparator();
    QString text;
    if (value < 0) {
        text += u'-';
    }
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += separator;
        }
        text += digits[i];
    }
    return text;
}

std::optional<int> WholeNumberText::Parse(QStringView text) {
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    const QString separator = GroupSeparator();
    // Like the common up-down control, separators are dropped wherever they are, not checked
    // against groups of three.
    std::int64_t magnitude = 0;
    bool anyDigit = false;
    while (!text.isEmpty()) {
        if (text.startsWith(separator)) {
            text = text.sliced(separator.size());
            continue;
        }
        const QChar c = text.front();
        text = text.sliced(1);
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        anyDigit = true;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > std::int64_t{std::numeric_limits<int>::max()} + 1) {
            return std::nullopt;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace tk
