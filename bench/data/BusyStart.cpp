/*
 * Times one in-process directory listing while spinner threads, one per reported hardware thread,
 * hold the cores until a stopper thread clears their shared flag after busyFor. Only the listing
 * call is inside the timed span. All threads are joined before the function prints, so it returns
 * no sooner than busyFor.
 */
#include "BusyStart.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "runtime/data/DirectoryEntryRecord.h"
#include "runtime/data/DirectoryListing.h"
#include "runtime/data/Queue.h"
#include "runtime/data/RecordDescription.h"

namespace dirdock::bench {

int ListWhileBusyAtFirst(const std::string& directory, std::chrono::milliseconds busyFor)
{
    std::atomic<bool> spin{true};
    std::vector<std::thread> spinners;
    // hardware_concurrency may report 0, so at least one spinner runs.
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
        spinners.emplace_back([&spin] {
            // Relaxed order is enough, because the flag publishes no other data and the spinners
            // only need to see it turn false.
            while (spin.load(std::memory_order_relaxed)) {
            }
        });
    std::thread stopper([&spin, busyFor] {
        std::this_thread::sleep_for(busyFor);
        spin = false;
    });
    DirectoryEntryRecord buffer{};
    Queue queue(&buffer, DirectoryEntryDescription, sizeof buffer);
    const auto start = std::chrono::steady_clock::now();
    ListDirectoryInto(queue, directory + "/*.*", 0);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // The joins come after the listing's time is taken, so any wait for busyFor to run out stays
    // out of list_ms.
    stopper.join();
    for (std::thread& spinner : spinners)
        spinner.join();
    std::printf("files=%d busy_first_ms=%lld list_ms=%.1f\n", queue.count(), static_cast<long long>(busyFor.count()),
                took.count());
    return queue.count();
}

} // namespace dirdock::bench
