#include "FrameWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QWindowStateChangeEvent>

#include "runtime/qt/WindowState.h"

namespace dirdock {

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
    m_refusal.sizedByRuntime(this->size());
}

void FrameWindow::post(std::int32_t event)
{
    if (auto state = m_state.lock())
        state->postOnce(QueuedEvent{event, 0, 0, 0});
}

bool FrameWindow::event(QEvent* event)
{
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
        resize(*outcome.resize);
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
