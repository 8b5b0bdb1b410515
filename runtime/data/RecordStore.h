#pragma once

#include <cstddef>
#include <span>

namespace dirdock {

// Records back to back in memory of their own, taken from the system page by
// page and given back to it when cleared, so that a freed listing does not
// stay with the allocator. Copies share the bytes until one of them changes
// them: that one takes a copy of its own first, so a copy handed to another
// thread never changes under it and costs nothing until then.
//
// One object is used by one thread at a time; copies of it may live on
// other threads. The changes throw std::bad_alloc when the system refuses
// memory, and then leave the store as it was.
class RecordStore {
public:
    RecordStore() = default;
    RecordStore(const RecordStore& other);
    RecordStore(RecordStore&& other) noexcept;
    RecordStore& operator=(const RecordStore& other);
    RecordStore& operator=(RecordStore&& other) noexcept;
    ~RecordStore();

    std::span<const std::byte> bytes() const;
    operator std::span<const std::byte>() const { return bytes(); }
    std::size_t size() const;
    // Whether another copy shares these bytes.
    bool shared() const;
    // The memory the bytes have taken: whole pages, up to the most it held.
    std::size_t residentBytes() const;

    // Room for bytes in all without moving again; untouched room costs no
    // memory.
    void reserve(std::size_t bytes);
    void append(const void* bytes, std::size_t count);
    // The bytes, to change in place.
    std::span<std::byte> writable();
    // Empties the store and gives its memory back.
    void clear();

private:
    struct Block;
    // A block of its own, with room for at least bytes, holding what this
    // one holds.
    void detach(std::size_t room);

    Block* m_block = nullptr;
};

} // namespace dirdock
