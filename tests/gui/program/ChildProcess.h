#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dirdock::test {

// A program run as a child of the test, with exactly the environment
// given and the signals at their defaults; it is killed if the test's
// thread that started it ends first. Waiting is on the child's process
// descriptor, so it wakes the moment the child ends.
class ChildProcess {
public:
    // passFd, if not -1, stays open in the child under the same number;
    // outputFd, if not -1, receives the child's standard output.
    ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                 int passFd = -1, int outputFd = -1);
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

// Runs a program to its end and gives what it wrote to its standard
// output; nullopt when it failed or did not end by the deadline.
std::optional<std::string> OutputOf(const std::vector<std::string>& arguments,
                                    const std::vector<std::string>& environment, std::chrono::milliseconds timeout);

// Reads from a descriptor up to the first newline, or until the deadline
// passes or the writer closes it.
std::string ReadLine(int fd, std::chrono::milliseconds timeout);

// The processes whose parent is this one, running or ended and not reaped.
std::vector<pid_t> ChildrenOfThisProcess();

// The sanitizers' settings of this process, as NAME=value, for a child
// that is a sanitized build too and should report as the tests do.
std::vector<std::string> SanitizerSettings();

// The names of the running threads of a process.
std::vector<std::string> ThreadNames(pid_t pid);
// Whether the process has a handler of its own for the signal.
bool CatchesSignal(pid_t pid, int signal);

} // namespace dirdock::test
