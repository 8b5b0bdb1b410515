// GetProperty and SetProperty: numbers travel as their decimal text.

#include "core/Runtime.h"
#include "runtime/qt/ControlFactory.h"
#include "runtime/qt/GuiThread.h"
#include "runtime/qt/WindowGeometry.h"
#include "runtime/qt/WindowRegistry.h"

namespace dirdock {

namespace {

// Control 0 stands for the window itself, whose text is its title.
QString ReadText(WindowState& window, int control)
{
    if (control == 0)
        return window.gui.window != nullptr ? window.gui.window->windowTitle() : QString();
    const Control* c = window.gui.control(control);
    return c != nullptr ? c->text() : QString();
}

void WriteText(WindowState& window, int control, const QString& text)
{
    if (control == 0) {
        if (window.gui.window != nullptr)
            window.gui.window->setWindowTitle(text);
    } else if (Control* c = window.gui.control(control)) {
        c->setText(text);
    }
}

// Geometry reads as decimal units, empty when there are none. Text goes through ReadText. Any
// other property comes from the control, and is empty when the control is missing or gives no
// value.
std::string Read(WindowState& window, int control, Property property)
{
    if (IsGeometry(property)) {
        const std::optional<int> units = ReadUnits(window, control, property);
        return units ? std::to_string(*units) : std::string();
    }
    if (property == PropText)
        return ReadText(window, control).toStdString();
    const Control* c = window.gui.control(control);
    return c != nullptr ? c->read(property).value_or(std::string()) : std::string();
}

// Geometry text is turned into a number first. Text passes through DefinitionText before it is
// shown.
void Write(WindowState& window, int control, Property property, std::string_view value)
{
    if (IsGeometry(property))
        WriteUnits(window, control, property, ToNumber(value));
    else if (property == PropText)
        WriteText(window, control, DefinitionText(value));
    else if (Control* c = window.gui.control(control))
        c->write(property, value);
}

} // namespace

std::string GetProperty(WindowRef ref, std::int32_t control, Property property)
{
    // No accept sweep is ever started.
    if (property == PropAcceptSweep)
        return "0";
    std::shared_ptr<WindowState> window = FindWindow(ref);
    if (!window)
        return {};
    // The closed check runs inside the GUI call, so a window that closes between FindWindow and
    // the call reads as an empty string.
    return OnGui(
        [&] {
            if (window->closed() || window->gui.window == nullptr)
                return std::string();
            return Read(*window, control, property);
        },
        std::string());
}

void SetProperty(WindowRef ref, std::int32_t control, Property property, std::string_view value)
{
    std::shared_ptr<WindowState> window = FindWindow(ref);
    if (!window)
        return;
    // The write is skipped on a window that closed after it was found.
    OnGui([&] {
        if (!window->closed() && window->gui.window != nullptr)
            Write(*window, control, property, value);
    });
}

void SetProperty(WindowRef ref, std::int32_t control, Property property, std::int32_t value)
{
    // The number goes as its decimal text, -12 becoming "-12", down the same path as any text
    // value.
    SetProperty(ref, control, property, std::to_string(value));
}

} // namespace dirdock
