// The GUI thread's wake-up on Linux: an eventfd counter watched by the
// event loop.

#include "MailboxWake.h"

#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace dirdock {

// The counter starts at zero and is non-blocking, so a ring never stalls its thread; if the
// eventfd cannot be made, no wake object is created at all.
std::unique_ptr<MailboxWake> MailboxWake::create(std::function<void()> woken)
{
    const int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<MailboxWake>(new MailboxWake(fd, std::move(woken)));
}

MailboxWake::MailboxWake(int fd, std::function<void()> woken)
    : m_fd(fd), m_notifier(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read)), m_woken(std::move(woken))
{
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { drained(); });
}

MailboxWake::~MailboxWake()
{
    // The notifier goes first so the event loop stops watching the descriptor before it is closed.
    m_notifier.reset();
    ::close(m_fd);
}

void MailboxWake::ring()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_fd, &one, sizeof one);
}

void MailboxWake::drained()
{
    std::uint64_t count = 0;
    // Reading takes the whole count and resets it to zero, so three rings before the loop wakes
    // give a count of 3 but a single woken call.
    [[maybe_unused]] const ssize_t read = ::read(m_fd, &count, sizeof count);
    m_woken();
}

} // namespace dirdock
