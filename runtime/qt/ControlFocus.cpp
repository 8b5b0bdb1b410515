/*
 * Decides which control can take the keyboard focus and where a focus request lands. CanTakeFocus
 * checks the widget's own state, then walks up to its window, shrinking the visible rectangle at
 * each parent. FocusableControlFrom tries controls in definition order from the one requested,
 * wrapping around.
 */
#include "ControlFocus.h"

#include "runtime/qt/WindowState.h"

namespace dirdock {

bool CanTakeFocus(const QWidget* widget)
{
    if (widget == nullptr || !widget->isEnabled() || widget->isHidden() ||
        (widget->focusPolicy() & Qt::TabFocus) == 0)
        return false;
    // Every ancestor up to the window clips it.
    QRect seen = widget->rect();
    for (const QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (parent == nullptr || w->isHidden())
            break;
        // The rectangle is kept in the current widget's coordinates. Mapping it into the parent
        // and intersecting keeps only what the parent still shows, so a control at y 120 inside a
        // parent 100 pixels high ends up empty and is refused.
        seen = QRect(w->mapToParent(seen.topLeft()), seen.size()).intersected(parent->rect());
        if (seen.isEmpty())
            return false;
    }
    return true;
}

QWidget* FocusableControlFrom(const WindowWidgets& window, int control)
{
    const int count = static_cast<int>(window.controls.size());
    if (control < 1 || control > count)
        return nullptr;
    for (int step = 0; step < count; ++step) {
        // Wraps from the last control to the first: with 5 controls, a request for control 4 tries
        // 4, 5, 1, 2 and 3.
        QWidget* widget = window.controlWidget((control - 1 + step) % count + 1);
        if (CanTakeFocus(widget))
            return widget;
    }
    return nullptr;
}

} // namespace dirdock
