/*
 * Runs the probe thread from construction until stop, which clears m_running, joins the thread and
 * returns the longest gap seen between 1 ms sleeps, read only after the join; the destructor calls
 * stop, and the joinable check makes a second stop harmless.
 */
#include "MachineJitter.h"

#include <algorithm>
#include <chrono>

#include "Samples.h"

namespace dirdock::bench {

MachineJitter::MachineJitter()
    : m_probe([this] {
          auto last = BenchClock::now();
          while (m_running.load(std::memory_order_relaxed)) {
              std::this_thread::sleep_for(std::chrono::milliseconds(1));
              const auto now = BenchClock::now();
              m_longestMs = std::max(m_longestMs, MicrosecondsBetween(last, now) / 1000);
              last = now;
          }
      })
{
}

MachineJitter::~MachineJitter()
{
    stop();
}

double MachineJitter::stop()
{
    m_running = false;
    if (m_probe.joinable())
        m_probe.join();
    return m_longestMs;
}

} // namespace dirdock::bench
