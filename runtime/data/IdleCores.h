#pragma once

// Whether a core of the machine that this process may use runs nothing at
// the moment, so that a helper thread started now would get it rather than
// share a core with this one. One file per platform implements it.

namespace dirdock {

bool ACoreIsIdle();

} // namespace dirdock
