#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include "PageMemory.h"

namespace dirdock::pages {

std::size_t PageSize()
{
    static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

void* Map(std::size_t bytes)
{
    void* at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return at == MAP_FAILED ? nullptr : at;
}

// mremap moves page tables, not bytes: growing costs the same at any size.
void* Grow(void* at, std::size_t oldBytes, std::size_t newBytes)
{
    void* moved = ::mremap(at, oldBytes, newBytes, MREMAP_MAYMOVE);
    return moved == MAP_FAILED ? nullptr : moved;
}

void Unmap(void* at, std::size_t bytes)
{
    if (at != nullptr)
        ::munmap(at, bytes);
}

// A fixed threshold also stops the allocator from raising it each time such
// a block is freed, which would keep the next ones in the arenas.
void ReturnLargeBlocksWhenFreed()
{
    constexpr int LargeBlock = 64 * 1024;
    ::mallopt(M_MMAP_THRESHOLD, LargeBlock);
}

} // namespace dirdock::pages
