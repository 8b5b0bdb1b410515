#pragma once

#include <chrono>
#include <string>

namespace dirdock::bench {

// Lists directory in this process while every core is kept busy for the
// first busyFor, as when a person starts a long listing during a burst of
// other work, and prints how long the listing took. Returns the files listed.
int ListWhileBusyAtFirst(const std::string& directory, std::chrono::milliseconds busyFor);

} // namespace dirdock::bench
