#pragma once

class QObject;
class QStyle;

namespace tk {

// The style a string grid's fixed cells are drawn in where the platform's own would not draw
// them as buttons in the button-face colour, owned by `owner`; none where it does, and they are
// drawn in the application's style (FixedCellStyleLinux.cpp, FixedCellStyleWindows.cpp).
QStyle* FixedCellStyle(QObject* owner);

}  // namespace tk
