#pragma once

#include <QWidget>

namespace dirdock {

struct WindowWidgets;

// Whether a person can see a control to type into it: shown, enabled,
// taking the keyboard focus, and not cut away by its window's client area
// (a collapsed window hides controls that are still shown).
bool CanTakeFocus(const QWidget* widget);

// The control to focus when a procedure selects `control`: that one when it
// can take the focus, else the next one in definition order that can, as
// dialogs do with their labels; nullptr when none can.
QWidget* FocusableControlFrom(const WindowWidgets& window, int control);

} // namespace dirdock
