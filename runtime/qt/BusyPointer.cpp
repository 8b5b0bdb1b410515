/*
 * Puts the busy cursor over child windows whose procedure has been away from its loop for at least
 * Noticeable, and takes it off when the procedure comes back. WatchForBusyWindows reaches the
 * instance registered with SetBusyPointer and starts a 250 ms timer. On each tick, look() compares
 * the windows busy now with those in m_busy: it restores the ones that recovered and covers the
 * new ones. show() saves and clears each child's own cursor so that the window's busy cursor shows
 * through, and hide() puts those cursors back from the window's entry in m_busy.
 */
#include "BusyPointer.h"

#include "runtime/qt/WindowRegistry.h"

namespace dirdock {

namespace {

constexpr std::chrono::milliseconds LookEvery{250};

// A guarded pointer: once the registered instance is destroyed it reads as null, and
// WatchForBusyWindows does nothing.
QPointer<BusyPointer> running;

// The frame's procedure is the GUI thread: when it is busy, nothing runs
// to show anything, so only child windows are watched.
bool Watched(const WindowState& window, const WindowState& frame)
{
    return window.gui.window != nullptr && window.gui.opened && window.id != frame.id && !window.closed();
}

} // namespace

void WatchForBusyWindows()
{
    if (running != nullptr)
        running->watch();
}

void SetBusyPointer(BusyPointer* busy)
{
    running = busy;
}

BusyPointer::BusyPointer()
{
    connect(&m_timer, &QTimer::timeout, this, &BusyPointer::look);
}

BusyPointer::~BusyPointer()
{
    // Restores the windows still covered when the busy pointer goes away; an entry whose window Qt
    // has already deleted is skipped.
    for (auto& [key, busy] : m_busy) {
        if (busy.first != nullptr)
            hide(busy.first);
    }
}

void BusyPointer::watch()
{
    // Restarting an active timer would push its next tick back, so a stream of posted events could
    // keep delaying the check.
    if (!m_timer.isActive())
        m_timer.start(LookEvery);
}

// Looks only while some procedure is away, so an idle program never wakes.
void BusyPointer::look()
{
    const std::shared_ptr<WindowState> frame = FrameWindowState();
    std::map<QWidget*, QPointer<QWidget>> nowBusy;
    bool away = false;
    for (const std::shared_ptr<WindowState>& window : AllWindows()) {
        if (!frame || !Watched(*window, *frame))
            continue;
        const auto time = window->ownerAway();
        // away notes any procedure off its loop, even below Noticeable, so that the timer keeps
        // ticking until it can show the cursor; a window away 300 ms keeps polling alive but is
        // covered only once a later tick sees 500 ms or more.
        away = away || time > std::chrono::steady_clock::duration::zero();
        if (time >= Noticeable)
            nowBusy.emplace(window->gui.window.data(), window->gui.window);
    }
    // Polling ends here, and the next watch() call starts it again.
    if (!away)
        m_timer.stop();
    // An entry not busy now is restored and dropped, whether its procedure returned or its window
    // closed; erase returns the next iterator, so the walk goes on.
    for (auto it = m_busy.begin(); it != m_busy.end();) {
        if (nowBusy.contains(it->first)) {
            ++it;
            continue;
        }
        if (it->second.first != nullptr)
            hide(it->second.first);
        it = m_busy.erase(it);
    }
    // Only newly busy windows are covered. Calling show() again on a covered window would find its
    // children's cursors already unset and replace the saved list with an empty one.
    for (const auto& [key, widget] : nowBusy) {
        if (!m_busy.contains(key))
            show(widget);
    }
}

void BusyPointer::show(QWidget* window)
{
    std::vector<Saved> saved;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // WA_SetCursor marks a widget with a cursor of its own, which would hide the window's
        // cursor; only those widgets are saved and unset.
        if (child->testAttribute(Qt::WA_SetCursor)) {
            saved.push_back(Saved{child, child->cursor()});
            child->unsetCursor();
        }
    }
    m_busy[window] = {window, std::move(saved)};
    window->setCursor(Qt::BusyCursor);
}

void BusyPointer::hide(QWidget* window)
{
    window->unsetCursor();
    for (const Saved& saved : m_busy[window].second) {
        if (saved.widget != nullptr)
            saved.widget->setCursor(saved.cursor);
    }
}

} // namespace dirdock
