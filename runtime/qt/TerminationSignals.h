#pragma once

#include <functional>
#include <memory>

namespace dirdock {

// Turns the signals by which a session or a person asks a program to end
// (SIGTERM, SIGINT, SIGHUP where the platform has them) into a call on the
// GUI thread, so that the program ends as its own Exit ends it. The signal
// handler does no work of its own. Each platform implements this in a file
// of its own.
class TerminationSignals {
public:
    // GUI thread, with the application made: from now on each such signal
    // calls onSignal on this thread. A signal the process was started to
    // ignore stays ignored.
    explicit TerminationSignals(std::function<void()> onSignal);
    // Puts back what the signals did before.
    ~TerminationSignals();

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};

} // namespace dirdock
