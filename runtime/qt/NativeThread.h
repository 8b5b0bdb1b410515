#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace dirdock {

// A thread started with a stack of at least a given size, which
// std::thread cannot ask for. Each platform has a file of its own behind
// this class.
class NativeThread {
public:
    using Entry = void (*)(void* argument);

    // Starts entry(argument) on a new thread with that name, which tools
    // that look at the process show; nullopt when none started.
    static std::optional<NativeThread> start(std::size_t stackSize, const char* name, Entry entry, void* argument);

    void join();
    // Lets the thread go on alone; it cleans up after itself when it ends.
    void detach();

private:
    explicit NativeThread(std::uintptr_t handle) : m_handle(handle) {}

    std::uintptr_t m_handle;
};

} // namespace dirdock
