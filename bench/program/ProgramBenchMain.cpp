// Timings and memory of the whole program on the offscreen platform,
// driven as a person would, against ls on the same directories.

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ProgramScenarios.h"
#include "bench/data/BenchFiles.h"
#include "bench/data/ExternalTool.h"
#include "bench/runtime/ResultTable.h"
#include "bench/runtime/Samples.h"
#include "tests/gui/program/ProgramDriver.h"

namespace {

using namespace dirdock::bench;

// Dialog-to-list runs per directory.
constexpr int ListingRuns = 5;
// Counted ls runs. One extra warm-up run comes before them.
constexpr int ToolRuns = 5;
// Windows opened together for the memory measurement.
constexpr int MemoryWindows = 10;

// The best of several runs of ls -l, in ms; the first one warms the caches.
double BestLs(const BenchDirectory& directory)
{
    // -1 means no counted run has succeeded yet. If every run fails, the function returns -1000.
    double best = -1;
    // With ToolRuns at 5, this loop runs ls six times: run 0 only warms the caches, and runs 1 to
    // 5 compete for the best time.
    for (int i = 0; i <= ToolRuns; ++i) {
        // The path is single-quoted for the shell, and the output is discarded so that only the
        // listing is timed.
        const double seconds = TimeShellCommand("ls -l '" + directory.path() + "' >/dev/null");
        // Negative times from TimeShellCommand are treated as failed runs and skipped.
        if (seconds >= 0 && i > 0)
            best = best < 0 ? seconds : std::min(best, seconds);
    }
    return best * 1000;
}

void AddListingRows(std::vector<ResultRow>& rows, const BenchDirectory& directory,
                    const std::vector<double>& times, double ls)
{
    const Summary summary = Summarise(times);
    const std::string files = std::to_string(directory.names().size());
    // Both the median and the worst time are set beside the same best ls time.
    rows.push_back({"accept dialog -> " + files + " rows drawn, median of " + std::to_string(summary.count),
                    summary.median, "ms", "ls -l DIR >/dev/null, best of " + std::to_string(ToolRuns), ls, false});
    rows.push_back({"accept dialog -> " + files + " rows drawn, worst", summary.max, "ms",
                    "ls -l DIR >/dev/null, best of " + std::to_string(ToolRuns), ls, false});
}

// How long each directory's list is paged through before Escape is pressed.
constexpr std::chrono::seconds DialogScrolling{6};

// bench_program dialog-stall COUNT|DIR...: only the open-file dialog's
// stalls, on a directory made of COUNT files, or on an existing DIR.
int DialogStallOnly(int argc, char** argv)
{
    std::vector<std::unique_ptr<BenchDirectory>> made;
    std::vector<std::pair<std::string, int>> directories;
    // Arguments start after the subcommand. One starting with '/' is an existing directory, and
    // its expected row count is the number of its direct entries.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with('/')) {
            const auto entries = std::distance(std::filesystem::directory_iterator(arg), {});
            directories.emplace_back(arg, static_cast<int>(entries));
            continue;
        }
        std::printf("making %s files under /tmp ...\n", argv[i]);
        std::fflush(stdout);
        // The made directories are kept in `made` until the end of the function, so they exist for
        // the whole driver run.
        made.push_back(std::make_unique<BenchDirectory>("/tmp", std::stoul(arg), 30 + i));
        directories.emplace_back(made.back()->path(), static_cast<int>(made.back()->names().size()));
    }
    std::vector<ResultRow> rows;
    // Every measurement runs inside the driver's program. Rows are collected there and printed
    // once it exits.
    const int exitCode = dirdock::test::ProgramDriver::run([&](dirdock::test::ProgramDriver& driver) {
        for (const auto& [path, count] : directories) {
            const std::vector<ResultRow> more = MeasureDialogStall(driver, path, count, DialogScrolling);
            rows.insert(rows.end(), more.begin(), more.end());
        }
    });
    PrintTable("Whole program: open-file dialog on a large directory, paged through for " +
                   std::to_string(DialogScrolling.count()) + " s, then cancelled",
               rows);
    std::printf("\nprogram exit code %d\n", exitCode);
    return exitCode;
}

// bench_program peak FILES: only the peak memory of one listing of FILES
// files, in a process of its own so that the peak is that listing's.
int MeasurePeakOnly(std::size_t files)
{
    std::printf("making %zu files under /tmp ...\n", files);
    std::fflush(stdout);
    const BenchDirectory directory("/tmp", files, 23);
    std::vector<ResultRow> peak;
    const int exitCode = dirdock::test::ProgramDriver::run(
        [&](dirdock::test::ProgramDriver& driver) { peak = MeasureListingPeak(driver, directory); });
    PrintTable("Whole program: peak memory of one listing", peak);
    std::printf("\nprogram exit code %d\n", exitCode);
    return exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set only when none is already configured, so a platform set by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::string(argv[1]) == "dialog-stall")
        return DialogStallOnly(argc, argv);
    // A count that is zero, negative or not a number gives 0 from atol and falls through to the
    // usage message.
    if (argc == 3 && std::string_view(argv[1]) == "peak" && std::atol(argv[2]) > 0)
        return MeasurePeakOnly(static_cast<std::size_t>(std::atol(argv[2])));
    // Any other argument list is a usage error with exit code 2.
    if (argc != 1) {
        std::fprintf(stderr, "usage: bench_program [peak FILES | dialog-stall COUNT|DIR...]\n");
        return 2;
    }
    std::printf("making 10000 and 100000 files under /tmp ...\n");
    std::fflush(stdout);
    const BenchDirectory small("/tmp", 10000, 21);
    const BenchDirectory large("/tmp", 100000, 22);
    // ls is timed before the program starts, so the two do not compete for the machine.
    const double lsSmall = BestLs(small);
    const double lsLarge = BestLs(large);

    std::vector<ResultRow> memory;
    std::vector<double> smallTimes, largeTimes;
    const int exitCode = dirdock::test::ProgramDriver::run([&](dirdock::test::ProgramDriver& driver) {
        // Memory first, while the process's peak is still its own.
        memory = MeasureWindowMemory(driver, small, MemoryWindows);
        smallTimes = TimeDialogToList(driver, small, ListingRuns);
        largeTimes = TimeDialogToList(driver, large, ListingRuns);
    });

    std::vector<ResultRow> listing;
    // Rows are built after the driver has exited, from the times it collected.
    AddListingRows(listing, small, smallTimes, lsSmall);
    AddListingRows(listing, large, largeTimes, lsLarge);
    PrintTable("Whole program (offscreen): open-file dialog to list drawn", listing);
    PrintTable("Whole program: memory of " + std::to_string(MemoryWindows) + " listing windows", memory);
    std::printf("\nprogram exit code %d\n", exitCode);
    return exitCode;
}
