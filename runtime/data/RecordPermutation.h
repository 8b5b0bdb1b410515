#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace dirdock {

// Puts records (back to back, recordSize bytes each) into the order given:
// position i receives the record that stood at order[i]. Works in place,
// moving each record once along the cycles of the order, with one record of
// extra memory. order must be a permutation of 0 .. n-1; it is used up to
// mark the records already placed.
void PermuteRecords(std::span<std::byte> records, std::size_t recordSize, std::span<std::uint32_t> order);

} // namespace dirdock
