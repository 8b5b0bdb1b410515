#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

class QEventLoop;

namespace dirdock {

// The runtime's one way to wait.
//
// A Condition guards some state with its mutex. Whoever changes that state
// does so through change(), which wakes every waiter; a waiter names what
// it waits for as a predicate over that state, which waitUntil() evaluates
// with the mutex held.
//
// A procedure thread waits on a condition variable. The GUI thread never
// blocks: it runs a nested event loop until the predicate holds, so every
// window keeps painting and the mailbox keeps being served; a change made
// on another thread reaches that loop through the mailbox's wake-up.
//
// Rules:
// - The predicate reads only state that this condition's mutex guards.
// - The mutex is a leaf: while it is held no other lock is taken, and
//   neither the predicate nor a change calls into Qt or the mailbox.
//   Locks are therefore never nested, and no lock order can be violated.
// - The GUI thread waits only for its own procedure's next event, for a
//   dialog it opened itself, or, closing down, for procedure threads within
//   a bound; never for a procedure thread's work.
class Condition {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::time_point Forever = Clock::time_point::max();

    // Runs f with the mutex held, then wakes every waiter. Waiters are
    // notified once the mutex is free, so that they need not wait for it
    // again; the condition must therefore outlive whoever changes it.
    template <class F>
    void change(F&& f)
    {
        bool wakeGui = false;
        {
            std::lock_guard lock(m_mutex);
            f();
            wakeGui = m_guiWaiters > 0;
        }
        m_changed.notify_all();
        if (wakeGui)
            wakeGuiWait();
    }


    // Runs f with the mutex held and returns what it returns.
    template <class F>
    auto read(F&& f) const
    {
        std::lock_guard lock(m_mutex);
        return f();
    }

    // Waits until done() holds or the deadline passes; done()'s last value.
    bool waitUntil(const std::function<bool()>& done, Clock::time_point deadline = Forever);

private:
    bool waitOnGuiThread(const std::function<bool()>& done, Clock::time_point deadline);
    bool waitOnOtherThread(const std::function<bool()>& done, Clock::time_point deadline);
    void wakeGuiWait();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_guiWaiters = 0; // GUI-thread waits in progress
};

// GUI thread: makes every nested wait look at its predicate again. The
// mailbox calls it when woken from another thread.
void RecheckGuiWaits();

} // namespace dirdock
