#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dirdock::test {

// A program run as a child of the test, with exactly the environment
// given and the signals at their defaults. Waiting is on the child's
// process descriptor, so it wakes the moment the child ends.
class ChildProcess {
public:
    // passFd, if not -1, stays open in the child under the same number.
    ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                 int passFd = -1);
    // Kills and reaps the child if it still runs.
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0 && m_pidFd >= 0; }
    pid_t pid() const { return m_pid; }
    bool sendSignal(int signal) const;

    // Looks at the condition every few milliseconds until it holds; false
    // at the deadline or as soon as the child has ended.
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
    // The child's wait status once it has ended; nullopt at the deadline.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

private:
    bool ended(std::chrono::milliseconds wait);

    pid_t m_pid = -1;
    int m_pidFd = -1;
    std::optional<int> m_status;
};

// The names of the running threads of a process.
std::vector<std::string> ThreadNames(pid_t pid);
// Whether the process has a handler of its own for the signal.
bool CatchesSignal(pid_t pid, int signal);

} // namespace dirdock::test
