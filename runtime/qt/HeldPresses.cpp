/*
 * Holds mouse input per window while its procedure decides on a press. Each window has a deque of
 * held events, where a press and the input after it form one group. putFirst sends the front press
 * as EvKeyPreAlert under a fresh consult id. answered accepts only that id, carries out or drops
 * the group, then puts the next press. After a dropped press whose release has not come yet,
 * dropUntilRelease swallows input up to that release. replay sets m_replaying so that the input
 * watcher lets replayed events through.
 */
#include "HeldPresses.h"

#include <QApplication>

#include "runtime/qt/InputWatcher.h"
#include "runtime/qt/WindowRegistry.h"

namespace dirdock {

namespace {

// Releases and double-clicks never start a group; they follow the press before them.
bool IsPress(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress;
}

// The presses and the input after them up to the next press.
template <class T, class F>
void TakeFirstPress(std::deque<T>& held, F&& each)
{
    // The front is always a press when called. With [press A, release A, press B], press A and
    // release A are handed to each and press B stays.
    if (held.empty())
        return;
    do {
        each(held.front());
        held.pop_front();
    } while (!held.empty() && !IsPress(held.front().type));
}

} // namespace

void HeldPresses::holdPress(const std::shared_ptr<WindowState>& state, QWidget* target, const QMouseEvent& event)
{
    // operator[] creates the entry on a window's first press.
    Window& window = m_windows[state->id];
    window.state = state;
    // A new press ends any dropping still waiting for an older press's release.
    window.dropUntilRelease = false;
    window.held.push_back(Held{target, event.type(), event.position(), event.scenePosition(),
                               event.globalPosition(), event.button(), event.buttons(), event.modifiers(),
                               event.pointingDevice(), event.timestamp()});
    // consultId 0 means no press is out with the procedure; otherwise this press waits its turn
    // behind the one that is.
    if (window.consultId == 0)
        putFirst(state->id, window);
}

bool HeldPresses::holdFollower(WindowRef ref, QWidget* target, const QMouseEvent& event)
{
    const auto found = m_windows.find(ref);
    if (found == m_windows.end())
        return false;
    Window& window = found->second;
    // With nothing held, the event belongs to this class only while a dropped press's release is
    // awaited. That release is swallowed too and ends the wait.
    if (window.held.empty()) {
        if (!window.dropUntilRelease)
            return false;
        if (event.type() == QEvent::MouseButtonRelease)
            m_windows.erase(found);
        return true;
    }
    // Moves while held are not replayed: only where buttons went matters.
    if (event.type() != QEvent::MouseMove)
        window.held.push_back(Held{target, event.type(), event.position(), event.scenePosition(),
                                   event.globalPosition(), event.button(), event.buttons(), event.modifiers(),
                                   event.pointingDevice(), event.timestamp()});
    return true;
}

void HeldPresses::putFirst(WindowRef ref, Window& window)
{
    std::shared_ptr<WindowState> state = window.state.lock();
    if (!state || state->closed()) {
        // A press whose window closed first goes quietly.
        m_windows.erase(ref);
        return;
    }
    const Held& press = window.held.front();
    // Ids start at 1, so 0 keeps meaning that nothing has been put.
    window.consultId = ++m_nextConsultId;
    window.control = ControlOfWidget(press.target);
    state->post(QueuedEvent{EvKeyPreAlert, window.control, PointerXIn(*state), window.consultId});
}

void HeldPresses::answered(WindowRef ref, std::uint64_t consultId, std::int32_t flag)
{
    const auto found = m_windows.find(ref);
    // An answer for an id that is no longer the current one is ignored, for example after forget
    // and a new press.
    if (found == m_windows.end() || found->second.consultId != consultId)
        return;
    Window& window = found->second;
    window.consultId = 0;
    std::shared_ptr<WindowState> state = window.state.lock();
    // Only flag 1 carries the press out. Any other flag, or a window gone or closed, drops it.
    if (flag == 1 && state && !state->closed())
        carryOut(window);
    else
        drop(window);
    // An entry still awaiting a dropped press's release is kept so that holdFollower can swallow
    // that release.
    if (!window.held.empty())
        putFirst(ref, window);
    else if (!window.dropUntilRelease)
        m_windows.erase(ref);
}

void HeldPresses::carryOut(Window& window)
{
    const int control = window.control;
    TakeFirstPress(window.held, [this](const Held& held) { replay(held); });
    if (std::shared_ptr<WindowState> state = window.state.lock())
        state->post(QueuedEvent{EvKeyAlerted, control, 0, 0});
}

void HeldPresses::drop(Window& window)
{
    bool released = false;
    TakeFirstPress(window.held, [&](const Held& held) { released = held.type == QEvent::MouseButtonRelease; });
    // A dropped group that ended in its release needs nothing more. With only [press] held,
    // released is false and the queue empties, so the release still to come gets dropped.
    window.dropUntilRelease = !released && window.held.empty();
}

void HeldPresses::replay(const Held& held)
{
    // QPointer becomes null when the target widget is destroyed; such an event is skipped.
    if (held.target == nullptr)
        return;
    QMouseEvent event(held.type, held.local, held.scene, held.global, held.button, held.buttons, held.modifiers,
                      held.device);
    event.setTimestamp(held.timestamp);
    // sendEvent delivers synchronously, so the flag covers the replayed event's whole trip through
    // the application's event filters.
    m_replaying = true;
    QApplication::sendEvent(held.target, &event);
    m_replaying = false;
}

} // namespace dirdock
