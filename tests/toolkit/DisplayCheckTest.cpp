/*
 * Checks WhyNoDisplay, which returns nothing when Qt can start and otherwise a message saying why
 * not. The environment is passed in as a struct and the connection attempts as callbacks, so the
 * tests need no real display. One table holds the situations that must pass, the other the exact
 * wording of each failure.
 */
#include "toolkit/DisplayCheck.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace tk {
namespace {

// Displays that answer, by what the probes are asked: an X display name or a Wayland socket.
struct Answering {
    // Matched as whole strings, so ":0" does not answer for ":77".
    std::set<std::string> x11;
    // Holds full socket paths: "wayland-0" with the runtime directory "/run/user/0" has to be
    // probed as "/run/user/0/wayland-0" to match.
    std::set<std::string> wayland;

    // The callbacks keep a pointer to this object, so it must outlive them; the shared instances
    // below last for the whole run.
    DisplayProbes Probes() const {
        return {[this](const std::string& display) { return x11.count(display) > 0; },
                [this](const std::string& socket) { return wayland.count(socket) > 0; }};
    }
};

const Answering kLiveX{{":0"}, {}};
const Answering kLiveWayland{{}, {"/run/user/0/wayland-0"}};
const Answering kNothing{};

TEST(TkDisplayCheck, AnAnsweringDisplayOrAnotherPlatformLetsQtStart) {
    const struct {
        const char* what;
        // Fields a case leaves out keep their defaults, and those it names must follow the
        // struct's declaration order.
        DisplayEnvironment environment;
        const Answering& answering;
    } cases[] = {
        {"X11", {.x11Display = ":0"}, kLiveX},
        {"Wayland",
         {.waylandDisplay = "wayland-0",
          .runtimeDir = "/run/user/0",
          .waylandPlatformInstalled = true},
         kLiveWayland},
        {"Wayland by absolute path",
         {.waylandDisplay = "/run/user/0/wayland-0", .waylandPlatformInstalled = true},
         kLiveWayland},
        {"X11 where Wayland's platform is missing",
         {.x11Display = ":0", .waylandDisplay = "wayland-0", .runtimeDir = "/run/user/0"},
         kLiveX},
        {"X11 after a dead Wayland in QT_QPA_PLATFORM's list",
         {.qpaPlatform = "wayland;xcb",
          .x11Display = ":0",
          .waylandDisplay = "wayland-9",
          .runtimeDir = "/run/user/0",
          .waylandPlatformInstalled = true},
         kLiveX},
        {"a platform that needs no display", {.qpaPlatform = "offscreen"}, kNothing},
        {"a list with such a platform", {.qpaPlatform = "xcb;vnc:size=800x600"}, kNothing},
    };
    // In the "wayland;xcb" case "wayland-9" is not among the answering sockets, so the result
    // rests on ":0". The cases using kNothing pass though no probe answers, because one listed
    // platform needs no display.
    for (const auto& c : cases) {
        EXPECT_EQ(WhyNoDisplay(c.environment, c.answering.Probes()), std::nullopt) << c.what;
    }
}

TEST(TkDisplayCheck, WithoutOneTheReasonNamesWhatWasTried) {
    const struct {
        const char* what;
        DisplayEnvironment environment;
        const char* reason;
        // Cases that leave this out run with nothing answering; only the last one supplies a live
        // X display.
        const Answering& answering = kNothing;
    } cases[] = {
        {"nothing set",
         {},
         "no display to show the windows on: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"a dead X display",
         {.x11Display = ":77"},
         "cannot show the windows: nothing answers at the X display \":77\" (DISPLAY)"},
        {"a dead compositor and a dead X display",
         {.x11Display = ":77",
          .waylandDisplay = "wayland-9",
          .runtimeDir = "/run/user/0",
          .waylandPlatformInstalled = true},
         "cannot show the windows: nothing answers at the Wayland display \"wayland-9\" "
         "(WAYLAND_DISPLAY); nothing answers at the X display \":77\" (DISPLAY)"},
        {"a compositor without Qt's platform for it",
         {.waylandDisplay = "wayland-0", .runtimeDir = "/run/user/0"},
         "cannot show the windows: Qt's Wayland platform is not installed (qt6-wayland)"},
        {"a relative compositor name without XDG_RUNTIME_DIR",
         {.waylandDisplay = "wayland-0", .waylandPlatformInstalled = true},
         "cannot show the windows: nothing answers at the Wayland display \"wayland-0\" "
         "(WAYLAND_DISPLAY)"},
        // Named alone, Wayland is all Qt tries: a live X display does not help.
        {"Wayland named alone, libwayland's default compositor dead",
         {.qpaPlatform = "wayland",
          .x11Display = ":0",
          .runtimeDir = "/run/user/1",
          .waylandPlatformInstalled = true},
         "cannot show the windows: nothing answers at the Wayland display \"wayland-0\" "
         "(WAYLAND_DISPLAY)",
         kLiveX},
    };
    for (const auto& c : cases) {
        // The whole message is compared, including the order, Wayland before X, and the "; "
        // between reasons. An empty result never equals a string, so a missing reason fails too.
        EXPECT_EQ(WhyNoDisplay(c.environment, c.answering.Probes()), std::string(c.reason))
            << c.what;
    }
}

}  // namespace
}  // namespace tk
