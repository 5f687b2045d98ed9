/*
 * Gathers this process's display variables and looks for Qt's Wayland plugin, then hands both to
 * WhyNoDisplay with two probes that open a real connection and close it at once. WhyNoDisplay
 * decides which probes run and words the answer. Nothing is kept between calls, so each one reads
 * the environment and connects afresh.
 */
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QLibraryInfo>
#include <QString>

#include "toolkit/DisplayCheck.h"

namespace tk {

namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so an empty DISPLAY makes WhyNoDisplay skip X11
    // instead of probing it.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

// This process's environment.
DisplayEnvironment CurrentDisplayEnvironment() {
    DisplayEnvironment environment;
    environment.qpaPlatform = Variable("QT_QPA_PLATFORM");
    environment.x11Display = Variable("DISPLAY");
    environment.waylandDisplay = Variable("WAYLAND_DISPLAY");
    environment.runtimeDir = Variable("XDG_RUNTIME_DIR");
    const std::filesystem::path plugins =
        QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
    // With an error code, exists() returns false instead of throwing, so an unreadable directory
    // counts as no plugin.
    std::error_code ignored;
    // Qt 6.10 and later build the Wayland platform with Qt's own libraries, as libqwayland.so;
    // before, the Qt Wayland module brought it as libqwayland-generic.so.
    environment.waylandPlatformInstalled =
        std::filesystem::exists(plugins / "platforms" / "libqwayland.so", ignored) ||
        std::filesystem::exists(plugins / "platforms" / "libqwayland-generic.so", ignored);
    return environment;
}

// Probes that connect for real.
DisplayProbes SystemDisplayProbes() {
    return {
        [](const std::string& display) {
            xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
            // xcb_connect returns an object even on failure, so failure shows only here and both
            // outcomes need the disconnect.
            const bool answers = xcb_connection_has_error(connection) == 0;
            xcb_disconnect(connection);
            return answers;
        },
        [](const std::string& socketPath) {
            sockaddr_un address{};
            // On Linux sun_path holds 108 bytes including the terminator: 107 characters fit, 108
            // are refused before the copy.
            if (socketPath.size() >= sizeof(address.sun_path)) {
                return false;
            }
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0) {
                return false;
            }
            // A socket file left behind with nobody listening refuses the connection, which its
            // mere existence would not reveal.
            const bool answers =
                connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
            close(fd);
            return answers;
        },
    };
}

}  // namespace

std::optional<std::string> WhyNoSystemDisplay() {
    return WhyNoDisplay(CurrentDisplayEnvironment(), SystemDisplayProbes());
}

}  // namespace tk
