/*
 * Reads and writes the x, y, width and height of a window (control 0) or of one of its controls in
 * dialog units, converting through the window's DialogUnits scale. Writes go through Apply, which
 * moves or resizes, and Resize, which chooses the path by widget kind. Each write the widget takes
 * exactly is remembered in gui.written by (control, property). A later read returns those units
 * while the pixels still match, so a written value reads back unchanged instead of being converted
 * again.
 */
#include "WindowGeometry.h"

#include <algorithm>

#include "runtime/qt/ChildWindow.h"
#include "runtime/qt/FrameWindow.h"
#include "runtime/qt/WindowContent.h"
#include "runtime/qt/WindowState.h"

namespace dirdock {

namespace {

// X and width use the horizontal scale; Y and height use the vertical one.
bool Horizontal(Property property)
{
    return property == PropX || property == PropWidth;
}

// Control 0 is the window itself; any other number goes through controlWidget, which gives nullptr
// for a number the window does not have.
QWidget* Target(WindowState& window, int control)
{
    if (control == 0)
        return window.gui.window;
    return window.gui.controlWidget(control);
}

// For control 0 of a ChildWindow, the size is the client size rather than the widget's outer size.
QSize SizeOf(QWidget* widget, int control)
{
    if (auto* child = qobject_cast<ChildWindow*>(widget); child != nullptr && control == 0)
        return child->clientSize();
    return widget->size();
}

// Any property other than X, Y and width reads as height; IsGeometry picks out the four this
// handles.
int PixelsOf(QWidget* widget, int control, Property property)
{
    switch (property) {
    case PropX:
        return widget->x();
    case PropY:
        return widget->y();
    case PropWidth:
        return SizeOf(widget, control).width();
    default:
        return SizeOf(widget, control).height();
    }
}

// For control 0 of a child window, the content is told the size before the client area is resized.
// At control 0, a widget that is neither a child nor a frame window is left as it is.
void Resize(WindowState& window, QWidget* widget, int control, QSize size)
{
    if (control != 0) {
        widget->resize(size);
    } else if (auto* child = qobject_cast<ChildWindow*>(widget)) {
        if (auto* content = qobject_cast<WindowContent*>(window.gui.content.data()))
            content->acceptSize(size);
        child->resizeClient(size);
    } else if (auto* frame = qobject_cast<FrameWindow*>(widget)) {
        frame->resizeByRuntime(size);
    }
}

// Positions are moved to as given. Sizes below zero are clamped to 0, so a width of -5 becomes 0,
// while the other dimension keeps its current size.
void Apply(WindowState& window, QWidget* widget, int control, Property property, int pixels)
{
    QSize size = SizeOf(widget, control);
    switch (property) {
    case PropX:
        widget->move(pixels, widget->y());
        return;
    case PropY:
        widget->move(widget->x(), pixels);
        return;
    case PropWidth:
        size.setWidth(std::max(pixels, 0));
        break;
    default:
        size.setHeight(std::max(pixels, 0));
        break;
    }
    Resize(window, widget, control, size);
}

} // namespace

bool IsGeometry(Property property)
{
    return property == PropX || property == PropY || property == PropWidth || property == PropHeight;
}

std::optional<int> ReadUnits(WindowState& window, int control, Property property)
{
    QWidget* widget = Target(window, control);
    if (widget == nullptr)
        return std::nullopt;
    const int pixels = PixelsOf(widget, control, property);
    const auto written = window.gui.written.find({control, property});
    // Stored units win only while the widget still has the pixels they produced; after a resize
    // from elsewhere, the pixels are converted afresh.
    if (written != window.gui.written.end() && written->second.pixels == pixels)
        return written->second.units;
    const DialogUnits& units = window.gui.units;
    return Horizontal(property) ? units.toUnitsX(pixels) : units.toUnitsY(pixels);
}

void WriteUnits(WindowState& window, int control, Property property, int units)
{
    QWidget* widget = Target(window, control);
    if (widget == nullptr)
        return;
    const DialogUnits& scale = window.gui.units;
    // Units are turned into pixels on the scale of the property's direction before being applied.
    const int pixels = Horizontal(property) ? scale.toPixelsX(units) : scale.toPixelsY(units);
    Apply(window, widget, control, property, pixels);
    // A control the procedure placed keeps that place as the window grows.
    if (auto* content = qobject_cast<WindowContent*>(window.gui.content.data()); content != nullptr && control != 0)
        content->controlLayout().rebase(widget, content->size());
    // Remember the units only where the widget took the pixels asked for.
    if (PixelsOf(widget, control, property) == pixels)
        window.gui.written[{control, property}] = WrittenUnits{units, pixels};
    else
        window.gui.written.erase({control, property});
}

} // namespace dirdock
