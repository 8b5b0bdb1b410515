// Without a session bus, the program starts none: it writes nothing and
// leaves no process behind; and accessibility still finds its own bus.
// The bus library launches a bus only for an X display, and Qt bridges
// accessibility only on its X platform, so these tests run the program on
// an X server of their own.

#include <QApplication>
#include <QDialog>
#include <QPageSetupDialog>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FreshHome.h"
#include "ProgramDriver.h"
#include "ProgramWidgets.h"
#include "runtime/qt/HelpViewer.h"

namespace dirdock::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* DisplayServerProgram = "/usr/bin/Xvfb";
constexpr const char* BusLauncherProgram = "/usr/bin/dbus-launch";
constexpr const char* BusDaemonProgram = "/usr/bin/dbus-daemon";
constexpr const char* BusSendProgram = "/usr/bin/dbus-send";

bool Installed(const char* program)
{
    return access(program, X_OK) == 0;
}

// An X server on a display of its own, ready once it says which.
class DisplayServer {
public:
    DisplayServer()
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return;
        m_server = std::make_unique<ChildProcess>(
            // Kept from resetting when its last client leaves, which would
            // clear what was put on the root window.
            std::vector<std::string>{DisplayServerProgram, "-displayfd", std::to_string(ends[1]), "-nolisten", "tcp",
                                     "-noreset", "-screen", "0", "1024x768x24"},
            std::vector<std::string>{"PATH=/usr/bin:/bin"}, ends[1]);
        close(ends[1]);
        const std::string number = ReadLine(ends[0], ProgramDriver::DefaultTimeout);
        close(ends[0]);
        if (!number.empty())
            m_display = ":" + number;
    }

    // Empty when the server did not come up.
    const std::string& display() const { return m_display; }
    pid_t pid() const { return m_server ? m_server->pid() : -1; }

    // Names a bus on the root window, as a desktop session's
    // accessibility launcher does for programs outside the session.
    bool nameAccessibilityBus(const std::string& address) const
    {
        xcb_connection_t* connection = xcb_connect(m_display.c_str(), nullptr);
        bool named = false;
        if (xcb_connection_has_error(connection) == 0) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
            const char name[] = "AT_SPI_BUS";
            xcb_intern_atom_reply_t* atom =
                xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
            if (atom != nullptr) {
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_STRING, 8,
                                    static_cast<std::uint32_t>(address.size()), address.data());
                // A round trip: the server has the property once it answers.
                std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
                named = true;
                std::free(atom);
            }
        }
        xcb_disconnect(connection);
        return named;
    }

private:
    std::unique_ptr<ChildProcess> m_server;
    std::string m_display;
};

// A bus daemon of the test's own standing for the accessibility bus. Its
// configuration names no service folders, so it writes nothing.
class AccessibilityBus {
public:
    AccessibilityBus()
    {
        char pattern[] = "/tmp/dirdock-a11y-XXXXXX";
        m_folder = mkdtemp(pattern);
        const fs::path configuration = m_folder / "bus.conf";
        std::ofstream(configuration) << "<busconfig><type>accessibility</type>"
                                     << "<listen>unix:path=" << (m_folder / "bus").string() << "</listen>"
                                     << "<policy context=\"default\"><allow send_destination=\"*\"/>"
                                     << "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>";
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return;
        m_daemon = std::make_unique<ChildProcess>(
            std::vector<std::string>{BusDaemonProgram, "--config-file=" + configuration.string(), "--nofork",
                                     "--print-address=" + std::to_string(ends[1])},
            std::vector<std::string>{}, ends[1]);
        close(ends[1]);
        m_address = ReadLine(ends[0], ProgramDriver::DefaultTimeout);
        close(ends[0]);
    }
    ~AccessibilityBus()
    {
        m_daemon.reset();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // Empty when the daemon did not come up.
    const std::string& address() const { return m_address; }
    pid_t pid() const { return m_daemon ? m_daemon->pid() : -1; }

    // Whether a process holds a connection on the bus; nullopt when the
    // bus cannot be asked.
    std::optional<bool> connected(pid_t process) const
    {
        const std::optional<std::string> names = ask("ListNames", {});
        if (!names)
            return std::nullopt;
        const std::regex uniqueName("string \"(:[0-9.]+)\"");
        for (std::sregex_iterator it(names->begin(), names->end(), uniqueName), end; it != end; ++it) {
            const std::optional<std::string> owner = ask("GetConnectionUnixProcessID", "string:" + (*it)[1].str());
            if (owner && owner->find("uint32 " + std::to_string(process) + "\n") != std::string::npos)
                return true;
        }
        return false;
    }

private:
    std::optional<std::string> ask(const std::string& method, const std::string& argument) const
    {
        std::vector<std::string> command = {BusSendProgram, "--bus=" + m_address, "--print-reply",
                                            "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                            "org.freedesktop.DBus." + method};
        if (!argument.empty())
            command.push_back(argument);
        return OutputOf(command, {}, ProgramDriver::DefaultTimeout);
    }

    fs::path m_folder;
    std::unique_ptr<ChildProcess> m_daemon;
    std::string m_address;
};

// Sets this process's environment for the program run in it, and puts
// back what was there before.
class ProgramEnvironment {
public:
    ~ProgramEnvironment()
    {
        for (const auto& [name, value] : m_before) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    void set(const std::string& name, const std::optional<std::string>& value)
    {
        if (m_before.find(name) == m_before.end()) {
            const char* before = getenv(name.c_str());
            m_before[name] = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }

    // A fresh home, on the X platform of the display, without a session bus.
    void enter(const FreshHome& home, const std::string& display)
    {
        for (const std::string& setting : home.environment()) {
            const std::size_t equals = setting.find('=');
            set(setting.substr(0, equals), setting.substr(equals + 1));
        }
        set("DISPLAY", display);
        set("QT_QPA_PLATFORM", "xcb");
        set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        set("AT_SPI_BUS_ADDRESS", std::nullopt);
    }

private:
    std::map<std::string, std::optional<std::string>> m_before;
};

std::string CommandLineOf(pid_t pid)
{
    std::string line;
    std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/cmdline"), line);
    std::replace(line.begin(), line.end(), '\0', ' ');
    return line;
}

bool ModalDialogShown()
{
    return qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr;
}

// Browsing, the help viewer and Print Setup: the parts of the program that
// reach for the session bus, or did.
TEST(SessionBus, WithoutOneNoneIsLaunchedNothingWrittenNothingLeft)
{
    if (!Installed(DisplayServerProgram) || !Installed(BusLauncherProgram))
        GTEST_SKIP() << "needs Xvfb and dbus-launch, which tools/install-deps.sh installs";
    // Whatever the program starts and leaves becomes this process's child.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const DisplayServer server;
    ASSERT_FALSE(server.display().empty()) << "the X server did not start";
    const FreshHome home;
    ProgramEnvironment environment;
    environment.enter(home, server.display());
    const std::vector<std::string> before = home.contents();

    const int exitCode = ProgramDriver::run([](ProgramDriver& driver) {
        QMdiSubWindow* window = driver.openDirectoryWindow();
        ASSERT_NE(window, nullptr);
        driver.onGui([window] { qobject_cast<QToolButton*>(Control(window, 3))->click(); });
        ASSERT_TRUE(driver.waitUntil([] { return OpenDialog() != nullptr && OpenDialog()->isVisible(); }));
        driver.onGui([] { QTest::keyClick(OpenDialog(), Qt::Key_Escape); });
        ASSERT_TRUE(driver.waitUntil([] { return OpenDialog() == nullptr; }));

        ASSERT_TRUE(driver.chooseFromMenu("&Help", "&Contents"));
        ASSERT_TRUE(driver.waitUntil([] { return HelpViewer::viewerFor(Frame()) != nullptr; }));
        driver.onGui([] { HelpViewer::viewerFor(Frame())->close(); });

        ASSERT_TRUE(driver.chooseFromMenu("&File", "&Print Setup ..."));
        ASSERT_TRUE(driver.waitUntil(
            [] { return qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget()) != nullptr; }));
        driver.onGui([] { QApplication::activeModalWidget()->close(); });
        ASSERT_TRUE(driver.waitUntil([] { return !ModalDialogShown(); }));
    });

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(home.contents(), before);
    for (const pid_t child : ChildrenOfThisProcess()) {
        if (child == server.pid())
            continue;
        ADD_FAILURE() << "left behind: " << child << " " << CommandLineOf(child);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

enum class Naming { Variable, Display };

struct AccessibilityCase {
    const char* name;
    Naming naming;
};

void PrintTo(const AccessibilityCase& c, std::ostream* os)
{
    *os << c.name;
}

class AccessibilityBusTest : public ::testing::TestWithParam<AccessibilityCase> {};

// Where an accessibility bus is named, by its variable or by the display,
// the program joins it though it has no session bus. The program runs as a
// process of its own: Qt keeps its accessibility connection for the life of
// the process, so a second run in this one would find the first's.
TEST_P(AccessibilityBusTest, TheProgramJoinsTheAccessibilityBus)
{
    if (!Installed(DisplayServerProgram) || !Installed(BusDaemonProgram) || !Installed(BusSendProgram))
        GTEST_SKIP() << "needs Xvfb, dbus-daemon and dbus-send, which tools/install-deps.sh installs";
    const DisplayServer server;
    ASSERT_FALSE(server.display().empty()) << "the X server did not start";
    const AccessibilityBus bus;
    ASSERT_FALSE(bus.address().empty()) << "the bus did not start";
    const FreshHome home;
    std::vector<std::string> environment = home.environment();
    for (const std::string& setting : {"DISPLAY=" + server.display(), std::string("QT_QPA_PLATFORM=xcb"),
                                       std::string("LC_ALL=C")})
        environment.push_back(setting);
    for (const std::string& setting : SanitizerSettings())
        environment.push_back(setting);
    if (GetParam().naming == Naming::Variable)
        environment.push_back("AT_SPI_BUS_ADDRESS=" + bus.address());
    else
        ASSERT_TRUE(server.nameAccessibilityBus(bus.address()));

    ChildProcess program({DIRDOCK_PROGRAM}, environment);
    ASSERT_TRUE(program.started());
    EXPECT_TRUE(program.waitUntil([&] { return bus.connected(program.pid()) == true; }, ProgramDriver::DefaultTimeout))
        << "the program did not join the accessibility bus";
    ASSERT_TRUE(program.sendSignal(SIGTERM));
    const std::optional<int> status = program.waitForExit(ProgramDriver::DefaultTimeout);
    ASSERT_TRUE(status.has_value()) << "the program still runs";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}

INSTANTIATE_TEST_SUITE_P(Namings, AccessibilityBusTest,
                         ::testing::Values(AccessibilityCase{"ByVariable", Naming::Variable},
                                           AccessibilityCase{"ByDisplay", Naming::Display}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dirdock::test
