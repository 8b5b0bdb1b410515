// The GUI thread's longest stall while a window lists a large directory the
// way the directory window does it, on its procedure's thread.

#include <QAbstractScrollArea>
#include <QEventLoop>
#include <QWidget>

#include <memory>

#include "BenchProcedure.h"
#include "PaintCounter.h"
#include "Samples.h"
#include "Scenarios.h"
#include "MachineJitter.h"
#include "StallMeter.h"
#include "lister/ListRecord.h"
#include "runtime/data/RecordDescription.h"

namespace dirdock::bench {

namespace {

// The worst-run row and the median row both use this goal, and main turns any goal row above its
// reference into a nonzero exit status.
constexpr double StallGoalMs = 50;

// One listing's figures: stallMs spans from the meter's start until the list was painted, while
// listingMs is only the procedure thread's own work.
struct StallRun {
    double stallMs = 0;
    double listingMs = 0;
    std::int32_t rows = 0;
    std::size_t heldBytes = 0; // what the list queue holds, slack included
    bool painted = false;
};

// entry refers to the entries queue's buffer, so each QueueGet, counting from 1, refreshes it in
// place before it is copied into listBuffer for the next QueueAdd on window.list.
void CopyEntries(Queue& entries, ProbeWindow& window)
{
    const auto& entry = *static_cast<const DirectoryEntryRecord*>(entries.buffer());
    auto& row = window.listBuffer;
    const std::int32_t count = QueueCount(entries);
    for (std::int32_t i = 1; i <= count; ++i) {
        QueueGet(entries, i);
        CopyEntryToListRecord(entry, row);
        QueueAdd(window.list);
    }
}

// The meter starts before the clock, so the stall also covers the GUI thread's repaint, which is
// awaited for up to 20 s past the paint count taken beforehand; painted is false if no paint came
// in time.
StallRun OneListing(ProbeWindow& window, const std::string& mask, StallMeter& meter, const PaintCounter& paints)
{
    DirectoryEntryRecord entryBuffer{};
    Queue entries(&entryBuffer, DirectoryEntryDescription, sizeof(DirectoryEntryRecord));
    StallRun run;
    OnGuiThread([&] { meter.start(); });
    const int paintsBefore = paints.count();
    const auto start = BenchClock::now();
    // The old rows are freed first, so each run lists into an empty queue and rows counts only
    // this listing.
    QueueFree(window.list);
    ListDirectory(entries, mask, 0);
    CopyEntries(entries, window);
    QueueSort(window.list, 1);
    Redisplay(0, 0);
    // The result is in µs, so dividing by 1000 gives ms: 84500 µs gives 84.5 ms.
    run.listingMs = MicrosecondsBetween(start, BenchClock::now()) / 1000;
    run.painted = paints.waitBeyond(paintsBefore, std::chrono::seconds(20));
    OnGuiThread([&] { run.stallMs = meter.stop(); });
    run.rows = QueueCount(window.list);
    run.heldBytes = window.list.heldBytes();
    return run;
}

// The baseline is the meter's longest timer gap over one second of an idle nested event loop on
// the GUI thread.
double IdleStall(StallMeter& meter)
{
    QEventLoop loop;
    meter.start();
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    return meter.stop();
}

} // namespace

std::vector<ResultRow> MeasureListingStall(const std::string& directory, int runs)
{
    StallMeter meter;
    // This is taken before any procedure runs or the jitter probe starts.
    const double idle = IdleStall(meter);
    std::vector<StallRun> results;
    MachineJitter jitter;
    RunProcedure([&] {
        ProbeWindow window;
        // The counter lives on the GUI thread, with the viewport it watches.
        std::unique_ptr<PaintCounter> paints;
        // The counter is made and hooked on the GUI thread, where the viewport lives; if the list
        // control is no QAbstractScrollArea, no filter is installed.
        OnGuiThread([&] {
            paints = std::make_unique<PaintCounter>();
            if (auto* view = dynamic_cast<QAbstractScrollArea*>(window.control(ListControl)))
                view->viewport()->installEventFilter(paints.get());
        });
        for (int i = 0; i < runs; ++i)
            results.push_back(OneListing(window, directory + "/*.*", meter, *paints));
        // The counter is destroyed on the GUI thread that made it, before the ProbeWindow is
        // closed.
        OnGuiThread([&] { paints.reset(); });
    });
    const double machineStall = jitter.stop();
    std::vector<double> stalls, listings;
    for (const StallRun& run : results) {
        stalls.push_back(run.stallMs);
        listings.push_back(run.listingMs);
        if (!run.painted)
            std::printf("FAULT: the list was not painted after its redisplay\n");
        // The second figure is rows times the record size, so the difference from the first is the
        // queue's slack: 100000 rows of a 500-byte record give 50.0 MB.
        std::printf("  listing run: %d rows, %.1f ms on the procedure thread, longest GUI stall %.2f ms,"
                    " list queue holds %.1f MB for %.1f MB of records\n",
                    run.rows, run.listingMs, run.stallMs, static_cast<double>(run.heldBytes) / 1e6,
                    static_cast<double>(run.rows) * sizeof(ListRecord) / 1e6);
    }
    // Each run contributes its longest stall, so max is the worst run and median the middle one.
    const Summary stall = Summarise(stalls);
    return {
        {"longest GUI stall while listing, worst of " + std::to_string(runs) + " runs", stall.max, "ms",
         "goal: < 50 ms", StallGoalMs, true},
        {"longest GUI stall while listing, median of runs", stall.median, "ms", "goal: < 50 ms", StallGoalMs, true},
        {"longest gap of the 5 ms timer, idle for 1 s", idle, "ms", "", 0, false},
        {"the machine's own longest stall over the runs (a sleeping thread)", machineStall, "ms", "", 0, false},
        {"listing + copy + sort + Redisplay on the procedure thread, median", Summarise(listings).median, "ms", "",
         0, false},
    };
}

} // namespace dirdock::bench
