#pragma once

#include <string>
#include <vector>

namespace dirdock::bench {

// One run of a program as a person starts it: spawned fresh, timed from
// spawn to exit, with the processor time it and its threads used.
struct ProcessRun {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long minorFaults = 0;
    std::string output; // standard output when captured, else empty
};

// Runs argv[0] (looked up on PATH) with LC_ALL=C, its output thrown away
// unless captured.
ProcessRun RunProcess(const std::vector<std::string>& argv, bool captureOutput);

// The whole-process comparison: interleaved runs of dirdock's listing, the
// tools and the bare peer on one directory of files, printed as medians.
int CompareWholeProcesses(std::size_t files, int rounds, const std::string& existingDirectory);

} // namespace dirdock::bench
