// Threads with a chosen stack size through POSIX threads.

#include "NativeThread.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace dirdock {

namespace {

// Handed from start to the new thread on the heap; Run takes ownership of it, and start deletes it
// only when no thread was created.
struct Start {
    NativeThread::Entry entry;
    void* argument;
    const char* name;
};

void* Run(void* start)
{
    // Owning the record frees it once entry returns, so nothing else has to know when the thread
    // is done with it.
    const std::unique_ptr<Start> owned(static_cast<Start*>(start));
    pthread_setname_np(pthread_self(), owned->name);
    owned->entry(owned->argument);
    return nullptr;
}

// Rounded up to whole pages, as pthread_attr_setstacksize may insist.
std::size_t WholePages(std::size_t size)
{
    // When sysconf gives no page size, 4096 is assumed. With 4096-byte pages, a request of 5000
    // bytes that is above PTHREAD_STACK_MIN becomes (5000 + 4095) / 4096 * 4096 = 8192.
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t pageSize = page > 0 ? static_cast<std::size_t>(page) : 4096;
    return (std::max<std::size_t>(size, PTHREAD_STACK_MIN) + pageSize - 1) / pageSize * pageSize;
}

} // namespace

std::optional<NativeThread> NativeThread::start(std::size_t stackSize, const char* name, Entry entry, void* argument)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return std::nullopt;
    pthread_attr_setstacksize(&attributes, WholePages(stackSize));
    auto* start = new Start{entry, argument, name};
    pthread_t handle;
    const int failed = pthread_create(&handle, &attributes, &Run, start);
    pthread_attr_destroy(&attributes);
    if (failed != 0) {
        delete start;
        return std::nullopt;
    }
    // The pthread handle is kept as an integer in the class, so it must fit one.
    static_assert(sizeof(pthread_t) <= sizeof(std::uintptr_t));
    return NativeThread(static_cast<std::uintptr_t>(handle));
}

void NativeThread::join()
{
    pthread_join(static_cast<pthread_t>(m_handle), nullptr);
}

void NativeThread::detach()
{
    pthread_detach(static_cast<pthread_t>(m_handle));
}

} // namespace dirdock
