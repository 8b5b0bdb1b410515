// Starting the runtime for the program and closing it down.

#include <QApplication>

#include <memory>

#include "core/Runtime.h"
#include "runtime/qt/BusyPointer.h"
#include "runtime/qt/DirectoryScan.h"
#include "runtime/data/PageMemory.h"
#include "runtime/qt/GuiThread.h"
#include "runtime/qt/InputWatcher.h"
#include "runtime/qt/OpenFileDialog.h"
#include "runtime/qt/ProcedureThreads.h"
#include "runtime/qt/ProgramEnd.h"
#include "runtime/qt/SessionBus.h"
#include "runtime/qt/StoredImages.h"
#include "runtime/qt/TerminationSignals.h"
#include "runtime/qt/WindowRegistry.h"
#include "runtime/qt/WindowFactory.h"

namespace dirdock {

namespace {

// How long closing down waits for procedure threads to return.
constexpr std::chrono::seconds CloseDownBound{5};

// The program takes no command line: Qt gets a name and nothing else.
int argumentCount = 1;
char programName[] = "dirdock";
char* arguments[] = {programName, nullptr};

std::unique_ptr<QApplication> application;
std::unique_ptr<InputWatcher> watcher;
std::unique_ptr<BusyPointer> busyPointer;
// Kept to the end of closing down: a signal that comes while the program
// closes down must not end it another way.
std::unique_ptr<TerminationSignals> terminationSignals;

void CloseEveryWindow()
{
    for (const std::shared_ptr<WindowState>& window : AllWindows())
        CloseWindowWidgets(*window);
}

void DestroyEveryWindow()
{
    for (const std::shared_ptr<WindowState>& window : AllWindows()) {
        delete window->gui.window.data();
        window->gui = WindowWidgets{};
        UnregisterWindow(window->id);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

std::int32_t StartRuntime(const ProgramDescriptorRecord& program, std::int32_t version)
{
    if (version != RuntimeVersion)
        return 0;
    if (RuntimeRunning())
        return 1;
    pages::ReturnLargeBlocksWhenFreed();
    if (QApplication::instance() == nullptr) {
        KeepSessionBusFromBeingLaunched();
        application = std::make_unique<QApplication>(argumentCount, arguments);
        DisableSettingsFiles();
    }
    SetGuiThread(std::this_thread::get_id());
    SetClosingDown(false);
    if (!Mailbox().start())
        return 0;
    QApplication::setQuitOnLastWindowClosed(false);
    // A Wayland shell finds the program's name and icon through its desktop
    // entry; on X the same name goes with the window.
    QGuiApplication::setDesktopFileName(QStringLiteral(DIRDOCK_APP_ID));
    QApplication::setWindowIcon(ProgramIcon());
    watcher = std::make_unique<InputWatcher>();
    qApp->installEventFilter(watcher.get());
    SetWatcher(watcher.get());
    busyPointer = std::make_unique<BusyPointer>();
    SetBusyPointer(busyPointer.get());
    terminationSignals = std::make_unique<TerminationSignals>(&EndProgramAsExitDoes);
    if (program.moduleInitialiser != nullptr)
        program.moduleInitialiser(0);
    return 1;
}

void EnterProgramCode()
{
}

void InitialiseModule()
{
}

void CloseDownRuntime()
{
    if (!RuntimeRunning() || !IsGuiThread())
        return;
    SetClosingDown(true);
    CloseAllOpenFileDialogs();
    CloseEveryWindow();
    WaitForProcedureThreads(std::chrono::steady_clock::now() + CloseDownBound);
    // Whatever a straggler asked for since is answered as cancelled, and
    // what it asks from now on returns at once.
    CloseAllOpenFileDialogs();
    StopDirectoryScans();
    Mailbox().stop();
    ReapProcedureThreads();
    DestroyEveryWindow();
    SetBusyPointer(nullptr);
    busyPointer.reset();
    SetWatcher(nullptr);
    watcher.reset();
    terminationSignals.reset();
    application.reset();
}

} // namespace dirdock
