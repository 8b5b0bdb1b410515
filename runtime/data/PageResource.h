#pragma once

#include <memory_resource>

namespace dirdock {

// A memory resource that takes every block as a mapping of its own and gives
// it back to the system when it is freed. Under a monotonic buffer it holds a
// listing's passing memory: small blocks from the allocator would stay with
// the listing thread's arena after the listing ends, one arena a window.
class PageResource final : public std::pmr::memory_resource {
private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* at, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;
};

} // namespace dirdock
