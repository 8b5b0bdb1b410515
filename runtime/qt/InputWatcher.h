#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include "runtime/qt/HeldPresses.h"

#include <cstdint>


namespace dirdock {

class WindowState;

// Watches input for the whole application: remembers where the pointer
// last was, records mouse presses as key codes, holds an alerted press
// until its window's procedure has decided on it, and shows a control's
// status-bar message while it has the focus.
class InputWatcher : public QObject {
    Q_OBJECT

public:
    InputWatcher();

    QPointF lastPointer() const { return m_lastPointer; }

    // The flag that ended the pass of a held press (GUI thread).
    void pressAnswered(WindowRef window, std::uint64_t consultId, std::int32_t flag);
    void windowClosed(WindowRef window) { m_held.forget(window); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mouseEvent(QWidget* widget, const QMouseEvent& event);
    bool decide(QWidget* widget, const QMouseEvent& event);
    void focusChanged(QWidget* now);

    HeldPresses m_held;

    QPointF m_lastPointer;
    struct Seen {
        QEvent::Type type = QEvent::None;
        quint64 timestamp = 0;
        QPointF position;
        bool operator==(const Seen&) const = default;
    };
    struct LastSeen {
        Seen event;
        bool eaten = false;
    } m_lastSeen;
};

// The watcher of the running runtime (GUI thread), nullptr when none.
InputWatcher* Watcher();
void SetWatcher(InputWatcher* watcher);

// The last pointer position in a window's units relative to its client area.
std::int32_t PointerXIn(const WindowState& window);

} // namespace dirdock
