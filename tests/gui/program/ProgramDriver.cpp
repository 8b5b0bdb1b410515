/*
 * Runs a test script on a driver thread that starts once the program's application object exists,
 * while the program itself runs on the main thread. run stores the script, registers startDriver
 * as a Qt pre-routine once, clears the end flag, runs the program, then sets the flag, wakes any
 * waiter and joins the driver. The driver thread waits for the frame and toolbar, runs the script,
 * and chooses Exit itself unless the program has already ended. waitUntil polls a condition with a
 * GUI-thread timer and hands the result back through a local mutex and condition variable.
 */
#include "ProgramDriver.h"
#include "ProgramWidgets.h"

#include "core/ModuleInitialiser.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QToolButton>

namespace dirdock::test {

namespace {

// Set by run before the program starts and cleared after the driver thread is joined; startDriver
// does nothing while it is empty.
std::function<void(ProgramDriver&)> pendingScript;
std::thread driverThread;

std::mutex endMutex;
std::condition_variable endChanged;
// Guarded by endMutex: run clears it before the program runs and sets it afterwards, and both
// waitForProgramEnd and the driver's choice of Exit read it.
bool programEnded = false;

// Chooses "E&xit" in the File menu, as a person ending the program would.
void chooseExit()
{
    QMainWindow* frame = Frame();
    if (frame == nullptr)
        return;
    for (QAction* action : frame->findChildren<QAction*>()) {
        if (action->text() == QLatin1String("E&xit")) {
            action->trigger();
            return;
        }
    }
}

void startDriver()
{
    // A second pre-routine call, or a call with no script, starts no second thread.
    if (!pendingScript || driverThread.joinable())
        return;
    driverThread = std::thread([] {
        ProgramDriver driver;
        // The program is ready for a person once the frame shows its toolbar.
        driver.waitUntil([] {
            QMainWindow* frame = Frame();
            return frame != nullptr && frame->isVisible() && Toolbar() != nullptr;
        });
        pendingScript(driver);
        // A script may have ended the program its own way.
        bool ended = false;
        {
            std::lock_guard lock(endMutex);
            ended = programEnded;
        }
        if (!ended)
            driver.onGui([] { chooseExit(); });
    });
}

} // namespace

int ProgramDriver::run(const std::function<void(ProgramDriver&)>& script)
{
    pendingScript = script;
    // The driver starts as soon as the program's application object exists.
    static const bool registered = (qAddPreRoutine(startDriver), true);
    (void)registered;
    {
        std::lock_guard lock(endMutex);
        programEnded = false;
    }
    const int exitCode = RunProgram();
    {
        std::lock_guard lock(endMutex);
        programEnded = true;
    }
    endChanged.notify_all();
    // The join comes after the notify, so a script blocked in waitForProgramEnd wakes and the
    // thread can finish.
    if (driverThread.joinable())
        driverThread.join();
    pendingScript = nullptr;
    return exitCode;
}

QMdiSubWindow* ProgramDriver::openDirectoryWindow()
{
    const std::size_t before = onGui([] { return SubWindows(DirectoryKey).size(); });
    onGui([] { qobject_cast<QToolButton*>(Control(Toolbar(), 1))->click(); });
    QMdiSubWindow* opened = nullptr;
    const bool settled = waitUntil([&] {
        const auto windows = SubWindows(DirectoryKey);
        // A window counts only when exactly one more exists than before the press; with before at
        // 1 the list must hold 2, and its last one is taken.
        opened = windows.size() == before + 1 ? windows.back() : nullptr;
        return opened != nullptr && ProcedureSettled(opened);
    });
    return settled ? opened : nullptr;
}

bool ProgramDriver::waitForProgramEnd(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(endMutex);
    return endChanged.wait_for(lock, timeout, [] { return programEnded; });
}

bool ProgramDriver::chooseFromMenu(const QString& menu, const QString& item)
{
    return onGui([&] {
        QAction* action = MenuItem(menu, item);
        if (action == nullptr)
            return false;
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
        return true;
    });
}

void ProgramDriver::waitForRuntime()
{
    const auto deadline = Clock::now() + DefaultTimeout;
    while (!RuntimeRunning() && Clock::now() < deadline)
        std::this_thread::yield();
}

bool ProgramDriver::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool satisfied = false;
    // The timer is created and started on the GUI thread, so the condition is only ever evaluated
    // there; the lambda refers to this function's locals, and the timer is stopped through onGui
    // before the function returns.
    QTimer* timer = onGui([&] {
        auto* poll = new QTimer(qApp);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
            if (!condition())
                return;
            poll->stop();
            std::lock_guard lock(mutex);
            satisfied = true;
            changed.notify_all();
        });
        poll->start();
        return poll;
    });
    {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, timeout, [&] { return satisfied; });
    }
    onGui([timer] {
        timer->stop();
        timer->deleteLater();
    });
    // Read under the lock, since a poll may have set it between the timeout and the stop.
    std::lock_guard lock(mutex);
    return satisfied;
}

} // namespace dirdock::test
