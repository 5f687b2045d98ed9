#include "toolkit/Application.h"

namespace tk {

// Qt gives a window with no icon of its own the program file's icon resource (IDI_ICON1), which
// holds every size from 16 to 256 pixels; an icon set here would replace it with one picture
// scaled to each size.
void Application::SetIcon(const QString& /*themeName*/, const QString& /*pictureFile*/) {
    RequireInitialized();
}

}  // namespace tk
