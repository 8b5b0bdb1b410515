/*
 * Keeps a window's event queue under one Condition: the GUI thread posts into it and the owner's
 * thread takes from it, blocking in take() until an event arrives or the window closes. Closing
 * empties the queue and turns every later post into a no-op. Entry texts share the same lock. The
 * time the owner has been away is kept as an atomic tick count, read without the lock.
 */
#include "WindowState.h"

#include <algorithm>

#include "runtime/qt/BusyPointer.h"
#include "runtime/qt/GuiThread.h"

namespace dirdock {

WindowState::WindowState(WindowRef id, const WindowDefinition* definition)
    : id(id), definition(definition)
{
}

void WindowState::post(const QueuedEvent& event)
{
    // Events posted after close() are dropped.
    m_queue.change([&] {
        if (!m_closed)
            m_events.push_back(event);
    });
    if (IsGuiThread())
        WatchForBusyWindows();
}

void WindowState::postOnce(const QueuedEvent& event)
{
    m_queue.change([&] {
        // Only the event kind is compared, so a waiting event for another control or pointer
        // position still blocks this one.
        const bool waiting = std::any_of(m_events.begin(), m_events.end(),
                                         [&](const QueuedEvent& e) { return e.event == event.event; });
        if (!m_closed && !waiting)
            m_events.push_back(event);
    });
    if (IsGuiThread())
        WatchForBusyWindows();
}

bool WindowState::queued(std::int32_t event) const
{
    return m_queue.read([&] {
        return std::any_of(m_events.begin(), m_events.end(),
                           [event](const QueuedEvent& e) { return e.event == event; });
    });
}

void WindowState::close()
{
    m_queue.change([&] {
        m_closed = true;
        m_events.clear();
    });
}

bool WindowState::ownerIdle() const
{
    return m_queue.read([&] { return m_ownerIdle && m_events.empty(); });
}

bool WindowState::closed() const
{
    return m_queue.read([&] { return m_closed; });
}

std::optional<QueuedEvent> WindowState::take()
{
    // Marked waiting, so ownerAway() reads zero while the owner sleeps here.
    setOwnerWaiting(true);
    std::optional<QueuedEvent> event;
    // The predicate runs under the lock on each wake. Finding the queue empty marks the owner idle
    // for ownerIdle(), and a closed window ends the wait with nullopt.
    m_queue.waitUntil([&] {
        if (m_closed)
            return true;
        m_ownerIdle = m_events.empty();
        if (m_ownerIdle)
            return false;
        event = m_events.front();
        m_events.pop_front();
        return true;
    });
    setOwnerWaiting(false);
    return event;
}

void WindowState::setOwnerWaiting(bool waiting)
{
    // Clamped to at least 1 because 0 means waiting; a clock reading of 0 ticks would otherwise be
    // taken for it.
    m_awaySince.store(waiting ? 0 : std::max<Clock::rep>(Clock::now().time_since_epoch().count(), 1));
}

WindowState::Clock::duration WindowState::ownerAway() const
{
    const Clock::rep since = m_awaySince.load();
    if (since == 0)
        return Clock::duration::zero();
    return Clock::now() - Clock::time_point(Clock::duration(since));
}

void WindowState::storeEntryText(int control, std::string text)
{
    m_queue.change([&] { m_entryTexts[control] = std::move(text); });
}

bool WindowState::hasEntryText(int control) const
{
    return m_queue.read([&] { return m_entryTexts.contains(control); });
}

std::vector<std::pair<int, std::string>> WindowState::takeEntryTexts()
{
    // The texts come back in ascending control order, as the map keeps them, and the map is left
    // empty.
    return m_queue.read([&] {
        std::vector<std::pair<int, std::string>> texts(m_entryTexts.begin(), m_entryTexts.end());
        m_entryTexts.clear();
        return texts;
    });
}

} // namespace dirdock
