#include "ListingParts.h"

#include <chrono>
#include <cstdio>
#include <string_view>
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
    auto start = Clock::now();
    DirectoryReader reader(directory);
    if (!reader.isOpen())
        return -1;
    const EntryNames raw = reader.readAll();
    const double readMs = MillisecondsSince(start);

    start = Clock::now();
    const bool idle = ACoreIsIdle();
    const double idleCheckMs = MillisecondsSince(start);

    start = Clock::now();
    std::size_t plainFiles = 0;
    for (std::size_t i = 0; i < raw.size(); ++i)
        plainFiles += reader.plainFileStatus(raw.name(i)).has_value() ? 1 : 0;
    const double statusMs = MillisecondsSince(start);

    start = Clock::now();
    std::vector<std::string_view> names;
    names.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        names.push_back(raw.nameView(i));
    const std::vector<std::string> shortNames = MakeShortNames(names);
    const double shortNamesMs = MillisecondsSince(start);

    std::printf("entries=%zu plain_files=%zu read_ms=%.3f idle_check_ms=%.3f core_idle=%d status_ms=%.3f "
                "short_names_ms=%.3f\n",
                raw.size(), plainFiles, readMs, idleCheckMs, idle ? 1 : 0, statusMs, shortNamesMs);
    return static_cast<int>(shortNames.size());
}

} // namespace dirdock::bench
