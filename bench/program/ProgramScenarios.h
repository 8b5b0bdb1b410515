#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "bench/runtime/ResultTable.h"

namespace dirdock::test {
class ProgramDriver;
}

namespace dirdock::bench {

class BenchDirectory;

// Times from accepting the open-file dialog to the list drawn, in ms, one
// a run, in a directory window opened for the purpose.
std::vector<double> TimeDialogToList(test::ProgramDriver& driver, const BenchDirectory& directory, int runs);

// The process's memory before and after `windows` directory windows each
// list the directory; the windows are closed again afterwards.
std::vector<ResultRow> MeasureWindowMemory(test::ProgramDriver& driver, const BenchDirectory& directory,
                                           int windows);

// The GUI thread's longest stalls while the open-file dialog goes to the
// directory of `count` entries and its list is paged through for
// `scrolling`, then cancelled.
std::vector<ResultRow> MeasureDialogStall(test::ProgramDriver& driver, const std::string& directory, int count,
                                          std::chrono::milliseconds scrolling);
// The process's peak memory while one directory window lists the directory,
// above what it held before; the window is closed again afterwards.
std::vector<ResultRow> MeasureListingPeak(test::ProgramDriver& driver, const BenchDirectory& directory);

} // namespace dirdock::bench
