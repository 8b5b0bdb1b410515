#pragma once

#include <QObject>
#include <QTimer>

#include "Samples.h"

namespace dirdock::bench {

// Measures how long the GUI thread goes without serving its timers: a
// timer fires every few milliseconds and the longest gap between firings
// is kept. GUI thread only.
class StallMeter : public QObject {
public:
    explicit StallMeter(int intervalMs = 5);

    void start();
    // Stops and returns the longest gap in ms, the one up to now included.
    double stop();
    // The GUI thread's own processor time within that gap, in ms: near the
    // gap when the thread was busy, far below it when it was kept waiting.
    double longestBusy() const { return m_longestBusy; }
    // The most processor time the GUI thread spent between two firings, in
    // ms: its longest busy stretch, whatever else kept it waiting.
    double mostBusy() const { return m_mostBusy; }

private:
    void tick();

    QTimer m_timer;
    BenchClock::time_point m_last;
    double m_lastCpu = 0;
    double m_longest = 0;
    double m_longestBusy = 0;
    double m_mostBusy = 0;
};

} // namespace dirdock::bench
