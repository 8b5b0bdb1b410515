/*
 * Starts programs as child processes from string arguments and environment, and watches each one
 * through a Linux process descriptor so a wait ends the moment the child exits. The child is
 * reaped once, by ended or the destructor, and ended keeps the wait status in m_status.
 * sendSignal, waitUntil and waitForExit consult that status, so no signal goes to a number that
 * was already reaped. The free helpers run a program for its output, read a line with a deadline,
 * and read /proc for this process's children and another process's thread names and caught
 * signals.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace dirdock::test {

namespace {

// How often a condition on the child is looked at.
constexpr std::chrono::milliseconds LookInterval{5};

// The pointers point into the strings of texts, so the vector must stay alive and unchanged while
// they are used; the trailing nullptr ends the array as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                           int passFd, int outputFd)
{
    // The non-const copies give the writable char* that execve's arrays take, and they stay alive
    // across the fork.
    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environmentTexts = environment;
    std::vector<char*> argv = Pointers(argumentTexts);
    std::vector<char*> envp = Pointers(environmentTexts);
    // Taken before fork so the child can tell whether the parent had already died before the death
    // signal was set up.
    const pid_t parent = getpid();

    // Between fork and exec the child calls only what is safe in a copy
    // of a process that has threads.
    const pid_t pid = fork();
    if (pid == 0) {
        // A child never outlives the test, however the test ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, the child has been reparented and no signal
        // would ever come, so it leaves at once.
        if (getppid() != parent)
            _exit(127);
        struct sigaction defaults {};
        defaults.sa_handler = SIG_DFL;
        // Handlers and ignored signals are inherited across fork, and ignored ones also survive
        // exec, so each is set back to its default. The calls for SIGKILL and SIGSTOP simply fail.
        for (int signal = 1; signal < NSIG; ++signal)
            sigaction(signal, &defaults, nullptr);
        sigset_t none;
        sigemptyset(&none);
        // The signal mask also survives exec, so it is cleared.
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (passFd >= 0)
            fcntl(passFd, F_SETFD, 0);
        if (outputFd >= 0)
            dup2(outputFd, STDOUT_FILENO);
        // execve does not search PATH, so the first argument must be the program's path; if exec
        // fails, the child exits with 127.
        execve(argv.front(), argv.data(), envp.data());
        _exit(127);
    }
    // If fork fails, m_pid stays -1 and started() is false.
    if (pid > 0) {
        m_pid = pid;
        // Through the system call: the C library's header of this release
        // does not declare it for C++.
        m_pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    }
}

ChildProcess::~ChildProcess()
{
    // Blocks until the killed child is reaped, unless ended has already stored its status.
    if (m_pid > 0 && !m_status) {
        sendSignal(SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    if (m_pidFd >= 0)
        close(m_pidFd);
}

bool ChildProcess::sendSignal(int signal) const
{
    // Until it is reaped, the child's number cannot name another process.
    return m_pid > 0 && !m_status && kill(m_pid, signal) == 0;
}

bool ChildProcess::ended(std::chrono::milliseconds wait)
{
    if (m_status)
        return true;
    // With no descriptor to wait on, the child counts as ended, so waitUntil stops at once instead
    // of spinning to its deadline.
    if (m_pidFd < 0)
        return true;
    pollfd watch{m_pidFd, POLLIN, 0};
    // The descriptor becomes readable when the child exits; a zero wait only looks, and a timeout
    // or error reports the child as still running.
    if (poll(&watch, 1, static_cast<int>(wait.count())) <= 0)
        return false;
    int status = 0;
    if (waitpid(m_pid, &status, 0) == m_pid)
        m_status = status;
    return true;
}

bool ChildProcess::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        // The condition is checked before the deadline, so one that holds on the last round still
        // wins. Each failed round sleeps up to LookInterval inside poll.
        if (std::chrono::steady_clock::now() >= deadline || ended(LookInterval))
            return false;
    }
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout)
{
    // Gives nullopt at the deadline, and also when there is no process descriptor, because no
    // status is stored then.
    ended(timeout);
    return m_status;
}

std::optional<std::string> OutputOf(const std::vector<std::string>& arguments,
                                    const std::vector<std::string>& environment, std::chrono::milliseconds timeout)
{
    int ends[2];
    // Both ends are close-on-exec, so only the copy placed on standard output crosses into the
    // child.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    std::optional<int> status;
    {
        ChildProcess child(arguments, environment, -1, ends[1]);
        // The parent's write end is closed so that reading sees end of file once the child's copy
        // closes.
        close(ends[1]);
        // The answers read here are short: the pipe holds them whole.
        status = child.started() ? child.waitForExit(timeout) : std::nullopt;
    }
    // Leaving the block above has already killed and reaped a child still running at the deadline,
    // so the reads below always reach end of file.
    std::string output;
    char bytes[4096];
    for (ssize_t n; (n = read(ends[0], bytes, sizeof bytes)) > 0;)
        output.append(bytes, static_cast<std::size_t>(n));
    close(ends[0]);
    // A nonzero exit, a death by signal or a timeout gives nullopt even if output was written.
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        return std::nullopt;
    return output;
}

std::string ReadLine(int fd, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    for (;;) {
        // The time left is worked out again before each byte, so the whole line shares one
        // deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watch{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&watch, 1, static_cast<int>(left.count())) <= 0)
            return line;
        char c = 0;
        // Reading one byte at a time consumes nothing past the newline, which is not kept; end of
        // file or an error gives the part read so far.
        if (read(fd, &c, 1) != 1 || c == '\n')
            return line;
        line.push_back(c);
    }
}

std::vector<pid_t> ChildrenOfThisProcess()
{
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // Only the all-digit entries of /proc are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string stat;
        // A process that vanishes after being listed leaves stat empty, and the missing ')' below
        // skips it.
        std::getline(std::ifstream(entry.path() / "stat"), stat);
        // "pid (name) state ppid ...": the name may hold anything but
        // ends at the last parenthesis.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        // For "12 (a) b) S 34 ...", the last ')' is found, so the state is S and the parent is 34.
        std::istringstream fields(stat.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == getpid())
            children.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return children;
}

std::vector<std::string> SanitizerSettings()
{
    std::vector<std::string> settings;
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
        // Only the variables set in this process are passed on.
        if (const char* value = getenv(name))
            settings.push_back(std::string(name) + "=" + value);
    }
    return settings;
}

std::vector<std::string> ThreadNames(pid_t pid)
{
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    // The error code turns a missing process into an empty list instead of an exception.
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

bool CatchesSignal(pid_t pid, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // rfind at position 0 tests for the prefix.
        if (line.rfind("SigCgt:", 0) != 0)
            continue;
        // SigCgt is a hex mask with bit n-1 for signal n, so SIGTERM (15) is bit 14; stoull skips
        // the tab after the colon.
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signal - 1)) & 1u;
    }
    return false;
}

} // namespace dirdock::test
