/*
 * Runs a body on a procedure thread while the calling thread waits in a nested Qt event loop,
 * which is quit once the body has finished. StartProcedureThread accepts only a plain function, so
 * each body is put in a mutex-guarded queue and Trampoline takes the oldest one; bodies therefore
 * start in the order they were queued. ProbeWindow prepares a child window bound to a path and a
 * list queue, opens it and starts its event loop, and its destructor undoes these steps in reverse
 * order.
 */
#include "BenchProcedure.h"

#include <QEventLoop>
#include <QPointer>

#include <deque>
#include <mutex>

#include "lister/ListRecord.h"
#include "runtime/data/RecordDescription.h"
#include "runtime/qt/WindowRegistry.h"
#include "runtime/qt/WindowState.h"

namespace dirdock::bench {

namespace {

// Guards `pending`, which RunProcedure fills on its own thread and Trampoline empties on the
// procedure thread.
std::mutex pendingMutex;
std::deque<std::function<void()>> pending;

// StartProcedureThread takes a plain function: the body waits in a queue.
void Trampoline()
{
    std::function<void()> body;
    {
        std::lock_guard lock(pendingMutex);
        // Each started thread takes exactly one body from the front.
        body = std::move(pending.front());
        pending.pop_front();
    }
    body();
}

} // namespace

bool RunProcedure(std::function<void()> body)
{
    QEventLoop loop;
    QPointer<QEventLoop> guard(&loop);
    {
        std::lock_guard lock(pendingMutex);
        // The body carries a QPointer rather than the loop's address, so a quit arriving after the
        // loop is gone does nothing.
        pending.push_back([body = std::move(body), guard] {
            body();
            // Quitting is posted to the application object with a queued connection, so the loop
            // is quit on the GUI thread and not from the procedure thread.
            QMetaObject::invokeMethod(qApp, [guard] {
                if (guard)
                    guard->quit();
            }, Qt::QueuedConnection);
        });
    }
    // A zero from StartProcedureThread counts as failure. The body just pushed is taken back off
    // the end, so no later thread picks it up.
    if (StartProcedureThread(&Trampoline, 25000) == 0) {
        std::lock_guard lock(pendingMutex);
        pending.pop_back();
        return false;
    }
    // Returns once the body's queued quit has run.
    loop.exec();
    return true;
}

ProbeWindow::ProbeWindow() : list(&listBuffer, ListRecordDescription, sizeof(ListRecord))
{
    // The window is bound to `path` and `list`, so the procedure's reads and writes of these
    // members reach its controls.
    m_ref = PrepareChildWindow(DirectoryKey, ChildLabel, {path, list});
    PushBindScope(0);
    OpenWindow(m_ref);
    BeginEventLoop();
}

ProbeWindow::~ProbeWindow()
{
    // Steps run in reverse order of the constructor: the window closes, then the bind scope is
    // popped, the loops are finished, and finally the window is released.
    CloseWindow(m_ref);
    PopBindScope();
    FinishEventLoops(0);
    ReleaseWindow(m_ref);
}

QWidget* ProbeWindow::control(int number) const
{
    // Returns null when the registry no longer holds the window.
    std::shared_ptr<WindowState> state = FindWindow(m_ref);
    return state ? state->gui.controlWidget(number) : nullptr;
}

} // namespace dirdock::bench
