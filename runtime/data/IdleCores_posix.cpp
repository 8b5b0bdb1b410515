// Any POSIX system: there is no portable count of what runs now, so a
// second core is taken to be free whenever there is one.

#include <thread>

#include "IdleCores.h"

namespace dirdock {

bool ACoreIsIdle()
{
    return std::thread::hardware_concurrency() > 1;
}

} // namespace dirdock
