#include "ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace dirdock::test {

namespace {

// How often a condition on the child is looked at.
constexpr std::chrono::milliseconds LookInterval{5};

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
                           int passFd)
{
    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environmentTexts = environment;
    std::vector<char*> argv = Pointers(argumentTexts);
    std::vector<char*> envp = Pointers(environmentTexts);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigfillset(&defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Duplicating a descriptor onto itself keeps it open across exec.
    if (passFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, passFd, passFd);

    pid_t pid = -1;
    if (posix_spawn(&pid, argv.front(), &actions, &attributes, argv.data(), envp.data()) == 0) {
        m_pid = pid;
        // Through the system call: the C library's header of this release
        // does not declare it for C++.
        m_pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
}

ChildProcess::~ChildProcess()
{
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
    if (m_pidFd < 0)
        return true;
    pollfd watch{m_pidFd, POLLIN, 0};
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
        if (std::chrono::steady_clock::now() >= deadline || ended(LookInterval))
            return false;
    }
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout)
{
    ended(timeout);
    return m_status;
}

std::vector<std::string> ThreadNames(pid_t pid)
{
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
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
        if (line.rfind("SigCgt:", 0) != 0)
            continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signal - 1)) & 1u;
    }
    return false;
}

} // namespace dirdock::test
