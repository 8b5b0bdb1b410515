#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QSocketNotifier;

namespace dirdock {

class MailboxWake;

// The one way work reaches the GUI thread.
//
// Any thread posts a task; the GUI thread runs the tasks in the order they
// were posted, from its event loop, woken by MailboxWake. Posting never
// waits. A procedure thread that needs a result calls instead: it posts and
// then waits with the runtime's one waiting primitive (Condition) until its
// task has run or been cancelled.
//
// Rules:
// - The GUI thread never calls call(): it runs its work directly.
// - The mailbox's mutex is a leaf: tasks run, and are cancelled, with it
//   free, so a task may post again or wake a Condition.
// - Once stopped, nothing posted runs: post() and call() return false.
class GuiMailbox {
public:
    GuiMailbox();
    ~GuiMailbox();

    // Queues task for the GUI thread; false when stopped and it will not run.
    bool post(std::function<void()> task);
    // Procedure thread: runs task on the GUI thread and waits for it. False
    // when the mailbox is stopped and the task did not run.
    bool call(std::function<void()> task);
    // Wakes the GUI thread so that its waits look at their predicates again.
    void wake();
    // GUI thread: runs every task queued so far, now.
    void runQueued();

    // GUI thread: opens the mailbox for a new runtime session.
    bool start();
    // GUI thread: cancels the tasks still queued; later posts return false.
    void stop();
    bool stopped() const;

private:
    // A task is told whether it may run: false when it was cancelled.
    using Task = std::function<void(bool run)>;

    bool enqueue(Task task);
    void woken();

    mutable std::mutex m_mutex;
    std::deque<Task> m_tasks;
    bool m_stopped = true;
    std::unique_ptr<MailboxWake> m_wake;
};

// The process's one mailbox.
GuiMailbox& Mailbox();

} // namespace dirdock
