/*
 * Runs one listing, optionally followed by copy, sort and snapshot, and reports each phase's wall
 * time, process CPU time and minor page faults per thousand files. Measure samples faults, CPU
 * time and the clock before and after running a callable. StatusKiB reads resident figures from
 * /proc/self/status. The fault and resident baselines are taken before WindowQueues is built, so
 * its construction counts toward the totals but not toward any phase.
 */
#include "OneListing.h"

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "ExternalTool.h"
#include "WindowQueues.h"
#include "runtime/data/DirectoryListing.h"
#include "runtime/data/PageMemory.h"

namespace dirdock::bench {

namespace {

// Returns the number after the matching key: for example, "VmRSS:  5120 kB" gives 5120, and the
// unit is left unread. Returns -1 when no line matches or the file cannot be read.
long StatusKiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string name;
        long value = -1;
        fields >> name >> value;
        if (name == key)
            return value;
    }
    return -1;
}

rusage Usage()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage;
}

long MinorFaults()
{
    return Usage().ru_minflt;
}

// Processor time of every thread of the process, user and system.
double CpuSeconds()
{
    const rusage usage = Usage();
    // Seconds and microseconds are summed separately and then joined. Example: 1 s 600000 µs user
    // plus 0 s 500000 µs system gives 1 + 1.1 = 2.1 s.
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// One phase's wall time, processor time and page faults.
struct Phase {
    const char* name;
    double seconds = 0;
    double cpuSeconds = 0;
    long faults = 0;
};

template <typename Work>
Phase Measure(const char* name, Work&& work)
{
    const long faultsBefore = MinorFaults();
    const double cpuBefore = CpuSeconds();
    const double start = MonotonicSeconds();
    work();
    // Braced initializers are evaluated left to right, so the clock is read first after the work,
    // and the rusage calls fall outside the wall time.
    return {name, MonotonicSeconds() - start, CpuSeconds() - cpuBefore, MinorFaults() - faultsBefore};
}

} // namespace

int RunOneListing(const std::string& directory, ListingMode mode, ListingHelp help)
{
    // As the program's runtime does when it starts.
    pages::ReturnLargeBlocksWhenFreed();
    const long residentBefore = StatusKiB("VmRSS:");
    const long faultsBefore = MinorFaults();
    WindowQueues q;
    // What a redisplay hands the GUI thread.
    RecordStore shown;
    std::vector<Phase> phases;
    phases.push_back(Measure("list", [&] { ListDirectoryInto(q.entries, directory + "/*.*", 0, help); }));
    if (mode == ListingMode::Window) {
        phases.push_back(Measure("copy", [&] { CopyToList(q); }));
        phases.push_back(Measure("sort", [&] { q.list.sort(1); }));
        phases.push_back(Measure("show", [&] { shown = q.list.snapshot(); }));
    }
    const long faults = MinorFaults() - faultsBefore;
    // VmHWM is the resident peak over the whole life of the process, so the resident size from
    // before the listing is subtracted from it.
    const long peakKiB = StatusKiB("VmHWM:");
    const int files = q.entries.count();
    // With no files the divisor is 1, so the per-thousand figures become plain totals instead of a
    // division by zero.
    const double thousands = files > 0 ? files / 1000.0 : 1;
    std::printf("files=%d", files);
    double total = 0, totalCpu = 0;
    for (const Phase& phase : phases) {
        std::printf(" %s_ms_per_1k=%.4f %s_cpu_ms_per_1k=%.4f %s_faults=%ld", phase.name,
                    phase.seconds * 1e3 / thousands, phase.name, phase.cpuSeconds * 1e3 / thousands, phase.name,
                    phase.faults);
        total += phase.seconds;
        totalCpu += phase.cpuSeconds;
    }
    // Example for the per-file peak: 30,000 KiB above the earlier resident size over 100,000 files
    // gives 30000 × 1024 / 100000 = 307.2 bytes.
    std::printf(" total_ms=%.3f total_cpu_ms=%.3f faults=%ld peak_bytes_per_file=%.1f\n", total * 1e3,
                totalCpu * 1e3, faults,
                files > 0 ? static_cast<double>(peakKiB - residentBefore) * 1024 / files : 0.0);
    return files;
}

} // namespace dirdock::bench
