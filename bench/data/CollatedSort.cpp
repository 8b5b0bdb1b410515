/*
 * Compares a name sort through TextCollation with the external sort tool using -f -V, on generated
 * names written to a temporary file. For each size, BestOf times three contenders through a
 * function pointer and a context struct. The first is the external sort run in a shell. The second
 * re-runs this program with --sort-once in a fresh process that prints its own seconds. The third
 * is a warm sort of a copied, prebuilt queue with a collation opened beforehand. The warm times at
 * 100,000 and 1,000,000 names are then checked against n log n growth.
 */
#include "CollatedSort.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "ExternalTool.h"
#include "lister/ListRecord.h"
#include "runtime/data/DirectoryEntryRecord.h"
#include "runtime/data/FixedText.h"
#include "runtime/data/Queue.h"
#include "runtime/data/TextCollation.h"

namespace dirdock::bench {
namespace {

// The warm collation is opened with this locale, and the same locale is passed to the fresh
// process.
constexpr const char* Locale = "en_US";
constexpr int NameKey = 1;

// A list queue filled with one record per name, in the given order.
struct NameQueue {
    // buffer must be declared before queue, since members are initialized in declaration order and
    // queue takes buffer's address.
    ListRecord buffer{};
    Queue queue{&buffer, ListRecordDescription, sizeof(ListRecord)};

    explicit NameQueue(const std::vector<std::string>& names)
    {
        queue.reserve(names.size());
        for (const std::string& name : names) {
            // The buffer is cleared for every name so no field of the previous record carries
            // over; only FqName is then set.
            ClearRecordBytes(&buffer, ListRecordDescription);
            AssignFixed(buffer.FqName, name);
            queue.add();
        }
    }
};

// Each line becomes one name without its newline. A file that cannot be read gives an empty
// vector.
std::vector<std::string> ReadNames(const char* nameFile)
{
    std::vector<std::string> names;
    std::ifstream in(nameFile);
    for (std::string line; std::getline(in, line);)
        names.push_back(line);
    return names;
}

double BestOf(int runs, double (*once)(void*), void* context)
{
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        const double seconds = once(context);
        // A negative result marks a failed run and is skipped. -1 comes back only when every run
        // fails. Example: runs of 0.4, -1 and 0.3 give 0.3.
        if (seconds >= 0 && (best < 0 || seconds < best))
            best = seconds;
    }
    return best;
}

struct FreshRun {
    std::string command;
};

// One fresh process's first sort, as it reports it.
double FreshSort(void* context)
{
    const auto* run = static_cast<const FreshRun*>(context);
    // pclose as the deleter waits for the child and closes the stream on every return path.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(run->command.c_str(), "r"), ::pclose);
    double seconds = -1;
    // Returns -1 when the pipe could not be opened or the first output token is not a number.
    if (!pipe || std::fscanf(pipe.get(), "%lf", &seconds) != 1)
        return -1;
    return seconds;
}

struct WarmRun {
    const Queue* unsorted;
    const TextCollation* collation;
};

// A sort in a process that has sorted before, the collation long open.
double WarmSort(void* context)
{
    const auto* run = static_cast<const WarmRun*>(context);
    // The copy is made before the clock starts, so copying is not timed and every run sorts the
    // same unsorted order.
    Queue copy = *run->unsorted;
    const double start = MonotonicSeconds();
    copy.sort(NameKey, *run->collation);
    return MonotonicSeconds() - start;
}

struct ShellRun {
    std::string command;
};

double Shell(void* context)
{
    return TimeShellCommand(static_cast<const ShellRun*>(context)->command);
}

void PrintRow(const char* what, std::size_t names, double ours, double theirs)
{
    // The ratio is -1 when either time failed or theirs is zero, and -1 prints MISSED. Example: 12
    // ms against 50 ms gives 0.24, which is met.
    const double ratio = theirs > 0 && ours >= 0 ? ours / theirs : -1;
    std::printf("%-40s %9zu %10.1f %12.1f %7.3f  <= 0.30 %s\n", what, names, ours * 1e3, theirs * 1e3, ratio,
                ratio >= 0 && ratio <= 0.3 ? "met" : "MISSED");
}

struct Measured {
    std::size_t names;
    double warm;
};

// Every tenth name with an accented letter: then no name of the sort takes
// a plain key, and every key comes from the collation library.
std::vector<std::string> WithAccents(std::vector<std::string> names)
{
    // Changes names 0, 10, 20 and so on. Only the first a, e or o in each of them becomes ä, é or
    // ö to match, and a name without one stays plain.
    for (std::size_t i = 0; i < names.size(); i += 10) {
        const std::size_t at = names[i].find_first_of("aeo");
        if (at != std::string::npos)
            names[i].replace(at, 1, names[i][at] == 'a' ? "\u00E4" : (names[i][at] == 'e' ? "\u00E9" : "\u00F6"));
    }
    return names;
}

Measured MeasureAt(const char* self, std::size_t count, int runs, bool accented)
{
    // The seed is the count, so each size draws the same names in every invocation.
    std::vector<std::string> names = MakeNames(count, static_cast<unsigned>(count));
    if (accented)
        names = WithAccents(std::move(names));
    std::string directory = "/tmp/dirdock-sort-XXXXXX";
    // On failure the warm time is -1, which makes the growth check print MISSED.
    if (!::mkdtemp(directory.data()))
        return {count, -1};
    const std::string nameFile = directory + "/names.txt";
    {
        std::ofstream out(nameFile);
        for (const std::string& name : names)
            out << name << '\n';
    }
    // LC_ALL=C makes the tool compare bytes, and the name file is single-quoted for the shell.
    ShellRun theirs{"LC_ALL=C sort -f -V '" + nameFile + "' >/dev/null"};
    // self is this program's path; main answers --sort-once by calling SortOnceInThisProcess with
    // the file and locale.
    FreshRun fresh{std::string("'") + self + "' --sort-once '" + nameFile + "' " + Locale};
    NameQueue unsorted(names);
    // Opened once, before any warm run, so the warm times never include opening the collation.
    const TextCollation collation(Locale);
    WarmRun warm{&unsorted.queue, &collation};
    const double theirTime = BestOf(runs, Shell, &theirs);
    const double freshTime = BestOf(runs, FreshSort, &fresh);
    const double warmTime = BestOf(runs, WarmSort, &warm);
    PrintRow(accented ? "accented names, first in a fresh process" : "sort by name, first in a fresh process", count,
             freshTime, theirTime);
    PrintRow(accented ? "accented names, warm" : "sort by name, warm", count, warmTime, theirTime);
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
    return {count, warmTime};
}

} // namespace

// The clock starts before the collation is opened, so the printed time includes opening it.
// Reading the file and filling the queue are not timed. Returns 1 when the file gave no names.
int SortOnceInThisProcess(const char* nameFile, const char* locale)
{
    NameQueue names(ReadNames(nameFile));
    const double start = MonotonicSeconds();
    const TextCollation collation(locale);
    names.queue.sort(NameKey, collation);
    const double seconds = MonotonicSeconds() - start;
    std::printf("%.6f\n", seconds);
    return names.queue.count() > 0 ? 0 : 1;
}

void MeasureCollatedSort(const char* self)
{
    std::printf("\nQueueSort by name in the %s collation; best of runs; times in milliseconds; "
                "sort -f -V runs with LC_ALL=C.\n",
                Locale);
    std::printf("%-40s %9s %10s %12s %7s  %s\n", "measure", "names", "dirdock", "sort -f -V", "ratio", "goal");
    const Measured small = MeasureAt(self, 100'000, 5, false);
    const Measured large = MeasureAt(self, 1'000'000, 3, false);
    // The accented run is only printed; its result plays no part in the growth check.
    MeasureAt(self, 100'000, 5, true);
    const auto nLogN = [](double n) { return n * std::log2(n); };
    // predicted = (1e6·log2 1e6) / (1e5·log2 1e5) = 10 × 19.93 / 16.61 ≈ 12.0. The goal allows 25%
    // above that, about 15.0.
    const double predicted = nLogN(static_cast<double>(large.names)) / nLogN(static_cast<double>(small.names));
    // The growth is -1 when the small warm sort failed, which prints MISSED.
    const double grown = small.warm > 0 ? large.warm / small.warm : -1;
    std::printf("%-40s %9s %10.2f %12s %7s  <= %.2f %s\n", "growth 100,000 -> 1,000,000, warm", "", grown,
                "n log n:", "", predicted * 1.25, grown > 0 && grown <= predicted * 1.25 ? "met" : "MISSED");
}

} // namespace dirdock::bench
