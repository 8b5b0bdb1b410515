#include "ProcedureThreads.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/Runtime.h"
#include "runtime/qt/Condition.h"
#include "runtime/qt/GuiThread.h"
#include "runtime/qt/NativeThread.h"

namespace dirdock {

namespace {

// The stack asked for is a minimum: the runtime's own calls, and the
// sanitizers' bookkeeping, need more than a procedure does.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::size_t MinimumStack = 8u << 20;
#else
constexpr std::size_t MinimumStack = 1u << 20;
#endif

struct ProcedureThread {
    NativeThread thread;
    std::shared_ptr<std::atomic<bool>> finished;
};

struct Start {
    ProcedureFunction procedure;
    std::shared_ptr<std::atomic<bool>> finished;
};

// Guards threads; closing down waits on it for them to finish. Never
// destroyed: a straggler let go at close-down may still finish after exit
// has begun.
Condition& threadsChanged = *new Condition;
std::vector<ProcedureThread> threads;

void RunProcedure(void* argument)
{
    std::unique_ptr<Start> start(static_cast<Start*>(argument));
    try {
        start->procedure();
    } catch (...) {
        // A procedure's failure ends its own thread, never the process.
    }
    threadsChanged.change([&] { start->finished->store(true); });
}

void JoinFinishedLocked()
{
    std::erase_if(threads, [](ProcedureThread& thread) {
        if (!thread.finished->load())
            return false;
        thread.thread.join();
        return true;
    });
}

} // namespace

std::int32_t StartProcedureThread(ProcedureFunction procedure, std::int32_t stackSize)
{
    if (procedure == nullptr || !RuntimeRunning())
        return 0;
    const std::size_t asked = stackSize > 0 ? static_cast<std::size_t>(stackSize) : 0;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto* start = new Start{procedure, finished};
    bool started = false;
    threadsChanged.change([&] {
        JoinFinishedLocked();
        if (std::optional<NativeThread> thread = NativeThread::start(std::max(asked, MinimumStack), ProcedureThreadName, &RunProcedure, start)) {
            threads.push_back(ProcedureThread{*thread, finished});
            started = true;
        }
    });
    if (!started) {
        delete start;
        return 0;
    }
    return 1;
}

bool WaitForProcedureThreads(std::chrono::steady_clock::time_point deadline)
{
    return threadsChanged.waitUntil(
        [] {
            return std::all_of(threads.begin(), threads.end(),
                               [](const ProcedureThread& thread) { return thread.finished->load(); });
        },
        deadline);
}

void ReapProcedureThreads()
{
    threadsChanged.change([] {
        JoinFinishedLocked();
        for (ProcedureThread& thread : threads)
            thread.thread.detach();
        threads.clear();
    });
}

} // namespace dirdock
