#include "toolkit/WholeNumberText.h"

#include <cstdint>
#include <limits>

#include <QLocale>

namespace tk {

namespace {

const QLocale& GroupingLocale() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

}  // namespace

QString WholeNumberText::Grouped(int value) {
    return GroupingLocale().toString(value);
}

std::optional<int> WholeNumberText::Parse(QStringView text) {
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    const QChar separator = GroupingLocale().groupSeparator().front();
    // Like the common up-down control, separators are dropped wherever they are, not checked
    // against groups of three.
    std::int64_t magnitude = 0;
    bool anyDigit = false;
    for (const QChar c : text) {
        if (c == separator) {
            continue;
        }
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
