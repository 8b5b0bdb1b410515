/*
 * Runs dirdock and other listing tools as separate child processes on one directory, and compares
 * their median wall time, CPU time and minor faults. RunProcess spawns each child with LC_ALL=C
 * forced into the inherited environment. It can capture stdout through a pipe, and it takes CPU
 * time and fault counts from wait4's usage for that child. CompareWholeProcesses makes or takes a
 * directory, warms caches with one untimed run per contender, then runs interleaved rounds with a
 * rotating first contender, stopping at the first failed run. Ratios are printed against fixed
 * goals, and dirdock's key=value output becomes per-key medians.
 */
#include "WholeProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "BenchFiles.h"
#include "ExternalTool.h"

// Gives access to the process environment, which is passed on to every child with LC_ALL replaced.
extern char** environ;

namespace dirdock::bench {

namespace {

// The pointers point into the strings' own buffers, so texts must stay alive and unchanged while
// the result is in use. The trailing null ends the array, as the spawn calls require.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> EnvironmentInC()
{
    // LC_ALL=C goes first and any inherited LC_ALL is dropped, so each child sees exactly one
    // setting.
    std::vector<std::string> environment{"LC_ALL=C"};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string_view(*entry).starts_with("LC_ALL=") == false)
            environment.emplace_back(*entry);
    }
    return environment;
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // End of file and a read error both end the loop, and both return whatever was read so
        // far.
        if (got <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

double Seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// Takes the first three fields of /proc/loadavg, the 1, 5 and 15 minute load averages.
std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Keeps only words containing '='. The value is whatever strtod reads after the sign, and 0 when
// that is not a number; a repeated key keeps its last value. Example: "files=1000
// list_ms_per_1k=0.42" gives files→1000 and list_ms_per_1k→0.42.
std::map<std::string, double> KeyValues(const std::string& line)
{
    std::map<std::string, double> values;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const std::size_t equals = word.find('=');
        if (equals != std::string::npos)
            values[word.substr(0, equals)] = std::strtod(word.c_str() + equals + 1, nullptr);
    }
    return values;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // Odd counts take the middle value, even counts the mean of the two middle ones. Example: 3,
    // 1, 4, 2 sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5. An empty input gives -1.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Contender {
    std::string label;
    std::vector<std::string> argv;
    // Set for dirdock's own runs, whose stdout is captured so PrintPhases can parse it. runs holds
    // only successful runs.
    bool ours = false;
    std::vector<ProcessRun> runs;
};

std::string ThisProgram()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

std::string PeerProgram()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench_peer").string();
}

std::vector<Contender> Contenders(const std::string& directory)
{
    // The order matters: CompareWholeProcesses takes these back by index 0 to 4 when it prints the
    // ratios.
    return {
        {"dirdock list+copy+sort", {ThisProgram(), "once", directory, "window"}, true, {}},
        {"ls -l", {"ls", "-l", directory}, false, {}},
        {"bare peer (filesystem+stat+sort)", {PeerProgram(), directory}, false, {}},
        {"dirdock ListDirectory alone", {ThisProgram(), "once", directory, "list"}, true, {}},
        {"find -maxdepth 1 -type f -printf", {"find", directory, "-maxdepth", "1", "-type", "f", "-printf", "%f\t%s\t%T@\n"}, false, {}},
    };
}

double MedianWall(const Contender& contender)
{
    std::vector<double> values;
    for (const ProcessRun& run : contender.runs)
        values.push_back(run.wallSeconds);
    return Median(values);
}

double MedianCpu(const Contender& contender)
{
    std::vector<double> values;
    for (const ProcessRun& run : contender.runs)
        values.push_back(run.cpuSeconds);
    return Median(values);
}

double MedianFaults(const Contender& contender)
{
    std::vector<double> values;
    for (const ProcessRun& run : contender.runs)
        values.push_back(static_cast<double>(run.minorFaults));
    return Median(values);
}

void PrintPhases(const Contender& contender)
{
    // A key missing from some runs takes the median of only the runs that printed it; keys print
    // in sorted order.
    std::map<std::string, std::vector<double>> byKey;
    for (const ProcessRun& run : contender.runs) {
        for (const auto& [key, value] : KeyValues(run.output))
            byKey[key].push_back(value);
    }
    std::printf("  %s, medians:", contender.label.c_str());
    for (const auto& [key, values] : byKey)
        std::printf(" %s=%.4g", key.c_str(), Median(values));
    std::printf("\n");
}

// Without a goal the ratio is shown for comparison only.
void PrintRatio(const char* what, double ours, double theirs, std::optional<double> goal)
{
    // The ratio is -1 when theirs is zero or negative; with a goal, that prints MISSED.
    const double ratio = theirs > 0 ? ours / theirs : -1;
    if (!goal) {
        std::printf("  %-52s %7.3f  (no goal at this size)\n", what, ratio);
        return;
    }
    std::printf("  %-52s %7.3f  goal <= %.2f  %s\n", what, ratio, *goal,
                ratio >= 0 && ratio <= *goal ? "met" : "MISSED");
}

// The listing alone is held to find only where the listing dominates a
// whole process; below that, both are mostly process start.
constexpr std::size_t FilesForTheListingGoal = 100000;

} // namespace

ProcessRun RunProcess(const std::vector<std::string>& argv, bool captureOutput)
{
    // On any failure before the child is reaped, the run comes back without timings and without ok
    // being set by this function.
    ProcessRun run;
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = EnvironmentInC();
    std::vector<char*> argPointers = Pointers(arguments);
    std::vector<char*> envPointers = Pointers(environment);
    int pipeEnds[2] = {-1, -1};
    // O_CLOEXEC keeps both pipe ends from staying open in the child after exec. Only the copy
    // duplicated onto stdout survives there, so the read end sees end of file once the child
    // exits.
    if (captureOutput && ::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (captureOutput)
        ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    else
        ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const double start = MonotonicSeconds();
    pid_t child = 0;
    // posix_spawnp searches PATH for argv[0], so "ls" and "find" need no full path. The clock
    // started before the spawn, so the wall time includes process creation.
    const int spawned = ::posix_spawnp(&child, argPointers[0], &actions, nullptr, argPointers.data(), envPointers.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (captureOutput) {
        ::close(pipeEnds[1]);
        if (spawned == 0)
            run.output = ReadAll(pipeEnds[0]);
        ::close(pipeEnds[0]);
    }
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    // wait4 reaps this one child and reports that child's own resource usage, including all of its
    // threads.
    if (::wait4(child, &status, 0, &usage) != child)
        return run;
    run.wallSeconds = MonotonicSeconds() - start;
    run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    run.minorFaults = usage.ru_minflt;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

int CompareWholeProcesses(std::size_t files, int rounds, const std::string& existingDirectory)
{
    // made owns a generated directory and removes it when the function returns. An existing
    // directory is used as given and left in place.
    std::unique_ptr<BenchDirectory> made;
    std::string directory = existingDirectory;
    if (directory.empty()) {
        std::printf("making %zu files under /tmp ...\n", files);
        std::fflush(stdout);
        made = std::make_unique<BenchDirectory>("/tmp", files, static_cast<unsigned>(files));
        directory = made->path();
    }
    std::vector<Contender> contenders = Contenders(directory);
    const std::string loadBefore = LoadAverage();
    // One run each first, so that every one meets the same warm caches.
    for (Contender& contender : contenders)
        RunProcess(contender.argv, contender.ours);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < contenders.size(); ++i) {
            // Rotation: round r starts at contender r mod 5. For example, round 2 runs 2, 3, 4, 0,
            // 1, so no contender always runs first.
            Contender& contender = contenders[(i + static_cast<std::size_t>(round)) % contenders.size()];
            ProcessRun run = RunProcess(contender.argv, contender.ours);
            if (!run.ok) {
                std::printf("FAULT: %s failed\n", contender.label.c_str());
                // Returning here still lets made remove a generated directory.
                return 1;
            }
            contender.runs.push_back(std::move(run));
        }
    }
    std::printf("%zu files, %d interleaved rounds, whole processes, LC_ALL=C; load average before %s, after %s\n",
                files, rounds, loadBefore.c_str(), LoadAverage().c_str());
    std::printf("  %-36s %12s %12s %14s\n", "", "wall ms", "cpu ms", "minor faults");
    for (const Contender& contender : contenders)
        std::printf("  %-36s %12.2f %12.2f %14.0f\n", contender.label.c_str(), MedianWall(contender) * 1e3,
                    MedianCpu(contender) * 1e3, MedianFaults(contender));
    const Contender& window = contenders[0];
    const Contender& ls = contenders[1];
    const Contender& peer = contenders[2];
    const Contender& list = contenders[3];
    const Contender& find = contenders[4];
    PrintRatio("list+copy+sort / ls -l, wall", MedianWall(window), MedianWall(ls), 0.5);
    PrintRatio("list+copy+sort / bare peer, cpu", MedianCpu(window), MedianCpu(peer), 1.2);
    // The listing goal applies only from 100,000 files up; below that, the ratio is printed
    // without a goal.
    PrintRatio("ListDirectory alone / find, wall", MedianWall(list), MedianWall(find),
               files >= FilesForTheListingGoal ? std::optional<double>(0.75) : std::nullopt);
    PrintPhases(window);
    PrintPhases(list);
    return 0;
}

} // namespace dirdock::bench
