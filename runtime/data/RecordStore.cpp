#include "RecordStore.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

#include "PageMemory.h"

namespace dirdock {

// The bytes and how many copies share them. The count is the only thing
// two threads touch at once: a store changes its bytes only when the count,
// read with acquire, says no other copy holds them, and a copy that lets go
// does so with release, so its last reads happen before those changes.
struct RecordStore::Block {
    std::atomic<std::uint32_t> copies{1};
    std::byte* data = nullptr;
    std::size_t size = 0;
    std::size_t mapped = 0;
    std::size_t touched = 0;

    explicit Block(std::size_t room) : mapped(pages::MappedSize(room))
    {
        data = static_cast<std::byte*>(pages::Map(mapped));
        if (data == nullptr)
            throw std::bad_alloc();
    }
    ~Block() { pages::Unmap(data, mapped); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    void grow(std::size_t room)
    {
        const std::size_t bytes = pages::RoundUp(room);
        void* moved = pages::Grow(data, mapped, bytes);
        if (moved == nullptr)
            throw std::bad_alloc();
        data = static_cast<std::byte*>(moved);
        mapped = bytes;
    }
};

RecordStore::RecordStore(const RecordStore& other) : m_block(other.m_block)
{
    if (m_block != nullptr)
        m_block->copies.fetch_add(1, std::memory_order_relaxed);
}

RecordStore::RecordStore(RecordStore&& other) noexcept : m_block(other.m_block)
{
    other.m_block = nullptr;
}

RecordStore& RecordStore::operator=(const RecordStore& other)
{
    RecordStore copy(other);
    std::swap(m_block, copy.m_block);
    return *this;
}

RecordStore& RecordStore::operator=(RecordStore&& other) noexcept
{
    std::swap(m_block, other.m_block);
    return *this;
}

RecordStore::~RecordStore()
{
    clear();
}

std::span<const std::byte> RecordStore::bytes() const
{
    return m_block == nullptr ? std::span<const std::byte>() : std::span<const std::byte>(m_block->data, m_block->size);
}

std::size_t RecordStore::size() const
{
    return m_block == nullptr ? 0 : m_block->size;
}

bool RecordStore::shared() const
{
    return m_block != nullptr && m_block->copies.load(std::memory_order_acquire) > 1;
}

std::size_t RecordStore::residentBytes() const
{
    return m_block == nullptr ? 0 : pages::RoundUp(m_block->touched);
}

void RecordStore::detach(std::size_t room)
{
    auto* own = new Block(std::max(room, size()));
    if (m_block != nullptr && m_block->size > 0)
        std::memcpy(own->data, m_block->data, m_block->size);
    own->size = size();
    own->touched = own->size;
    clear();
    m_block = own;
}

void RecordStore::reserve(std::size_t bytes)
{
    if (m_block == nullptr && bytes == 0)
        return;
    if (m_block == nullptr || shared())
        detach(bytes);
    else if (bytes > m_block->mapped)
        m_block->grow(bytes);
}

void RecordStore::append(const void* bytes, std::size_t count)
{
    if (count == 0)
        return;
    const std::size_t needed = size() + count;
    if (m_block == nullptr || shared() || needed > m_block->mapped) {
        // Doubling keeps appends linear; the room beyond the end is only
        // address space until it is written.
        const std::size_t room = std::max(needed, m_block == nullptr ? 0 : 2 * m_block->mapped);
        reserve(room);
    }
    std::memcpy(m_block->data + m_block->size, bytes, count);
    m_block->size = needed;
    m_block->touched = std::max(m_block->touched, needed);
}

std::span<std::byte> RecordStore::writable()
{
    if (m_block == nullptr)
        return {};
    if (shared())
        detach(size());
    return {m_block->data, m_block->size};
}

void RecordStore::clear()
{
    if (m_block != nullptr && m_block->copies.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete m_block;
    m_block = nullptr;
}

} // namespace dirdock
