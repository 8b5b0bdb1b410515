#pragma once

#include <chrono>

namespace dirdock {

// The threads StartProcedureThread made, for closing down: waits until
// every one has finished or the deadline passes.
bool WaitForProcedureThreads(std::chrono::steady_clock::time_point deadline);
// Joins the threads that have finished and lets the others go on alone.
void ReapProcedureThreads();

} // namespace dirdock
