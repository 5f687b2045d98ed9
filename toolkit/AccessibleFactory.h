#pragma once

namespace tk {

// Gives the toolkit's own controls the accessible interfaces Qt cannot guess for them: the
// spinner as a spin button, the image as a graphic, the string grid as a table of all its
// cells. Installing more than once does nothing; it has to happen before the first interface
// of such a control is asked for, which Application::Initialize sees to.
void InstallAccessibleFactory();

}  // namespace tk
