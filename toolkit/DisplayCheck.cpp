#include "toolkit/DisplayCheck.h"

#include <cstddef>
#include <sstream>
#include <vector>

namespace tk {

namespace {

bool IsWayland(const std::string& platform) {
    return platform.rfind("wayland", 0) == 0;
}

// "wayland;xcb", "xcb:nograb": the platforms in the order Qt tries them, without their options.
std::vector<std::string> PlatformsNamed(const std::string& value) {
    std::vector<std::string> platforms;
    std::istringstream list(value);
    for (std::string item; std::getline(list, item, ';');) {
        item = item.substr(0, item.find(':'));
        if (!item.empty()) {
            platforms.push_back(item);
        }
    }
    return platforms;
}

// As libwayland finds it: a name relative to XDG_RUNTIME_DIR, or an absolute path.
std::optional<std::string> WaylandSocket(const std::string& name,
                                         const std::optional<std::string>& runtimeDir) {
    if (!name.empty() && name.front() == '/') {
        return name;
    }
    if (!runtimeDir) {
        return std::nullopt;
    }
    return *runtimeDir + "/" + name;
}

}  // namespace

std::optional<std::string> WhyNoDisplay(const DisplayEnvironment& environment,
                                        const DisplayProbes& probes) {
    std::vector<std::string> platforms;
    if (environment.qpaPlatform) {
        platforms = PlatformsNamed(*environment.qpaPlatform);
        for (const std::string& platform : platforms) {
            if (platform != "xcb" && !IsWayland(platform)) {
                return std::nullopt;
            }
        }
    } else {
        // Qt goes to Wayland only where a compositor is named and its platform is installed,
        // and falls back to X11; a named compositor without the platform is still worth saying.
        if (environment.waylandDisplay) {
            platforms.push_back("wayland");
        }
        platforms.push_back("xcb");
    }

    std::vector<std::string> reasons;
    for (const std::string& platform : platforms) {
        if (platform == "xcb") {
            if (!environment.x11Display) {
                continue;
            }
            if (probes.x11Answers(*environment.x11Display)) {
                return std::nullopt;
            }
            reasons.push_back("nothing answers at the X display \"" + *environment.x11Display +
                              "\" (DISPLAY)");
        } else if (!environment.waylandPlatformInstalled) {
            reasons.push_back("Qt's Wayland platform is not installed (qt6-wayland)");
        } else {
            // Named by QT_QPA_PLATFORM alone, Qt goes to libwayland's default compositor.
            const std::string name = environment.waylandDisplay.value_or("wayland-0");
            const auto socket = WaylandSocket(name, environment.runtimeDir);
            if (socket && probes.waylandAnswers(*socket)) {
                return std::nullopt;
            }
            reasons.push_back("nothing answers at the Wayland display \"" + name +
                              "\" (WAYLAND_DISPLAY)");
        }
    }
    if (reasons.empty()) {
        return std::string(
            "no display to show the windows on: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    std::string why = "cannot show the windows: " + reasons.front();
    for (std::size_t i = 1; i < reasons.size(); ++i) {
        why += "; " + reasons[i];
    }
    return why;
}

}  // namespace tk
