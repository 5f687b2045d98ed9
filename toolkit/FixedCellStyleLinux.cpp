#include "toolkit/FixedCellStyle.h"

class QObject;
class QStyle;

namespace tk {

// The styles of Linux desktops (Fusion, Adwaita, ...) draw a header section as a button, in the
// palette's Button colour.
QStyle* FixedCellStyle(QObject* /*owner*/) {
    return nullptr;
}

}  // namespace tk
