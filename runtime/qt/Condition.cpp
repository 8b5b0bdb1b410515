/*
 * Carries out Condition's waits. A procedure thread blocks on the standard condition variable,
 * while the GUI thread runs nested event loops that a change interrupts. guiWaits lists those
 * loops so that RecheckGuiWaits can quit them all, and each quit sends its wait back to test the
 * predicate again under the mutex. m_guiWaiters tells change() whether any GUI wait needs that
 * nudge.
 */
#include "Condition.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "runtime/qt/GuiMailbox.h"
#include "runtime/qt/GuiThread.h"

namespace dirdock {

namespace {

// The nested loops of the GUI thread's waits, innermost last (GUI thread only).
std::vector<QEventLoop*> guiWaits;

int MillisecondsUntil(Condition::Clock::time_point deadline)
{
    using namespace std::chrono;
    // One millisecond is added after truncation so the timer never fires before the deadline; a
    // deadline 2.4 ms away gives 3. The clamp keeps the value in QTimer's int range, and a past
    // deadline gives 0.
    const auto left = duration_cast<milliseconds>(deadline - Condition::Clock::now()).count() + 1;
    return static_cast<int>(std::clamp<long long>(left, 0, 24 * 3600 * 1000));
}

} // namespace

void RecheckGuiWaits()
{
    // Quits every nested loop, not only the innermost; an outer loop returns once the inner ones
    // have unwound.
    for (QEventLoop* loop : guiWaits)
        loop->quit();
}

bool Condition::waitUntil(const std::function<bool()>& done, Clock::time_point deadline)
{
    return IsGuiThread() ? waitOnGuiThread(done, deadline) : waitOnOtherThread(done, deadline);
}

bool Condition::waitOnOtherThread(const std::function<bool()>& done, Clock::time_point deadline)
{
    std::unique_lock lock(m_mutex);
    // With no deadline, the wait returns only once done() holds, so its result is always true.
    if (deadline == Forever) {
        m_changed.wait(lock, done);
        return true;
    }
    return m_changed.wait_until(lock, deadline, done);
}

bool Condition::waitOnGuiThread(const std::function<bool()>& done, Clock::time_point deadline)
{
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (done())
                return true;
            if (Clock::now() >= deadline)
                return false;
            // Counted before the mutex is released, so a change() made after the check still sees
            // this waiter and wakes the loop.
            ++m_guiWaiters;
        }
        QEventLoop loop;
        QTimer timeout;
        if (deadline != Forever) {
            timeout.setSingleShot(true);
            QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
            timeout.start(MillisecondsUntil(deadline));
        }
        guiWaits.push_back(&loop);
        loop.exec();
        // However the loop ended, whether by a change, the timeout or an outer quit, control goes
        // back to the top and tests done() again.
        std::erase(guiWaits, &loop);
        std::lock_guard lock(m_mutex);
        --m_guiWaiters;
    }
}

void Condition::wakeGuiWait()
{
    if (IsGuiThread())
        RecheckGuiWaits();
    else
        Mailbox().wake();
}

} // namespace dirdock
