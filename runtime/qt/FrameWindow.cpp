#include "FrameWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "runtime/qt/GuiMailbox.h"
#include "runtime/qt/WindowState.h"

namespace dirdock {

namespace {

// A Wayland compositor decides a window's state, and while it holds the
// window maximized, a window of another size breaks the protocol and the
// program is cut off. Other window systems take a new size at any time.
bool SizeHeldBy(Qt::WindowStates systemStates)
{
    return (systemStates & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
           QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

FrameWindow::FrameWindow(std::weak_ptr<WindowState> state, QSize definedSize)
    : m_state(std::move(state)), m_refusal(definedSize)
{
    setCentralWidget(new QMdiArea(this));
    resize(definedSize);
}

QMdiArea* FrameWindow::mdiArea() const
{
    return static_cast<QMdiArea*>(centralWidget());
}

void FrameWindow::addStatusSection(QLabel* label, int stretch)
{
    statusBar()->addWidget(label, stretch);
    m_sections.push_back(label);
}

void FrameWindow::showMessage(const QString& text)
{
    if (!m_sections.empty())
        m_sections.front()->setText(text);
}

QString FrameWindow::message() const
{
    return m_sections.empty() ? QString() : m_sections.front()->text();
}

void FrameWindow::resizeByRuntime(QSize size)
{
    apply(FrameRefusal::Outcome{.resize = size});
    m_refusal.sizedByRuntime(m_heldSize ? size : this->size());
}

void FrameWindow::resizeOwn(QSize size)
{
    if (SizeHeldBy(m_systemStates)) {
        m_heldSize = size;
        return;
    }
    m_heldSize.reset();
    resize(size);
}

// The window system's own word on the frame's state, which may come later
// than the state the runtime or the user asked for. The held size is
// applied once the frame has taken in the new state.
bool FrameWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::WindowStateChange && event->spontaneous()) {
        m_systemStates = windowHandle()->windowStates();
        if (m_heldSize && !SizeHeldBy(m_systemStates)) {
            // After the frame has taken in its new state.
            Mailbox().post([frame = QPointer<FrameWindow>(this)] {
                if (frame != nullptr && frame->m_heldSize)
                    frame->apply(FrameRefusal::Outcome{.resize = *frame->m_heldSize});
            });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrameWindow::post(std::int32_t event)
{
    if (auto state = m_state.lock())
        state->postOnce(QueuedEvent{event, 0, 0, 0});
}

bool FrameWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WinIdChange && windowHandle() != nullptr)
        windowHandle()->installEventFilter(this);
    // Status tips go to the first section, not over the whole bar.
    if (event->type() == QEvent::StatusTip) {
        showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void FrameWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!m_applying)
        apply(m_refusal.resized(size(), windowState() & Qt::WindowMinimized));
}

void FrameWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !m_applying) {
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        const Qt::WindowStates now = windowState();
        apply(m_refusal.stateChanged(before & Qt::WindowMaximized, before & Qt::WindowMinimized,
                                     now & Qt::WindowMaximized, now & Qt::WindowMinimized));
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        post(EvFocusGained);
    }
}

void FrameWindow::passEnded(std::int32_t event, std::int32_t flag)
{
    apply(m_refusal.passEnded(event, flag, size()));
}

void FrameWindow::apply(const FrameRefusal::Outcome& outcome)
{
    m_applying = true;
    if (outcome.unmaximize && isMaximized())
        setWindowState(windowState() & ~Qt::WindowMaximized);
    if (outcome.maximize)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (outcome.resize)
        resizeOwn(*outcome.resize);
    m_applying = false;
    if (outcome.post)
        post(*outcome.post);
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    // The procedure ends the frame: it closes and releases it.
    event->ignore();
    if (onCloseRequested)
        onCloseRequested();
}

} // namespace dirdock
