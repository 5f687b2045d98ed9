#pragma once

#include <QRect>

namespace tk {

// Where a window of the given outer bounds goes so that the whole of it is within `area` (a
// screen's available area, frame included): where the bounds fit they stay as they are; where
// they do not, they are first moved, and only then, where the area is smaller than they are,
// shrunk to the area's size on that axis. An empty area (no screen known) leaves them as they are.
QRect FitWithin(const QRect& bounds, const QRect& area);

}  // namespace tk
