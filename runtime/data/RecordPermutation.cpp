#include "RecordPermutation.h"

#include <cstring>
#include <vector>

namespace dirdock {

void PermuteRecords(std::span<std::byte> records, std::size_t recordSize, std::span<std::uint32_t> order)
{
    if (recordSize == 0 || records.size() / recordSize < order.size())
        return;
    std::vector<std::byte> held(recordSize);
    std::byte* base = records.data();
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        // Follow the cycle through start: each place takes the record its
        // order names, and the first record, held aside, closes the cycle.
        std::memcpy(held.data(), base + start * recordSize, recordSize);
        std::size_t place = start;
        for (;;) {
            const std::size_t from = order[place];
            order[place] = static_cast<std::uint32_t>(place);
            // A damaged order ends its cycle here instead of going round
            // for ever.
            if (from == start || from >= order.size() || order[from] == from) {
                std::memcpy(base + place * recordSize, held.data(), recordSize);
                break;
            }
            std::memcpy(base + place * recordSize, base + from * recordSize, recordSize);
            place = from;
        }
    }
}

} // namespace dirdock
