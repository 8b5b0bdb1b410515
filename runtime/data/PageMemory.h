#pragma once

#include <algorithm>
#include <cstddef>

// Memory taken from the system in whole pages and given back to it when
// freed, for record storage that may be large: a closed or relisted window
// returns its memory at once instead of leaving it with the allocator, and
// growing a mapping moves no bytes. One file per platform implements it.

namespace dirdock::pages {

// The system's page size.
std::size_t PageSize();

// bytes rounded up to whole pages.
inline std::size_t RoundUp(std::size_t bytes)
{
    return (bytes + PageSize() - 1) / PageSize() * PageSize();
}

// What a mapping for bytes takes: whole pages, and at least one, as the
// system maps nothing of size zero.
inline std::size_t MappedSize(std::size_t bytes)
{
    return RoundUp(std::max<std::size_t>(bytes, 1));
}

// A zero-filled mapping of bytes (whole pages); nullptr when refused.
void* Map(std::size_t bytes);

// Grows a mapping, keeping its bytes; it may move. nullptr when refused,
// and then the old mapping is unchanged.
void* Grow(void* at, std::size_t oldBytes, std::size_t newBytes);

// Gives a mapping back. Nothing for nullptr.
void Unmap(void* at, std::size_t bytes);

// Asks the allocator to give large blocks back to the system when they are
// freed, instead of keeping them for the thread that freed them: a listing's
// temporary blocks are freed on the window's own thread, and kept they would
// stay with that thread's arena for good. Called once, before threads start.
void ReturnLargeBlocksWhenFreed();

} // namespace dirdock::pages
