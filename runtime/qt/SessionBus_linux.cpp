// The session bus on Linux. With DBUS_SESSION_BUS_ADDRESS unset and no bus
// of the user's running, libdbus falls back to "autolaunch:": it runs
// dbus-launch, which starts a dbus-daemon that outlives the program and
// writes ~/.dbus/session-bus and $XDG_RUNTIME_DIR/dbus-1. A bare X session
// or ssh -X is such a case.

#include "SessionBus.h"

#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace dirdock {

namespace {

constexpr const char* SessionBusVariable = "DBUS_SESSION_BUS_ADDRESS";
constexpr const char* AccessibilityBusVariable = "AT_SPI_BUS_ADDRESS";
// An address of a kind that no bus library knows: connecting fails at
// once, and nothing is launched.
constexpr const char* NoBus = "disabled:";
// Longest accessibility bus address read from the display, in bytes.
constexpr std::uint32_t LongestAddress = 4096;

bool Given(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The bus the system runs for each user, which libdbus looks for before
// it launches one: a socket of the user's in the runtime folder.
bool UserBusRuns()
{
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    if (folder == nullptr || *folder == '\0')
        return false;
    const std::string socket = std::string(folder) + "/bus";
    struct stat info {};
    return ::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::getuid();
}

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The accessibility bus's address as the X display names it on its root
// window, where the desktop session's accessibility launcher puts it for
// programs that do not share that session's bus. Empty when none.
std::string AccessibilityBusOnDisplay()
{
    if (!Given("DISPLAY"))
        return {};
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, &screenNumber),
                                                                          &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0)
        return {};
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return {};
    const char name[] = "AT_SPI_BUS";
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection.get(), xcb_intern_atom(connection.get(), 1, std::strlen(name), name), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(connection.get(),
                               xcb_get_property(connection.get(), 0, screens.data->root, atom->atom,
                                                XCB_ATOM_STRING, 0, LongestAddress / 4),
                               nullptr),
        &std::free);
    if (!property || property->format != 8)
        return {};
    const auto* value = static_cast<const char*>(xcb_get_property_value(property.get()));
    return std::string(value, static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
}

} // namespace

void KeepSessionBusFromBeingLaunched()
{
    if (Given(SessionBusVariable) || UserBusRuns())
        return;
    // Without the session bus, Qt finds the accessibility bus only through
    // its own variable.
    if (!Given(AccessibilityBusVariable)) {
        const std::string address = AccessibilityBusOnDisplay();
        if (!address.empty())
            ::setenv(AccessibilityBusVariable, address.c_str(), 1);
    }
    ::setenv(SessionBusVariable, NoBus, 1);
}

} // namespace dirdock
