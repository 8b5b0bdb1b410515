// The peak memory of one large listing in the program: what a person's
// machine must have to list a directory of that size.

#include <QMdiSubWindow>
#include <QTreeView>

#include <cstdio>

#include "PersonSteps.h"
#include "ProcessMemory.h"
#include "ProgramScenarios.h"
#include "bench/data/BenchFiles.h"
#include "tests/gui/program/ProgramDriver.h"
#include "tests/gui/program/ProgramWidgets.h"

namespace dirdock::bench {

namespace {

// Example: 100000 files at this goal allow about 105 MiB of peak growth.
constexpr double PeakGoalBytesPerFile = 1100;

} // namespace

std::vector<ResultRow> MeasureListingPeak(ProgramDriver& driver, const BenchDirectory& directory)
{
    QMdiSubWindow* window = driver.openDirectoryWindow();
    // The baseline is taken after the window opens, so the growth excludes the empty window.
    const ProcessMemory before = ReadProcessMemory();
    const int rows = static_cast<int>(directory.names().size());
    if (window == nullptr || !PressBrowse(driver, window)) {
        std::printf("FAULT: no directory window or no open-file dialog\n");
        return {};
    }
    // A file's path is entered, not the directory's. The wait below then checks that the list
    // holds every name of its directory.
    TypeInDialog(driver, QString::fromStdString(directory.path() + "/" + directory.names().front()));
    AcceptDialog(driver, [] {});
    // The row count is read on the GUI thread and polled for up to ten minutes.
    const bool listed = driver.waitUntil(
        [&] { return driver.onGui([&] { return test::List(window)->model()->rowCount(); }) == rows; },
        std::chrono::minutes(10));
    const ProcessMemory after = ReadProcessMemory();
    CloseDirectoryWindow(driver, window);
    if (!listed) {
        std::printf("FAULT: the list did not show its %d files\n", rows);
        return {};
    }
    const double files = rows;
    // Growth is measured from the resident size before, not from the earlier peak. Example: 100000
    // KiB resident before and a 210000 KiB peak over 100000 files give 110000 × 1024 / 100000 ≈
    // 1126 B, over the 1100 B goal.
    const double peakPerFile = static_cast<double>(after.peakKiB - before.residentKiB) * 1024 / files;
    return {
        {"VmHWM growth, one window listing " + std::to_string(rows) + " files",
         static_cast<double>(after.peakKiB - before.residentKiB) / 1024, "MB", "", 0, false},
        {"VmRSS growth, the same once listed", static_cast<double>(after.residentKiB - before.residentKiB) / 1024,
         "MB", "", 0, false},
        {"peak bytes per listed file", peakPerFile, "B", "goal: at most", PeakGoalBytesPerFile, true},
    };
}

} // namespace dirdock::bench
