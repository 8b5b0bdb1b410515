#include <cstdint>
#include <exception>
#include <new>

#include "DirectoryReader.h"

namespace dirdock {

void EntryNames::add(std::string_view name, EntryKind kind)
{
    // Places are kept in 32 bits; a directory whose names pass 4 GiB is
    // more than memory can list.
    if (names.size() + name.size() + 1 > UINT32_MAX)
        throw std::bad_alloc();
    entries.push_back({static_cast<std::uint32_t>(names.size()), static_cast<std::uint32_t>(name.size()), kind});
    names.append(name);
    names.push_back('\0');
}

void EntryNames::reserveFor(std::size_t directoryBytes)
{
    // Entries take some 20 bytes besides their names, so this is room to
    // spare; room that is never written costs no memory.
    // A size no memory can hold is only a hint that failed.
    constexpr std::size_t SmallestEntry = 24;
    try {
        names.reserve(directoryBytes);
        entries.reserve(directoryBytes / SmallestEntry);
    } catch (const std::exception&) {
        return;
    }
}

} // namespace dirdock
