// Termination signals on Linux, through a self-pipe: the handler writes one
// byte, which is all it may safely do, and the GUI thread's event loop
// reads it through a socket notifier and does the work there.

#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace dirdock {

namespace {

constexpr std::array<int, 3> Watched = {SIGTERM, SIGINT, SIGHUP};

// The pipe lasts as long as the process: a handler that runs on another
// thread while a watch ends must never write into a descriptor that was
// closed and then reused for something else.
int readEnd = -1;
std::atomic<int> writeEnd{-1};

void OnSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request; nothing is lost by failing.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd.load(std::memory_order_relaxed), &byte, 1);
    errno = saved;
}

bool OpenPipeOnce()
{
    static const bool opened = [] {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
        readEnd = ends[0];
        writeEnd.store(ends[1]);
        return true;
    }();
    return opened;
}

void Drain()
{
    char bytes[64];
    while (::read(readEnd, bytes, sizeof bytes) > 0) {
    }
}

bool IgnoredAtStart(int signal)
{
    struct sigaction current {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

struct TerminationSignals::Watch {
    std::unique_ptr<QSocketNotifier> notifier;
    std::array<struct sigaction, Watched.size()> before{};
    std::array<bool, Watched.size()> installed{};
};

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : m_watch(std::make_unique<Watch>())
{
    if (!OpenPipeOnce())
        return;
    // Signals that came while no runtime watched asked nothing of this one.
    Drain();
    m_watch->notifier = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    QObject::connect(m_watch->notifier.get(), &QSocketNotifier::activated, m_watch->notifier.get(),
                     [onSignal = std::move(onSignal)] {
                         Drain();
                         onSignal();
                     });
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Watched.size(); ++i) {
        // Started under nohup or in the background of a plain shell, the
        // process was told to ignore the signal: it goes on ignoring it.
        if (IgnoredAtStart(Watched[i]))
            continue;
        m_watch->installed[i] = ::sigaction(Watched[i], &action, &m_watch->before[i]) == 0;
    }
}

TerminationSignals::~TerminationSignals()
{
    for (std::size_t i = 0; i < Watched.size(); ++i) {
        if (m_watch->installed[i])
            ::sigaction(Watched[i], &m_watch->before[i], nullptr);
    }
}

} // namespace dirdock
