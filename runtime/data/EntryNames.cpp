#include <cstdint>
#include <new>

#include "DirectoryReader.h"

namespace dirdock {

void EntryNames::add(std::string_view name, EntryKind kind)
{
    // Places are kept in 32 bits, far more than one read of a directory
    // gives.
    if (names.size() + name.size() + 1 > UINT32_MAX)
        throw std::bad_alloc();
    entries.push_back({static_cast<std::uint32_t>(names.size()), static_cast<std::uint32_t>(name.size()), kind});
    names.append(name);
    names.push_back('\0');
}

void EntryNames::clear()
{
    names.clear();
    entries.clear();
}

void EntryNames::reserve(std::size_t entryCount, std::size_t nameBytes)
{
    names.reserve(nameBytes + entryCount);
    entries.reserve(entryCount);
}

} // namespace dirdock
