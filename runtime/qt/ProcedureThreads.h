#pragma once

namespace dirdock {

// Every procedure thread is named so, for whoever looks at the process
// from outside: a person with top or a debugger, or a test.
inline constexpr const char* ProcedureThreadName = "procedure";

// The threads StartProcedureThread made, for closing down.
bool AllProcedureThreadsFinished();
// Joins the threads that have finished and lets the others go on alone.
void ReapProcedureThreads();

} // namespace dirdock
