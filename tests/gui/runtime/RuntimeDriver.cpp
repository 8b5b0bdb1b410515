/*
 * Helpers that run window procedures on their own threads while the test thread serves the GUI.
 * StartProcedure queues a std::function and starts a thread on Trampoline; each started thread
 * takes the oldest queued function. Probe::run prepares a child window, serves its event loop, and
 * records every pass as a Seen under a mutex; when the loop ends it closes and releases the window
 * and then fulfils its promise. The test thread watches those records through WaitUntil, which
 * keeps Qt events flowing between checks. RuntimeTest starts the runtime and opens the frame
 * before each test, and closes the frame afterwards unless the test released it.
 */
#include "RuntimeDriver.h"

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <deque>

#include "core/ModuleInitialiser.h"
#include "lister/ListRecord.h"
#include "runtime/qt/FrameWindow.h"
#include "runtime/qt/GuiThread.h"
#include "runtime/qt/WindowRegistry.h"

namespace dirdock {

namespace {

// The test thread pushes onto this queue and a new procedure thread pops from it, so every access
// holds the mutex.
std::mutex pendingMutex;
std::deque<std::function<void()>> pending;

void Trampoline()
{
    // The function is moved out under the lock and called after the lock is released. A procedure
    // that itself calls StartProcedure therefore cannot block on this non-recursive mutex.
    std::function<void()> procedure;
    {
        std::lock_guard lock(pendingMutex);
        procedure = std::move(pending.front());
        pending.pop_front();
    }
    procedure();
}

} // namespace

bool WaitUntil(const std::function<bool()>& cond, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!cond()) {
        // On timeout the condition is checked once more, so a condition met during the last wait
        // still counts.
        if (std::chrono::steady_clock::now() > deadline)
            return cond();
        // Serve the GUI thread for a moment, then look again.
        QEventLoop loop;
        // A nested loop ended by a 5 ms timer processes queued GUI work, including work posted by
        // procedure threads.
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
        // Objects queued with deleteLater are deleted here too, which a nested loop may not do by
        // itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool StartProcedure(std::function<void()> procedure, std::int32_t stackSize)
{
    {
        std::lock_guard lock(pendingMutex);
        pending.push_back(std::move(procedure));
    }
    // A nonzero result means the thread started. On failure the function just pushed is removed,
    // so no later thread will run it.
    if (StartProcedureThread(&Trampoline, stackSize) != 0)
        return true;
    std::lock_guard lock(pendingMutex);
    pending.pop_back();
    return false;
}

Probe::Probe(std::string_view key)
    : list(&listBuffer, ListRecordDescription, sizeof(ListRecord)), m_key(key)
{
}

Probe::~Probe()
{
    if (QCoreApplication::instance() != nullptr) {
        // The wait serves events only while a Qt application exists. After that the destructor
        // blocks on the promise without serving events.
        EXPECT_TRUE(finished.load() || WaitUntil([this] { return finished.load(); })) << "probe still running";
    }
    // Its thread uses this object until it returns.
    if (m_started)
        m_finishedSignal.wait();
}

void Probe::start()
{
    // m_started is set only when the thread started, so the destructor never waits on a procedure
    // that never ran.
    m_started = StartProcedure([this] { run(); });
    ASSERT_TRUE(m_started);
}

void Probe::run()
{
    // path and list are bound as the window's variables. ref is published after preparing, so
    // window() and control() on the test thread can find the window.
    const WindowRef window = PrepareChildWindow(m_key, ChildLabel, {path, list});
    ref = window;
    PushBindScope(0);
    OpenWindow(window);
    BeginEventLoop();
    std::int32_t flag = 0;
    do {
        const Seen seen{CurrentEvent(), CurrentControl(), PointerX(), std::string(path.trimmed())};
        // onEvent runs before the pass is recorded. A waiter that sees an event therefore knows
        // onEvent has finished for it.
        if (onEvent)
            onEvent(*this, seen);
        {
            std::lock_guard lock(m_mutex);
            m_seen.push_back(seen);
        }
        // Without a policy every pass answers 0. The loop ends when EndEventPass returns true.
        flag = flagFor ? flagFor(seen) : 0;
    } while (!EndEventPass(flag));
    endedByLoop = true;
    CloseWindow(window);
    PopBindScope();
    FinishEventLoops(0);
    ReleaseWindow(window);
    // finished and the promise are set last, after the window is released. Waiters therefore know
    // the procedure no longer touches the window or this object.
    finished = true;
    m_finished.set_value();
}

bool Probe::waitOpened()
{
    return waitFor(EvOpened);
}

bool Probe::waitFor(std::int32_t event, int count)
{
    // Capturing by reference is fine, because WaitUntil returns before this call does.
    return WaitUntil([&] { return countOf(event) >= count; });
}

bool Probe::waitFinished()
{
    return WaitUntil([this] { return finished.load(); });
}

int Probe::countOf(std::int32_t event) const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_seen.begin(), m_seen.end(), [event](const Seen& s) { return s.event == event; }));
}

std::vector<Seen> Probe::seen() const
{
    std::lock_guard lock(m_mutex);
    return m_seen;
}

std::optional<Seen> Probe::last(std::int32_t event) const
{
    std::lock_guard lock(m_mutex);
    // Searches from the newest record back, so the latest pass of that event wins.
    for (auto it = m_seen.rbegin(); it != m_seen.rend(); ++it) {
        if (it->event == event)
            return *it;
    }
    return std::nullopt;
}

void Probe::note(const std::string& text)
{
    std::lock_guard lock(m_mutex);
    m_notes.push_back(text);
}

std::vector<std::string> Probe::notes() const
{
    std::lock_guard lock(m_mutex);
    return m_notes;
}

bool Probe::sync()
{
    QMdiSubWindow* sub = window();
    if (sub == nullptr)
        return false;
    const int before = countOf(EvResized);
    // The step alternates with the parity of the EvResized count. With before = 0 the window grows
    // by 1 pixel; with before = 1 it shrinks back, so repeated syncs do not drift.
    const int grow = before % 2 == 0 ? 1 : -1;
    sub->resize(sub->width() + grow, sub->height());
    return waitFor(EvResized, before + 1);
}

QMdiSubWindow* Probe::window() const
{
    std::shared_ptr<WindowState> state = FindWindow(ref.load());
    // Null when the reference is unknown or its window is not an MDI sub-window.
    return state ? dynamic_cast<QMdiSubWindow*>(state->gui.window.data()) : nullptr;
}

QWidget* Probe::control(int number) const
{
    QMdiSubWindow* sub = window();
    // Controls are found anywhere under the sub-window by the object name "control" plus their
    // number, e.g. "control4".
    return sub == nullptr ? nullptr : sub->findChild<QWidget*>(QStringLiteral("control%1").arg(number));
}

void FillList(Queue& queue, const std::vector<std::pair<std::string, std::int32_t>>& rows)
{
    // Clearing first means the given rows replace whatever the queue held. Each row is built in
    // the queue's own buffer and then added.
    queue.clear();
    auto* record = static_cast<ListRecord*>(queue.buffer());
    for (const auto& [name, size] : rows) {
        ClearRecordBytes(record, ListRecordDescription);
        AssignFixed(record->FqName, name);
        // The short name is the first 8 characters; a shorter name is kept whole.
        AssignFixed(record->FqShortName, name.substr(0, 8));
        record->FqSize = size;
        queue.add();
    }
}

void RuntimeTest::SetUp()
{
    // A nonzero result means the runtime started. The frame is then prepared and opened on this
    // thread.
    ASSERT_NE(StartRuntime(ProgramDescriptor, RuntimeVersion), 0);
    frameRef = PrepareFrameWindow(FrameKey, FrameLabel);
    OpenWindow(frameRef);
    ASSERT_NE(frame(), nullptr);
}

void RuntimeTest::TearDown()
{
    // Skipped when the test released the frame itself or the runtime has stopped.
    if (!frameReleased && RuntimeRunning()) {
        CloseWindow(frameRef);
        ReleaseWindow(frameRef);
    }
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

FrameWindow* RuntimeTest::frame() const
{
    std::shared_ptr<WindowState> state = FindWindow(frameRef);
    return state ? dynamic_cast<FrameWindow*>(state->gui.window.data()) : nullptr;
}

QMdiArea* RuntimeTest::mdiArea() const
{
    return frame() != nullptr ? frame()->mdiArea() : nullptr;
}

// Each event is recorded before the policy answers it.
std::vector<std::int32_t> RuntimeTest::runFrameLoop(const std::function<std::int32_t(std::int32_t)>& policy)
{
    std::vector<std::int32_t> events;
    BeginEventLoop();
    std::int32_t flag = 0;
    do {
        events.push_back(CurrentEvent());
        flag = policy(CurrentEvent());
    } while (!EndEventPass(flag));
    return events;
}

} // namespace dirdock
