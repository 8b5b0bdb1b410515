#pragma once

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Runtime.h"
#include "runtime/qt/Condition.h"
#include "runtime/qt/Control.h"
#include "runtime/qt/DialogUnits.h"
#include "windows/WindowDefinition.h"

namespace dirdock {

// One event in a window's queue, with what the procedure may ask about it.
struct QueuedEvent {
    std::int32_t event = 0;
    std::int32_t control = 0;
    std::int32_t pointerX = 0;
    std::uint64_t consultId = 0; // nonzero for a held press awaiting its flag
};

// A procedure variable tied to a control.
struct Binding {
    int control = 0;
    FixedText<255>* text = nullptr;
    Queue* queue = nullptr;
};

// A unit value written to a property, with the pixels it produced, so that
// reading back gives the same units while those pixels are unchanged.
struct WrittenUnits {
    int units = 0;
    int pixels = 0;
};

// What only the GUI thread touches.
struct WindowWidgets {
    QPointer<QWidget> window;  // the frame or the sub-window
    QPointer<QWidget> content; // the client area the controls sit in
    std::vector<std::unique_ptr<Control>> controls; // control n at n - 1
    DialogUnits units;
    std::map<std::pair<int, int>, WrittenUnits> written; // (control, property)
    bool docked = false; // the toolbar: no caption, kept out of arranging
    bool opened = false;
    // Control n, or nullptr for a number the window does not have.
    Control* control(int n) const
    {
        return n >= 1 && n <= static_cast<int>(controls.size()) ? controls[n - 1].get() : nullptr;
    }
    QWidget* controlWidget(int n) const
    {
        Control* c = control(n);
        return c != nullptr ? c->widget() : nullptr;
    }
    // Called when a pass over EvSizing or EvRestoring ends, with its flag.
    std::function<void(std::int32_t event, std::int32_t flag)> passEnded;
};

// What only the thread that runs the window's procedure touches.
struct OwnerState {
    QueuedEvent current;
    std::vector<Binding> bindings;
};

// A window of the runtime: its event queue, shared between the GUI thread
// (which posts) and the procedure's thread (which takes), and the parts
// that each of them keeps for itself.
class WindowState {
public:
    using Clock = std::chrono::steady_clock;

    WindowState(WindowRef id, const WindowDefinition* definition);

    const WindowRef id;
    const WindowDefinition* const definition;

    // Any thread; nothing is queued once the window is closed.
    void post(const QueuedEvent& event);
    // Posts unless an event of that kind is still waiting to be taken.
    void postOnce(const QueuedEvent& event);
    void close();

    // Owner thread: the next event, waiting without spinning; nullopt once
    // the window is closed.
    std::optional<QueuedEvent> take();
    // Owner thread: whether the owner is waiting for the person (a dialog),
    // which is not being busy.
    void setOwnerWaiting(bool waiting);
    // How long the owner has been away from its loop; zero while it waits.
    Clock::duration ownerAway() const;

    bool closed() const;
    bool queued(std::int32_t event) const;
    // Whether the owner waits in its loop with no event left to take: all
    // it was told is handled.
    bool ownerIdle() const;

    // Entry text typed by the user, kept until the owner takes an event.
    void storeEntryText(int control, std::string text);
    // Whether text typed into the entry still waits for its variable.
    bool hasEntryText(int control) const;
    std::vector<std::pair<int, std::string>> takeEntryTexts();

    std::atomic<bool> released{false};
    WindowWidgets gui;
    OwnerState owner;

private:
    Condition m_queue; // guards the members below
    std::deque<QueuedEvent> m_events;
    bool m_closed = false;
    bool m_ownerIdle = false; // the owner sleeps in take()
    std::map<int, std::string> m_entryTexts;
    // When the owner left its loop, in clock ticks; 0 while it waits.
    std::atomic<Clock::rep> m_awaySince{0};
};

} // namespace dirdock
