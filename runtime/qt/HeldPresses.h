#pragma once

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "core/Runtime.h"

namespace dirdock {

class WindowState;

// Presses of an alerted key, held while their window's procedure decides.
//
// The GUI thread never waits for a procedure: a press is held, its window
// gets EvKeyPreAlert, and the GUI thread goes on. When the procedure ends
// that pass with 1, the press, and the mouse input that followed it while
// it was held, are carried out on the widgets they were meant for, and
// EvKeyAlerted is queued; with 0 they are dropped. A window's presses are
// put to its procedure one at a time, in the order they came, so that it
// sees each EvKeyPreAlert followed by its EvKeyAlerted. GUI thread only.
class HeldPresses {
public:
    // A press of an alerted key: held, and put to the procedure when it is
    // the window's first. False when the press is not held.
    void holdPress(const std::shared_ptr<WindowState>& window, QWidget* target, const QMouseEvent& event);
    // Other mouse input for a window that holds a press waits behind it.
    // True when the event was held, or is dropped with the press before it.
    bool holdFollower(WindowRef window, QWidget* target, const QMouseEvent& event);
    // The flag that ended the pass of a held press.
    void answered(WindowRef window, std::uint64_t consultId, std::int32_t flag);

    // A closed window's presses go quietly.
    void forget(WindowRef window) { m_windows.erase(window); }

    // Whether an event is one this class is carrying out.
    bool replaying() const { return m_replaying; }

private:
    struct Held {
        QPointer<QWidget> target;
        QEvent::Type type;
        QPointF local;
        QPointF scene;
        QPointF global;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        const QPointingDevice* device;
        quint64 timestamp;
    };
    struct Window {
        std::weak_ptr<WindowState> state;
        std::deque<Held> held;
        std::uint64_t consultId = 0; // of the first held press, once put
        int control = 0;             // the control it was pressed on
        // A dropped press's release is dropped too.
        bool dropUntilRelease = false;
    };

    void putFirst(WindowRef ref, Window& window);
    void carryOut(Window& window);
    void drop(Window& window);
    void replay(const Held& held);

    std::map<WindowRef, Window> m_windows;
    std::uint64_t m_nextConsultId = 0;
    bool m_replaying = false;
};

} // namespace dirdock
