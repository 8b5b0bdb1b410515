#include "PageResource.h"

#include <new>

#include "PageMemory.h"

namespace dirdock {

// A mapping starts on a page, which is aligned enough for any object.
void* PageResource::do_allocate(std::size_t bytes, std::size_t alignment)
{
    if (alignment > pages::PageSize())
        throw std::bad_alloc();
    void* at = pages::Map(pages::MappedSize(bytes));
    if (at == nullptr)
        throw std::bad_alloc();
    return at;
}

void PageResource::do_deallocate(void* at, std::size_t bytes, std::size_t)
{
    pages::Unmap(at, pages::MappedSize(bytes));
}

bool PageResource::do_is_equal(const std::pmr::memory_resource& other) const noexcept
{
    return this == &other;
}

} // namespace dirdock
