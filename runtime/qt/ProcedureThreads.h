#pragma once

#include <chrono>

namespace dirdock {

// Every procedure thread is named so, for whoever looks at the process
// from outside: a person with top or a debugger, or a test.
inline constexpr const char* ProcedureThreadName = "procedure";

// The threads StartProcedureThread made, for closing down: waits until
// every one has finished or the deadline passes.
bool WaitForProcedureThreads(std::chrono::steady_clock::time_point deadline);
// Joins the threads that have finished and lets the others go on alone.
void ReapProcedureThreads();

} // namespace dirdock
