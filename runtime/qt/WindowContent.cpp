/*
 * The client area of a child window. It paints its wallpaper tiled, with an optional focus frame,
 * and keeps its covering children over all of it. It reports a resize only when the new size
 * differs from the last one it was given or has seen.
 */
#include "WindowContent.h"

#include <QPainter>
#include <QResizeEvent>

namespace dirdock {

WindowContent::WindowContent(const QImage& wallpaper)
    : m_wallpaper(wallpaper.isNull() ? QPixmap() : QPixmap::fromImage(wallpaper))
{
}

void WindowContent::addCoveringChild(QWidget* child)
{
    m_covering.push_back(child);
    child->setGeometry(rect());
}

void WindowContent::acceptSize(QSize size)
{
    m_acceptedSize = size;
}

void WindowContent::setFocusMark(bool shown)
{
    if (m_focusMark == shown)
        return;
    m_focusMark = shown;
    update();
}

void WindowContent::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Tiled at its own size: the bitmap is drawn as made, never scaled.
    if (!m_wallpaper.isNull())
        painter.drawTiledPixmap(rect(), m_wallpaper);
    if (m_focusMark) {
        constexpr int Width = 2;
        painter.setPen(QPen(palette().color(QPalette::Highlight), Width));
        // The pen is centred on the rectangle's edge, so pulling the rectangle in by half the pen
        // width keeps the whole 2-pixel frame inside the widget.
        painter.drawRect(rect().adjusted(Width / 2, Width / 2, -Width / 2, -Width / 2));
    }
}

void WindowContent::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QWidget* child : m_covering)
        child->setGeometry(rect());
    m_layout.place(size());
    // A size passed to acceptSize beforehand passes silently. Any other size is remembered, so the
    // same size is reported once.
    if (size() == m_acceptedSize)
        return;
    m_acceptedSize = size();
    if (onResizedByOthers)
        onResizedByOthers();
}

} // namespace dirdock
