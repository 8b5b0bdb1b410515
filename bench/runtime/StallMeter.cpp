/*
 * Each PreciseTimer timeout calls tick, which takes the wall-clock gap and the GUI thread's
 * processor time since the previous tick. start resets the maxima and both reference points. stop
 * takes one last tick, so a stall still in progress counts.
 */
#include "StallMeter.h"

#include <algorithm>
#include <ctime>

namespace dirdock::bench {

namespace {

double ThreadCpuMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

StallMeter::StallMeter(int intervalMs)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
}

void StallMeter::start()
{
    m_longest = 0;
    m_longestBusy = 0;
    m_mostBusy = 0;
    m_last = BenchClock::now();
    m_lastCpu = ThreadCpuMs();
    m_timer.start();
}

double StallMeter::stop()
{
    tick();
    m_timer.stop();
    return m_longest;
}

void StallMeter::tick()
{
    const auto now = BenchClock::now();
    const double cpu = ThreadCpuMs();
    const double gap = MicrosecondsBetween(m_last, now) / 1000;
    m_mostBusy = std::max(m_mostBusy, cpu - m_lastCpu);
    if (gap > m_longest) {
        m_longest = gap;
        // This is kept together with the gap, so it describes the longest interval, not the
        // busiest one.
        m_longestBusy = cpu - m_lastCpu;
    }
    m_last = now;
    m_lastCpu = cpu;
}

} // namespace dirdock::bench
