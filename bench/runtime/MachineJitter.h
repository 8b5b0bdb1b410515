#pragma once

#include <atomic>
#include <thread>

namespace dirdock::bench {

// The machine's own stalls, measured beside the program's: a plain thread
// that sleeps a millisecond at a time keeps the longest gap between two
// wakings. On a virtual machine whose host takes the processor away now and
// then, a GUI stall no longer than this gap says nothing of the program.
class MachineJitter {
public:
    MachineJitter();
    ~MachineJitter();
    MachineJitter(const MachineJitter&) = delete;
    MachineJitter& operator=(const MachineJitter&) = delete;

    // Stops the probe and returns the longest gap in ms.
    double stop();

private:
    std::atomic<bool> m_running{true};
    double m_longestMs = 0;
    std::thread m_probe;
};

} // namespace dirdock::bench
