/*
 * Times the steps of one directory listing one after another on the calling thread, each between
 * its own clock reads. The read step keeps every EntryNames batch, so later steps walk the same
 * entries without reading the directory again. The status step asks the still-open reader about
 * each kept name. The short-name step gathers views into those batches.
 */
#include "ListingParts.h"

#include <chrono>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/data/DirectoryReader.h"
#include "runtime/data/IdleCores.h"
#include "runtime/data/ShortName.h"

namespace dirdock::bench {

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int TimeListingParts(const std::string& directory)
{
    // This span covers opening the reader as well as reading every batch.
    auto start = Clock::now();
    DirectoryReader reader(directory);
    if (!reader.isOpen())
        return -1;
    // Batches kept as the listing keeps them, so the read is timed alone.
    std::vector<EntryNames> batches;
    for (EntryNames batch; reader.readNext(batch);)
        batches.push_back(std::move(batch));
    const double readMs = MillisecondsSince(start);

    start = Clock::now();
    const bool idle = ACoreIsIdle();
    const double idleCheckMs = MillisecondsSince(start);

    start = Clock::now();
    std::size_t plainFiles = 0;
    for (const EntryNames& batch : batches) {
        for (std::size_t i = 0; i < batch.size(); ++i)
            plainFiles += reader.plainFileStatus(batch.name(i)).has_value() ? 1 : 0;
    }
    const double statusMs = MillisecondsSince(start);

    start = Clock::now();
    // The views point into the kept batches, which stay alive to the end of the function and so
    // outlive MakeShortNames.
    std::vector<std::string_view> names;
    for (const EntryNames& batch : batches) {
        for (std::size_t i = 0; i < batch.size(); ++i)
            names.push_back(batch.nameView(i));
    }
    const std::vector<std::string> shortNames = MakeShortNames(names);
    const double shortNamesMs = MillisecondsSince(start);

    std::printf("entries=%zu plain_files=%zu read_ms=%.3f idle_check_ms=%.3f core_idle=%d status_ms=%.3f "
                "short_names_ms=%.3f\n",
                names.size(), plainFiles, readMs, idleCheckMs, idle ? 1 : 0, statusMs, shortNamesMs);
    return static_cast<int>(shortNames.size());
}

} // namespace dirdock::bench
