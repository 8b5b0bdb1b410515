#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace dirdock {

// Wakes the GUI thread's event loop from any thread. Waking through a file
// descriptor rather than a posted Qt event keeps every hand-over between
// threads in the runtime's own code, where the thread checker sees it.
// Each platform has a file of its own behind this class.
class MailboxWake {
public:
    // GUI thread: woken runs on the GUI thread after one or more ring()s.
    static std::unique_ptr<MailboxWake> create(std::function<void()> woken);
    ~MailboxWake();

    // Any thread.
    void ring();

private:
    MailboxWake(int fd, std::function<void()> woken);
    void drained();

    const int m_fd;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_woken;
};

} // namespace dirdock
