#pragma once

namespace tk {

// Gives the toolkit's own controls the accessible interfaces Qt cannot guess for them: a form as
// the window object (a frame, or a dialog for a form that belongs to the main form), a panel as
// a panel, an edit box as text or, with its spinner, as one spin button, the spinner as a spin
// button, the image as a graphic, the string grid as a table of all its cells. A screen reader
// takes the nearest window object to be the window and speaks a control only while that window
// is active, so a form must be one: Qt would make it a plain filler and its panels frames.
// Installing more than once does nothing; it has to happen before the first interface of such a
// control is asked for, which Application::Initialize sees to.
void InstallAccessibleFactory();

}  // namespace tk
