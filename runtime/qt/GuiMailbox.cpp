/*
 * Keeps a queue of tasks for the GUI thread, each wrapped to learn whether it runs or is
 * cancelled. enqueue appends under the mutex and rings the wake-up, whose callback, woken, drains
 * the queue and then rechecks GUI waits. call adds a shared completion record that the calling
 * thread waits on through Condition. m_stopped starts true, so nothing is accepted until start has
 * made a wake-up. stop takes the queue and the wake-up out under the lock, then destroys the
 * wake-up and cancels the tasks with the lock free.
 */
#include "GuiMailbox.h"

#include <memory>
#include <utility>

#include "runtime/qt/Condition.h"
#include "runtime/qt/MailboxWake.h"

namespace dirdock {

GuiMailbox::GuiMailbox() = default;
GuiMailbox::~GuiMailbox() = default;

bool GuiMailbox::enqueue(Task task)
{
    std::lock_guard lock(m_mutex);
    // start sets m_wake before clearing m_stopped, and stop clears both together, so past this
    // check m_wake is never null.
    if (m_stopped)
        return false;
    m_tasks.push_back(std::move(task));
    // Rung under the lock: stop() destroys the wake-up under it.
    m_wake->ring();
    return true;
}

bool GuiMailbox::post(std::function<void()> task)
{
    // A cancelled task is simply not run; it is destroyed with its queue entry.
    return enqueue([task = std::move(task)](bool run) {
        if (run)
            task();
    });
}

bool GuiMailbox::call(std::function<void()> task)
{
    // Shared with the task, so that waking the caller never touches what
    // the caller may already have left behind.
    struct Finished {
        Condition condition;
        bool done = false;
        bool ran = false;
    };
    auto finished = std::make_shared<Finished>();
    // task is captured by reference: call does not return until the wrapper has set done, whether
    // it ran or was cancelled.
    const bool queued = enqueue([&task, finished](bool run) {
        if (run)
            task();
        // done is set on cancellation too, so a call whose task is cancelled by stop returns false
        // instead of waiting forever.
        finished->condition.change([&] {
            finished->ran = run;
            finished->done = true;
        });
    });
    // A refused wrapper never runs and nobody would set done, so waiting here would never end.
    if (!queued)
        return false;
    finished->condition.waitUntil([&] { return finished->done; });
    return finished->ran;
}

void GuiMailbox::wake()
{
    std::lock_guard lock(m_mutex);
    if (m_wake)
        m_wake->ring();
}

void GuiMailbox::woken()
{
    // Tasks run before the recheck, so GUI waits see what those tasks changed; a bare wake() finds
    // the queue empty and only rechecks.
    runQueued();
    RecheckGuiWaits();
}

void GuiMailbox::runQueued()
{
    // One task is taken per lock and run with the mutex free, so it may post again. A task posted
    // meanwhile is run by this same loop.
    for (;;) {
        Task task;
        {
            std::lock_guard lock(m_mutex);
            if (m_tasks.empty())
                break;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task(true);
    }
}

bool GuiMailbox::start()
{
    // Made outside the lock; on failure the mailbox keeps its earlier state and stays closed to
    // posts.
    std::unique_ptr<MailboxWake> wake = MailboxWake::create([this] { woken(); });
    if (!wake)
        return false;
    std::lock_guard lock(m_mutex);
    m_wake = std::move(wake);
    m_stopped = false;
    return true;
}

void GuiMailbox::stop()
{
    std::deque<Task> cancelled;
    std::unique_ptr<MailboxWake> wake;
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        cancelled.swap(m_tasks);
        wake = std::move(m_wake);
    }
    // Destroyed outside the lock, and the cancelled tasks are told false in queue order, so each
    // waiting call returns false.
    wake.reset();
    for (Task& task : cancelled)
        task(false);
}

bool GuiMailbox::stopped() const
{
    std::lock_guard lock(m_mutex);
    return m_stopped;
}

GuiMailbox& Mailbox()
{
    static GuiMailbox mailbox;
    return mailbox;
}

} // namespace dirdock
