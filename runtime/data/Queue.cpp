/*
 * Keeps a queue's records back to back in a RecordStore and moves them through the caller's
 * buffer: get copies one out, add and addRecord append copies, and reorder applies a sort's
 * permutation, in place unless a snapshot still shares the bytes.
 */
#include "Queue.h"

#include <cstring>

#include "RecordPermutation.h"

namespace dirdock {

Queue::Queue(void* buffer, std::span<const std::uint8_t> description, std::size_t recordSize)
    : m_buffer(buffer), m_recordSize(recordSize), m_layout(RecordLayout::parse(description).value_or(RecordLayout{}))
{
}

std::int32_t Queue::count() const
{
    if (m_recordSize == 0)
        return 0;
    return static_cast<std::int32_t>(m_records.size() / m_recordSize);
}

void Queue::get(std::int32_t n)
{
    if (!m_buffer || n < 1 || n > count())
        return;
    // Record n starts n-1 records in: n = 3 with 40-byte records copies bytes 80 to 119.
    const std::size_t at = (static_cast<std::size_t>(n) - 1) * m_recordSize;
    std::memcpy(m_buffer, m_records.bytes().data() + at, m_recordSize);
}

void Queue::add()
{
    addRecord(m_buffer);
}

void Queue::addRecord(const void* record)
{
    if (!record || m_recordSize == 0)
        return;
    // An appended record is out of the last sort's order.
    m_lastSortKey = 0;
    m_records.append(record, m_recordSize);
}

void Queue::clear()
{
    m_records.clear();
    m_lastSortKey = 0;
}

void Queue::reserve(std::size_t records)
{
    m_records.reserve(records * m_recordSize);
}

void Queue::reorder(std::span<std::uint32_t> order)
{
    if (!m_records.shared()) {
        PermuteRecords(m_records.writable(), m_recordSize, order);
        return;
    }
    // A copy still shows the old order: gather into bytes of our own.
    RecordStore sorted;
    sorted.reserve(m_records.size());
    const std::byte* from = m_records.bytes().data();
    // Slot i of the new store takes the record at old index order[i].
    for (const std::uint32_t index : order)
        sorted.append(from + index * m_recordSize, m_recordSize);
    m_records = std::move(sorted);
}

} // namespace dirdock
