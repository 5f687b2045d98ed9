#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tk {

// Whether the program can show a window at all, asked before Qt is started: without a display
// server to reach, Qt on Linux prints a page of advice and aborts the process.
//
// Qt on Linux draws through X11 (its "xcb" platform, on the display DISPLAY names) or Wayland
// (on the compositor WAYLAND_DISPLAY names, where its wayland platform is installed), or through
// whatever QT_QPA_PLATFORM names. Only X11 and Wayland are judged here; any other platform named
// there (offscreen, vnc, eglfs, ...) is left for Qt to start.
struct DisplayEnvironment {
    std::optional<std::string> qpaPlatform{};     // QT_QPA_PLATFORM
    std::optional<std::string> x11Display{};      // DISPLAY
    std::optional<std::string> waylandDisplay{};  // WAYLAND_DISPLAY
    std::optional<std::string> runtimeDir{};      // XDG_RUNTIME_DIR, where Wayland sockets are
    bool waylandPlatformInstalled = false;
};

// Whether a display server answers there.
struct DisplayProbes {
    std::function<bool(const std::string& display)> x11Answers;
    std::function<bool(const std::string& socketPath)> waylandAnswers;
};

// Why no window can be shown, as one line for the user; nothing when some display answers or
// the platform is not X11 or Wayland.
std::optional<std::string> WhyNoDisplay(const DisplayEnvironment& environment,
                                        const DisplayProbes& probes);

// WhyNoDisplay for this process's environment, with probes that connect for real. On Linux
// alone: a Windows program always has its session's desktop (DisplayCheckWindows.cpp).
std::optional<std::string> WhyNoSystemDisplay();

}  // namespace tk
