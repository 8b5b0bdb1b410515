#include "ChildWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>

namespace dirdock {

ChildWindow::ChildWindow(Qt::WindowFlags flags) : QMdiSubWindow(nullptr, flags)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
}

QSize ChildWindow::frameExtra() const
{
    QMargins margins = contentsMargins();
    if (layout() != nullptr)
        margins += layout()->contentsMargins();
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

QSize ChildWindow::clientSize() const
{
    return size() - frameExtra();
}

void ChildWindow::resizeClient(QSize client)
{
    if (m_leastClient.isValid())
        applyLeastSize(m_leastClient.boundedTo(client));
    resize(client + frameExtra());
}

void ChildWindow::setLeastClientSize(QSize client)
{
    m_leastClient = client;
    applyLeastSize(client.boundedTo(clientSize()));
}

void ChildWindow::applyLeastSize(QSize client)
{
    setMinimumSize(client.expandedTo(QSize(0, 0)) + frameExtra());
}

void ChildWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (onCloseRequested)
        onCloseRequested();
}

} // namespace dirdock

namespace dirdock {

// The system menu's own Ctrl+F4 is gone while the window is maximized, and
// depends on the style; a key its controls leave alone comes here.
void ChildWindow::keyPressEvent(QKeyEvent* event)
{
    if (closesByKey && event->key() == Qt::Key_F4 && event->modifiers() == Qt::ControlModifier) {
        event->accept();
        close();
        return;
    }
    QMdiSubWindow::keyPressEvent(event);
}

} // namespace dirdock
