#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/data/RecordDescription.h"
#include "runtime/data/RecordStore.h"

namespace dirdock {

// The copy of a list's queue that the GUI thread shows, so that the
// procedure's thread may change its queue while the list paints. A redisplay
// shares the queue's own bytes: the queue copies them before it next changes
// them, so what is shown stays as it was when it was redisplayed.
struct ListSnapshot {
    std::vector<std::byte> records; // back to back, when not shared
    RecordStore shared;             // the queue's bytes, when shared
    std::size_t recordSize = 0;
    std::vector<FieldLayout> fields; // from the queue's RecordLayout
    // The queue's last sort key while its records are in that order, else 0.
    std::int32_t sortKey = 0;

    // The records back to back, shared or not.
    std::span<const std::byte> bytes() const;

    // records.size() / recordSize, 0 when recordSize is 0.
    std::int32_t count() const;
    // The bytes of record `row` (from 0); nullptr when out of range.
    const std::byte* record(std::int32_t row) const;
};

} // namespace dirdock
