// Linux: /proc/stat counts the threads that run or wait to run right now,
// the caller included; sched_getaffinity gives the cores this process may use.

#include <sched.h>

#include <fstream>
#include <limits>
#include <string>

#include "IdleCores.h"

namespace dirdock {

namespace {

int UsableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    return ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
}

// -1 when the count cannot be read.
long RunnableThreads()
{
    std::ifstream stat("/proc/stat");
    std::string key;
    while (stat >> key) {
        if (key == "procs_running") {
            long running = -1;
            stat >> running;
            return running;
        }
        stat.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return -1;
}

} // namespace

bool ACoreIsIdle()
{
    const long running = RunnableThreads();
    return running > 0 && running < UsableCores();
}

} // namespace dirdock
