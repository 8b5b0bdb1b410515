// Any POSIX system: anonymous mappings, grown by mapping anew and copying,
// where a platform without a file of its own cannot move a mapping in place.

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "PageMemory.h"

namespace dirdock::pages {

std::size_t PageSize()
{
    static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

void* Map(std::size_t bytes)
{
    void* at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANON, -1, 0);
    return at == MAP_FAILED ? nullptr : at;
}

void* Grow(void* at, std::size_t oldBytes, std::size_t newBytes)
{
    void* grown = Map(newBytes);
    if (grown == nullptr)
        return nullptr;
    std::memcpy(grown, at, oldBytes);
    ::munmap(at, oldBytes);
    return grown;
}

void Unmap(void* at, std::size_t bytes)
{
    if (at != nullptr)
        ::munmap(at, bytes);
}

// The portable allocator interface has no such setting.
void ReturnLargeBlocksWhenFreed()
{
}

} // namespace dirdock::pages
