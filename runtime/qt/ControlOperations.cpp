// Focus, redrawing from bound variables, sound, key codes and bind scopes.

#include <QApplication>

#include <atomic>

#include "core/Runtime.h"
#include "runtime/qt/ControlFocus.h"
#include "runtime/qt/GuiThread.h"
#include "runtime/qt/WindowRegistry.h"

namespace dirdock {

namespace {

// One code for the whole program; the atomic lets any thread store or read it without a lock.
std::atomic<std::int32_t> lastKeyCode{0};
// Counted per thread, so each thread has its own depth; PopBindScope stops at zero, so an extra
// pop never makes it negative.
thread_local std::int32_t bindScopeDepth = 0;

ListSnapshot SnapshotOf(const Queue& queue)
{
    ListSnapshot snapshot;
    // Carries the queue's shared bytes, record size, field layout and last sort key, so the list
    // can draw from the copy without touching the queue.
    snapshot.shared = queue.snapshot();
    snapshot.recordSize = queue.recordSize();
    const auto fields = queue.layout().fields();
    snapshot.fields.assign(fields.begin(), fields.end());
    snapshot.sortKey = queue.lastSortKey();
    return snapshot;
}

// The copy is made here, on the procedure's thread that owns the variable;
// only the copy crosses to the GUI thread. A list's copy shares the queue's
// bytes until the queue next changes.
void RedisplayBinding(WindowState& window, const Binding& binding)
{
    if (binding.text != nullptr) {
        // The text is trimmed and decoded from UTF-8 here, on the calling thread; only the
        // finished QString is used on the GUI thread.
        const QString text = QString::fromUtf8(binding.text->trimmed().data(),
                                               static_cast<qsizetype>(binding.text->trimmed().size()));
        OnGui([&] {
            // The control is looked up again on the GUI thread, and a number with no control there
            // is skipped.
            if (Control* control = window.gui.control(binding.control))
                control->showText(text);
        });
    } else if (binding.queue != nullptr) {
        ListSnapshot snapshot = SnapshotOf(*binding.queue);
        OnGui([&] {
            if (Control* control = window.gui.control(binding.control))
                control->showRecords(std::move(snapshot));
        });
    }
}

} // namespace

void SelectControl(std::int32_t control, std::int32_t, std::int32_t)
{
    std::shared_ptr<WindowState> window = CurrentWindow();
    if (!window)
        return;
    OnGui([&] {
        // The window is tested for closing again on the GUI thread, where its widgets are touched.
        if (window->closed())
            return;
        if (QWidget* widget = FocusableControlFrom(window->gui, control))
            widget->setFocus(Qt::OtherFocusReason);
    });
}

void Redisplay(std::int32_t control, std::int32_t)
{
    std::shared_ptr<WindowState> window = CurrentWindow();
    if (!window || window->closed())
        return;
    for (const Binding& binding : window->owner.bindings) {
        // A control of 0 redisplays every binding; any other number redisplays only that control's
        // bindings.
        if (control == 0 || binding.control == control)
            RedisplayBinding(*window, binding);
    }
}

void Beep(std::int32_t, std::int32_t)
{
    OnGui([] { QApplication::beep(); });
}

std::int32_t LastKeyCode()
{
    return lastKeyCode.load();
}

void SetLastKeyCode(std::int32_t code)
{
    lastKeyCode.store(code);
}

void PushBindScope(std::int32_t)
{
    ++bindScopeDepth;
}

void PopBindScope()
{
    if (bindScopeDepth > 0)
        --bindScopeDepth;
}

} // namespace dirdock
