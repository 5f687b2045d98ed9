#include "toolkit/AreaFit.h"

#include <algorithm>

namespace tk {

namespace {

struct Span {
    int start;
    int length;
};

// One axis: moved to end within the area, then, where it is still too long, started at the
// area's start and cut to its length.
Span FitSpan(Span span, Span area) {
    if (span.length > area.length) {
        return area;
    }
    const int lastStart = area.start + area.length - span.length;
    return {std::clamp(span.start, area.start, lastStart), span.length};
}

}  // namespace

QRect FitWithin(const QRect& bounds, const QRect& area) {
    if (area.isEmpty()) {
        return bounds;
    }
    const Span x = FitSpan({bounds.x(), bounds.width()}, {area.x(), area.width()});
    const Span y = FitSpan({bounds.y(), bounds.height()}, {area.y(), area.height()});
    return {x.start, y.start, x.length, y.length};
}

}  // namespace tk
