// Times the data layer against the tools a user would compare it with, on
// directories it makes itself.
//
//   bench_data                        warm calls in this process, best of five, 10,000 and 100,000 files
//   bench_data compare FILES [ROUNDS] [DIR]
//                                     whole processes side by side: dirdock's listing in a fresh process,
//                                     ls -l, find and the bare peer, interleaved, medians (10,000 to
//                                     1,000,000 files; DIR: list an existing directory instead)
//   bench_data make FILES PARENT      makes a directory of FILES files under PARENT and prints its path
//   bench_data once DIR list|window [alone|helped]
//                                     one listing as the first thing a fresh process does; the helper
//                                     thread is left to the machine unless pinned
//   bench_data parts DIR              the parts of one listing, each timed alone on one thread
//   bench_data busy-start DIR MS      one listing while every core is kept busy for its first MS ms

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "BusyStart.h"
#include "CollatedSort.h"
#include "ExternalTool.h"
#include "ListingParts.h"
#include "OneListing.h"
#include "WholeProcess.h"
#include "WindowQueues.h"
#include "lister/ListRecord.h"
#include "runtime/data/DirectoryEntryRecord.h"
#include "runtime/data/DirectoryListing.h"
#include "runtime/data/Queue.h"

namespace dirdock::bench {
namespace {

constexpr int Runs = 5;

double BestOf(const std::function<double()>& once)
{
    double best = -1;
    for (int i = 0; i < Runs; ++i) {
        const double seconds = once();
        if (seconds >= 0 && (best < 0 || seconds < best))
            best = seconds;
    }
    return best;
}

double BestOfCommand(const std::string& command)
{
    return BestOf([&] { return TimeShellCommand(command); });
}

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

// Lists, copies into the list queue and sorts by name, as the directory
// window does.
void ListAsTheWindowDoes(WindowQueues& q, const std::string& directory)
{
    q.entries.clear();
    q.list.clear();
    ListDirectoryInto(q.entries, directory + "/*.*", 0);
    CopyToList(q);
    q.list.sort(1);
}

double TimeListing(const std::string& directory, std::int32_t expected)
{
    return BestOf([&] {
        DirectoryEntryRecord buffer{};
        Queue queue(&buffer, DirectoryEntryDescription, sizeof buffer);
        const double start = MonotonicSeconds();
        ListDirectoryInto(queue, directory + "/*.*", 0);
        const double seconds = MonotonicSeconds() - start;
        return queue.count() == expected ? seconds : -1;
    });
}

double TimeWholePath(const std::string& directory, std::int32_t expected)
{
    return BestOf([&] {
        WindowQueues q;
        const double start = MonotonicSeconds();
        ListAsTheWindowDoes(q, directory);
        const double seconds = MonotonicSeconds() - start;
        return q.list.count() == expected ? seconds : -1;
    });
}

// Sorts a fresh copy of the unsorted list each run; copying is not timed.
double TimeSort(const Queue& unsorted, std::int32_t key)
{
    return BestOf([&] {
        Queue copy = unsorted;
        const double start = MonotonicSeconds();
        copy.sort(key);
        benchmark::DoNotOptimize(copy.records().data());
        return MonotonicSeconds() - start;
    });
}

struct Row {
    std::string what;
    std::size_t files;
    double ours;
    std::string tool;
    double theirs;
    double goal; // highest ratio that meets the goal
};

void PrintRow(const Row& row)
{
    const double ratio = row.theirs > 0 ? row.ours / row.theirs : -1;
    std::printf("%-26s %8zu %11.2f  %-40s %11.2f %7.3f  <= %-5.2f %s\n", row.what.c_str(), row.files,
                row.ours * 1e3, row.tool.c_str(), row.theirs * 1e3, ratio, row.goal,
                ratio >= 0 && ratio <= row.goal ? "met" : "MISSED");
}

void MeasureSize(std::size_t files, unsigned seed)
{
    const BenchDirectory fixture("/tmp", files, seed);
    const std::string dir = fixture.path();
    const auto expected = static_cast<std::int32_t>(files);
    const std::string sortCommand = "LC_ALL=C sort -f -V " + Quoted(fixture.nameFile()) + " >/dev/null";

    PrintRow({"ListDirectoryInto", files, TimeListing(dir, expected), "find -maxdepth 1 -type f -printf",
              BestOfCommand("LC_ALL=C find " + Quoted(dir) + " -maxdepth 1 -type f -printf '%f %s %T@\\n' >/dev/null"),
              1.0});
    PrintRow({"list, copy, sort by name", files, TimeWholePath(dir, expected), "ls -l",
              BestOfCommand("LC_ALL=C ls -l " + Quoted(dir) + " >/dev/null"), 1.0});

    WindowQueues q;
    ListAsTheWindowDoes(q, dir);
    const double bytesPerFile = static_cast<double>(q.entries.heldBytes() + q.list.heldBytes()) / static_cast<double>(files);
    // An unsorted list: the directory's own order.
    Queue unsorted(&q.listBuffer, ListRecordDescription, sizeof(ListRecord));
    for (std::int32_t i = 1; i <= q.entries.count(); ++i) {
        q.list.get(i);
        unsorted.add();
    }
    const double theirSort = BestOfCommand(sortCommand);
    PrintRow({"sort by name", files, TimeSort(unsorted, 1), "sort -f -V", theirSort, 0.5});
    PrintRow({"sort by size", files, TimeSort(unsorted, 5), "sort -f -V", theirSort, 0.2});
    PrintRow({"sort by date", files, TimeSort(unsorted, 3), "sort -f -V", theirSort, 0.2});
    PrintRow({"sort by time", files, TimeSort(unsorted, 4), "sort -f -V", theirSort, 0.2});
    std::printf("%-26s %8zu %11.1f  %-40s %11s %7s  <= %-5s %s\n", "bytes held per file", files, bytesPerFile,
                "(both queues after the listing)", "-", "-", "600", bytesPerFile <= 600 ? "met" : "MISSED");
}

} // namespace
} // namespace dirdock::bench

namespace dirdock::bench {
namespace {

int WarmTables(const std::string& self)
{
    std::printf("Best of %d runs; times in milliseconds; ratio = ours / theirs; external tools run with LC_ALL=C.\n",
                Runs);
    std::printf("%-26s %8s %11s  %-40s %11s %7s  %-8s %s\n", "measure", "files", "dirdock", "compared with",
                "theirs", "ratio", "goal", "");
    MeasureSize(10'000, 1);
    MeasureSize(100'000, 2);
    MeasureCollatedSort(self.c_str());
    return 0;
}

int Usage()
{
    std::fprintf(stderr, "usage: bench_data [compare FILES [ROUNDS] [DIR] | make FILES PARENT |\n"
                         "                  once DIR list|window [alone|helped] | parts DIR |\n"
                         "                  busy-start DIR MS | --collated-sort]\n");
    return 2;
}

std::size_t FileCount(const char* text)
{
    const long long files = std::atoll(text);
    return files >= 1 && files <= 10'000'000 ? static_cast<std::size_t>(files) : 0;
}

int MakeAndKeep(std::size_t files, const std::string& parent)
{
    BenchDirectory made(parent, files, static_cast<unsigned>(files));
    made.keep();
    // The files lie one level down, beside the list of their names: remove
    // the parent when done.
    std::printf("%s\n", made.path().c_str());
    return 0;
}

} // namespace
} // namespace dirdock::bench

int main(int argc, char** argv)
{
    using namespace dirdock::bench;
    using dirdock::ListingHelp;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    if (args.empty())
        return WarmTables(self);
    if (args.size() == 3 && args[0] == "--sort-once")
        return SortOnceInThisProcess(argv[2], argv[3]);
    if (args.size() == 1 && args[0] == "--collated-sort") {
        MeasureCollatedSort(self.c_str());
        return 0;
    }
    if (args[0] == "once" && (args.size() == 3 || args.size() == 4) && (args[2] == "list" || args[2] == "window")) {
        const ListingMode mode = args[2] == "list" ? ListingMode::List : ListingMode::Window;
        ListingHelp help = ListingHelp::WhenACoreIsIdle;
        if (args.size() == 4 && args[3] == "alone")
            help = ListingHelp::Never;
        else if (args.size() == 4 && args[3] == "helped")
            help = ListingHelp::Always;
        else if (args.size() == 4)
            return Usage();
        return RunOneListing(args[1], mode, help) >= 0 ? 0 : 1;
    }
    if (args[0] == "busy-start" && args.size() == 3 && std::atoi(args[2].c_str()) >= 0)
        return ListWhileBusyAtFirst(args[1], std::chrono::milliseconds(std::atoi(args[2].c_str()))) >= 0 ? 0 : 1;
    if (args[0] == "parts" && args.size() == 2)
        return TimeListingParts(args[1]) >= 0 ? 0 : 1;
    if (args[0] == "compare" && args.size() >= 2 && args.size() <= 4 && FileCount(args[1].c_str()) > 0) {
        const int rounds = args.size() >= 3 ? std::max(1, std::atoi(args[2].c_str())) : 7;
        return CompareWholeProcesses(FileCount(args[1].c_str()), rounds, args.size() == 4 ? args[3] : "");
    }
    if (args[0] == "make" && args.size() == 3 && FileCount(args[1].c_str()) > 0)
        return MakeAndKeep(FileCount(args[1].c_str()), args[2]);
    return Usage();
}
