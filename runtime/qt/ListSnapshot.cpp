/*
 * Views a snapshot's records as one byte range, shared bytes when there are any, and finds records
 * by row.
 */
#include "ListSnapshot.h"

namespace dirdock {

std::span<const std::byte> ListSnapshot::bytes() const
{
    return shared.size() > 0 ? shared.bytes() : std::span<const std::byte>(records);
}

std::int32_t ListSnapshot::count() const
{
    if (recordSize == 0)
        return 0;
    // A trailing partial record is dropped: 10 bytes of 4-byte records give 2 rows.
    return static_cast<std::int32_t>(bytes().size() / recordSize);
}

const std::byte* ListSnapshot::record(std::int32_t row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    return bytes().data() + static_cast<std::size_t>(row) * recordSize;
}

} // namespace dirdock
