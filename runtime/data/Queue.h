#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "RecordDescription.h"
#include "TextCollation.h"
#include "RecordStore.h"

namespace dirdock {

// An ordered list of records of one type, kept back to back in one array,
// with the record buffer through which records go in and out.
class Queue {
public:
    Queue(void* buffer, std::span<const std::uint8_t> description, std::size_t recordSize);

    std::int32_t count() const;
    // Copies record n (from 1) into the buffer; any other n leaves it alone.
    void get(std::int32_t n);
    // Appends a copy of the buffer.
    void add();
    // Appends a copy of a record of the queue's size, leaving the buffer alone.
    void addRecord(const void* record);
    void clear();
    // Sorts by field |key|, descending when key is negative. Stable. Text
    // fields follow the collation; numbers their value.
    void sort(std::int32_t key, const TextCollation& collation = TextCollation::Root());
    // The key of the last sort while the records are in its order: 0 before
    // any sort, and again once a record is added or the queue is emptied.
    std::int32_t lastSortKey() const { return m_lastSortKey; }

    void* buffer() const { return m_buffer; }
    std::size_t recordSize() const { return m_recordSize; }
    const RecordLayout& layout() const { return m_layout; }
    std::span<const std::byte> records() const { return m_records.bytes(); }
    // The records as they are now. The copy shares their bytes until the
    // queue next changes, so taking it costs nothing and it never changes.
    RecordStore snapshot() const { return m_records; }
    void reserve(std::size_t records);
    // Bytes of memory the stored records take, slack included.
    std::size_t heldBytes() const { return m_records.residentBytes(); }

private:
    // Puts the records into the order given (see PermuteRecords).
    void reorder(std::span<std::uint32_t> order);

    void* m_buffer;
    std::size_t m_recordSize;
    RecordLayout m_layout;
    RecordStore m_records;
    std::int32_t m_lastSortKey = 0;
};

} // namespace dirdock
