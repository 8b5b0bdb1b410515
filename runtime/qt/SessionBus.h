#pragma once

namespace dirdock {

// Called before the application is made. Where no session bus can be
// reached without starting one, tells the bus library that there is none,
// so that nothing reaching for it (Qt's menu bar, platform theme or
// accessibility) makes the library launch a bus of its own: that writes
// into the home folder and leaves a daemon behind after the program ends.
// The accessibility bus stays reachable where the display names it. Each
// platform implements this in a file of its own.
void KeepSessionBusFromBeingLaunched();

} // namespace dirdock
