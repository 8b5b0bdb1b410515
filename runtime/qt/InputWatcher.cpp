/*
 * Filters events for the whole application. Each mouse event updates the last pointer position,
 * then goes through mouseEvent, which answers repeats of the same event once, and then through
 * decide. decide records a press as a key code and hands an alerted press to HeldPresses, where
 * other input for that window waits behind it. Returning true swallows the event. A focus change
 * shows the focused control's message in the frame's first status section. The global watcher is a
 * QPointer, so it reads null once the watcher is gone.
 */
#include "InputWatcher.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "runtime/qt/FrameWindow.h"
#include "runtime/qt/WindowRegistry.h"

namespace dirdock {

namespace {

// QPointer, so Watcher() and PointerXIn see nullptr after the watcher is destroyed.
QPointer<InputWatcher> watcher;

std::int32_t KeyCodeOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return KeyLeftButton;
    case Qt::RightButton:
        return KeyRightButton;
    default:
        // Other buttons give 0: they are neither recorded nor alerted.
        return 0;
    }
}

bool Alerted(const WindowState& window, std::int32_t keyCode)
{
    const auto keys = window.definition->alertedKeys;
    return std::find(keys.begin(), keys.end(), keyCode) != keys.end();
}

} // namespace

InputWatcher* Watcher()
{
    return watcher;
}

void SetWatcher(InputWatcher* w)
{
    watcher = w;
}

InputWatcher::InputWatcher()
{
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusChanged(now); });
}

bool InputWatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Recorded before the replay check, so replayed events move the pointer too.
        m_lastPointer = static_cast<QMouseEvent*>(event)->globalPosition();
        // Events for non-widgets, and events HeldPresses is replaying, pass through untouched.
        if (!watched->isWidgetType() || m_held.replaying())
            return false;
        return mouseEvent(static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(event));
    case QEvent::Enter:
        m_lastPointer = static_cast<QEnterEvent*>(event)->globalPosition();
        return false;
    default:
        return false;
    }
}

// True when the event is held for, or dropped with, a press its window's
// procedure decides on.
bool InputWatcher::mouseEvent(QWidget* widget, const QMouseEvent& event)
{
    // An event a widget ignored reaches its parents too: decide it once.
    const Seen seen{event.type(), event.timestamp(), event.globalPosition()};
    // A repeat is an event with the same type, timestamp and global position. Moves are always
    // decided afresh and never replace the remembered press or release.
    if (event.type() != QEvent::MouseMove && seen == m_lastSeen.event)
        return m_lastSeen.eaten;
    const bool eaten = decide(widget, event);
    if (event.type() != QEvent::MouseMove)
        m_lastSeen = LastSeen{seen, eaten};
    return eaten;
}

bool InputWatcher::decide(QWidget* widget, const QMouseEvent& event)
{
    std::shared_ptr<WindowState> window = WindowOfWidget(widget);
    // Only a press yields a key code. Releases, moves and double-clicks get 0 and can only be held
    // behind an earlier press.
    const std::int32_t keyCode = event.type() == QEvent::MouseButtonPress ? KeyCodeOf(event.button()) : 0;
    // Recorded before the window checks, so presses on widgets outside any defined window still
    // count.
    if (keyCode != 0)
        SetLastKeyCode(keyCode);
    if (!window || window->definition == nullptr)
        return false;
    if (keyCode != 0 && Alerted(*window, keyCode)) {
        m_held.holdPress(window, widget, event);
        return true;
    }
    // holdFollower also returns true for moves while a press is held; these are swallowed, not
    // queued.
    return m_held.holdFollower(window->id, widget, event);
}

void InputWatcher::pressAnswered(WindowRef window, std::uint64_t consultId, std::int32_t flag)
{
    m_held.answered(window, consultId, flag);
}

void InputWatcher::focusChanged(QWidget* now)
{
    std::shared_ptr<WindowState> frame = FrameWindowState();
    if (!frame || now == nullptr)
        return;
    auto* frameWidget = qobject_cast<FrameWindow*>(frame->gui.window.data());
    std::shared_ptr<WindowState> window = WindowOfWidget(now);
    if (frameWidget == nullptr || !window || window->definition == nullptr)
        return;
    const int control = ControlOfWidget(now);
    const auto controls = window->definition->controls;
    // Control numbers are 1-based: control 3 shows controls[2].message. Anything outside 1 to size
    // clears the status message.
    if (control < 1 || control > static_cast<int>(controls.size())) {
        frameWidget->showMessage(QString());
        return;
    }
    const std::string_view message = controls[control - 1].message;
    frameWidget->showMessage(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}

std::int32_t PointerXIn(const WindowState& window)
{
    const QWidget* content = window.gui.content;
    if (content == nullptr || watcher == nullptr)
        return 0;
    // Pixels from the content's left edge, floored into units. For example, pointer at 130, edge
    // at 100, 8 pixels per unit gives 3.75, so 3; a pointer 4 pixels left of the edge gives -0.5,
    // so -1.
    const double pixels = watcher->lastPointer().x() - content->mapToGlobal(QPointF(0, 0)).x();
    return static_cast<std::int32_t>(std::floor(pixels / window.gui.units.pixelsPerUnitX()));
}

} // namespace dirdock
