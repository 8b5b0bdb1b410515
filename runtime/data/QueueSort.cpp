/*
 * Sorts a queue by one field: Queue::sort takes the field from the key's magnitude, sorts an index
 * 0..n-1 by number or by text, and hands it to reorder. Numbers are read once into a vector; texts
 * get one collated key each in a shared arena, and the first sixteen bytes of each key are packed
 * into two integers so most comparisons touch no key bytes.
 */
#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "FixedText.h"
#include "Queue.h"
#include "TextCollation.h"

namespace dirdock {

namespace {

using Index = std::vector<std::uint32_t>;

std::int64_t ReadNumberField(const std::byte* field, const FieldLayout& layout)
{
    // UInt8 is one byte; every other number type is four little-endian bytes taken as signed, so
    // FF FF FF FF reads as -1.
    if (layout.type == FieldType::UInt8)
        return std::to_integer<std::uint8_t>(field[0]);
    std::uint32_t bits = 0;
    for (std::size_t i = 4; i > 0; --i)
        bits = (bits << 8) | std::to_integer<std::uint32_t>(field[i - 1]);
    return static_cast<std::int32_t>(bits);
}

std::string_view TextField(const std::byte* field, const FieldLayout& layout)
{
    // Trailing blanks are padding and take no part in the order.
    return TrimmedFixed({reinterpret_cast<const char*>(field), layout.length});
}

// Orders the index by the numbers, extracted once per record.
void SortByNumber(Index& order, std::span<const std::byte> records, std::size_t recordSize,
                  const FieldLayout& field, bool descending)
{
    // The index starts as 0..n-1, so keys[a] is the number of record a whatever its current place.
    std::vector<std::int64_t> keys(order.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = ReadNumberField(records.data() + i * recordSize + field.offset, field);
    if (descending)
        std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return keys[a] > keys[b]; });
    else
        std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return keys[a] < keys[b]; });
}

// One record's place in a text sort: the first sixteen bytes of its key
// settle most comparisons without leaving this entry; the rest of the key
// and the text itself settle the others.
struct TextEntry {
    // Key bytes 0 to 7, first byte highest, so comparing the integers compares the bytes.
    std::uint64_t head;
    std::uint64_t head2;
    std::uint32_t keyAt;
    std::uint32_t keyLength;
    std::uint32_t record;
    std::uint32_t textLength;
};

std::uint64_t KeyHead(std::string_view key, std::size_t from)
{
    std::uint64_t head = 0;
    // Bytes past the key's end count as 0: the key "ab" gives 0x6162000000000000.
    for (std::size_t i = from; i < from + 8; ++i)
        head = (head << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
}

// Collated keys, made once per record into one arena: plain keys when every
// text is plain, else the library's keys for all.
class TextKeys {
public:
    TextKeys(std::span<const std::byte> records, std::size_t recordSize, const FieldLayout& field,
             const TextCollation& collation)
        : m_records(records), m_recordSize(recordSize), m_field(field)
    {
        const std::size_t n = records.size() / recordSize;
        m_entries.resize(n);
        // One text that is not plain sends every record to the library's keys, as the two kinds do
        // not compare with each other.
        bool plain = true;
        for (std::size_t i = 0; i < n; ++i) {
            const std::string_view text = this->text(i);
            m_entries[i] = {0, 0, 0, 0, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(text.size())};
            plain = plain && TextCollation::IsPlain(text);
        }
        // A first guess of 32 bytes per record; the arena grows past it as needed.
        m_arena.reserve(n * 32);
        TextCollation::KeyMaker maker(collation, plain);
        for (TextEntry& entry : m_entries) {
            const std::size_t keyAt = m_arena.size();
            maker.append(m_arena, text(entry));
            entry.keyAt = static_cast<std::uint32_t>(keyAt);
            entry.keyLength = static_cast<std::uint32_t>(m_arena.size() - keyAt);
        }
        for (TextEntry& entry : m_entries) {
            entry.head = KeyHead(key(entry), 0);
            entry.head2 = KeyHead(key(entry), 8);
        }
    }

    // Key and text, then the record's place, which keeps the sort stable
    // both ways.
    bool before(const TextEntry& a, const TextEntry& b, bool descending) const
    {
        if (a.head != b.head)
            return descending ? a.head > b.head : a.head < b.head;
        if (a.head2 != b.head2)
            return descending ? a.head2 > b.head2 : a.head2 < b.head2;
        // Equal heads: the keys' first sixteen bytes, or all of the shorter
        // key, are equal.
        const std::size_t skip = std::min<std::size_t>({a.keyLength, b.keyLength, 16});
        // Ties on the key go to the text, as CompareCollated weighs it, then to the record's
        // place.
        const int order = CompareCollated(key(a).substr(skip), text(a), key(b).substr(skip), text(b));
        if (order != 0)
            return descending ? order > 0 : order < 0;
        // With the record index no two entries are equal, so the unstable std::sort still keeps
        // equal records in queue order, ascending and descending alike.
        return a.record < b.record;
    }

    std::vector<TextEntry>& entries() { return m_entries; }

private:
    std::string_view text(std::size_t record) const
    {
        return TextField(m_records.data() + record * m_recordSize + m_field.offset, m_field);
    }
    std::string_view text(const TextEntry& entry) const
    {
        return {reinterpret_cast<const char*>(m_records.data() + entry.record * m_recordSize + m_field.offset),
                entry.textLength};
    }
    std::string_view key(const TextEntry& entry) const { return {m_arena.data() + entry.keyAt, entry.keyLength}; }

    std::span<const std::byte> m_records;
    std::size_t m_recordSize;
    const FieldLayout& m_field;
    std::string m_arena;
    std::vector<TextEntry> m_entries;
};

void SortByText(Index& order, std::span<const std::byte> records, std::size_t recordSize,
                const FieldLayout& field, bool descending, const TextCollation& collation)
{
    // Only whole records are seen, one per index entry.
    TextKeys keys(records.first(order.size() * recordSize), recordSize, field, collation);
    std::vector<TextEntry>& entries = keys.entries();
    std::sort(entries.begin(), entries.end(),
              [&](const TextEntry& a, const TextEntry& b) { return keys.before(a, b, descending); });
    for (std::size_t i = 0; i < entries.size(); ++i)
        order[i] = entries[i].record;
}

} // namespace

void Queue::sort(std::int32_t key, const TextCollation& collation)
{
    // 0 names no field, and INT32_MIN has no positive counterpart to negate.
    if (key == 0 || key == INT32_MIN)
        return;
    const FieldLayout* field = m_layout.field(key < 0 ? -key : key);
    // The field must lie wholly within the record.
    if (!field || field->offset + field->length > m_recordSize)
        return;
    // Zero or one record is already in this order, so the key is recorded before that return.
    m_lastSortKey = key;
    const std::size_t n = static_cast<std::size_t>(count());
    if (n < 2)
        return;
    Index order(n);
    std::iota(order.begin(), order.end(), 0u);
    if (field->type == FieldType::Text)
        SortByText(order, m_records, m_recordSize, *field, key < 0, collation);
    else
        SortByNumber(order, m_records, m_recordSize, *field, key < 0);
    // order[i] is the old index of the record that goes to place i.
    reorder(order);
}

} // namespace dirdock
