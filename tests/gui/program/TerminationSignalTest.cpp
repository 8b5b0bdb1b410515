// The signals by which a session or a person asks a program to end close
// it down as its Exit item does, with exit code 0.

#include <QApplication>
#include <QPageSetupDialog>
#include <QToolButton>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FreshHome.h"
#include "ProgramDriver.h"
#include "ProgramWidgets.h"
#include "runtime/qt/HelpViewer.h"
#include "runtime/qt/ProcedureThreads.h"

namespace dirdock::test {
namespace {

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::vector<SignalCase> Signals = {{"Term", SIGTERM}, {"Interrupt", SIGINT}, {"HangUp", SIGHUP}};

std::string SignalName(const ::testing::TestParamInfo<SignalCase>& info)
{
    return info.param.name;
}

bool AProcedureThreadRuns(pid_t pid)
{
    const std::vector<std::string> names = ThreadNames(pid);
    return std::find(names.begin(), names.end(), ProcedureThreadName) != names.end();
}

class SignalInProgramTest : public ::testing::TestWithParam<SignalCase> {};

// With directory windows, an open-file dialog, the help viewer and the
// modal Print Setup dialog all open, the signal ends every procedure and
// the program returns 0.
TEST_P(SignalInProgramTest, ClosesEverythingAsExitDoes)
{
    const int signal = GetParam().signal;
    const int exitCode = ProgramDriver::run([&](ProgramDriver& driver) {
        ASSERT_NE(driver.openDirectoryWindow(), nullptr);
        QMdiSubWindow* window = driver.openDirectoryWindow();
        ASSERT_NE(window, nullptr);
        driver.onGui([window] { qobject_cast<QToolButton*>(Control(window, 3))->click(); });
        ASSERT_TRUE(driver.waitUntil([] { return OpenDialog() != nullptr; }));
        ASSERT_TRUE(driver.chooseFromMenu("&Help", "&Contents"));
        ASSERT_TRUE(driver.waitUntil([] { return HelpViewer::viewerFor(Frame()) != nullptr; }));
        ASSERT_TRUE(driver.chooseFromMenu("&File", "&Print Setup ..."));
        ASSERT_TRUE(driver.waitUntil(
            [] { return qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget()) != nullptr; }));

        ASSERT_EQ(kill(getpid(), signal), 0);
        if (!driver.waitForProgramEnd()) {
            ADD_FAILURE() << "the program still runs";
            // Lets the driver's Exit end it.
            driver.onGui([] {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            });
        }
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(AProcedureThreadRuns(getpid())) << "a procedure was left running";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalInProgramTest, ::testing::ValuesIn(Signals), SignalName);

enum class Ready { CatchingSignals, ProceduresRunning };

struct ProcessCase {
    const char* name;
    int signal;
    Ready ready;
};

void PrintTo(const ProcessCase& c, std::ostream* os)
{
    *os << c.name;
}

class SignalToProcessTest : public ::testing::TestWithParam<ProcessCase> {};

// The program as a person starts it. It writes nothing and says nothing,
// so the test tells it is up from outside: the kernel shows which signals
// it catches, and its procedure threads carry a name.
TEST_P(SignalToProcessTest, EndsWithCodeZeroAndWritesNothing)
{
    const ProcessCase& c = GetParam();
    const FreshHome home;
    std::vector<std::string> environment = home.environment();
    for (const char* setting : {"QT_QPA_PLATFORM=offscreen", "LC_ALL=C", "TZ=UTC"})
        environment.emplace_back(setting);
    for (const std::string& setting : SanitizerSettings())
        environment.push_back(setting);
    const std::vector<std::string> before = home.contents();

    ChildProcess program({DIRDOCK_PROGRAM}, environment);
    ASSERT_TRUE(program.started());
    const pid_t pid = program.pid();
    ASSERT_TRUE(program.waitUntil(
        [&] {
            const bool catching = CatchesSignal(pid, SIGTERM) && CatchesSignal(pid, SIGINT) &&
                                  CatchesSignal(pid, SIGHUP);
            return catching && (c.ready == Ready::CatchingSignals || AProcedureThreadRuns(pid));
        },
        ProgramDriver::DefaultTimeout))
        << "the program did not come up";
    ASSERT_TRUE(program.sendSignal(c.signal));
    const std::optional<int> status = program.waitForExit(ProgramDriver::DefaultTimeout);
    ASSERT_TRUE(status.has_value()) << "the program still runs";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(home.contents(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalToProcessTest,
    ::testing::Values(ProcessCase{"TermOnceUp", SIGTERM, Ready::ProceduresRunning},
                      ProcessCase{"InterruptOnceUp", SIGINT, Ready::ProceduresRunning},
                      ProcessCase{"HangUpOnceUp", SIGHUP, Ready::ProceduresRunning},
                      ProcessCase{"TermWhileStarting", SIGTERM, Ready::CatchingSignals}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dirdock::test
