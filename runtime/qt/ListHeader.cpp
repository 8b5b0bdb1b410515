/*
 * Header whose section presses near a column edge that cannot be resized still count as presses,
 * and whose sort arrow comes only from showOrder. mousePressEvent clears m_pressReported, lets
 * QHeaderView handle the press, and checks whether the base emitted sectionPressed, which the
 * constructor's connection records. If it did not, and the left button pressed a clickable section
 * away from an interactive edge, the class emits sectionPressed itself.
 */
#include "ListHeader.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionHeader>

#include <utility>

namespace dirdock {

ListHeader::ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // Also fires for the emit in mousePressEvent, so the flag means any report of this press.
    connect(this, &QHeaderView::sectionPressed, this, [this] { m_pressReported = true; });
}

void ListHeader::mousePressEvent(QMouseEvent* event)
{
    m_pressReported = false;
    QHeaderView::mousePressEvent(event);
    // The base already reported the press, and emitting again would report it twice.
    if (m_pressReported || event->button() != Qt::LeftButton || !sectionsClickable())
        return;
    const int position = event->position().toPoint().x();
    const int section = logicalIndexAt(position);
    // A press on an interactive edge starts a resize drag, so it is left as the base handled it.
    if (section >= 0 && !grabsResizableEdge(position))
        emit sectionPressed(section);
}

void ListHeader::showOrder(int section, Qt::SortOrder order)
{
    // Unchanged state needs no repaint.
    if (section == m_orderSection && order == m_order)
        return;
    m_orderSection = section;
    m_order = order;
    viewport()->update();
}

void ListHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // Whatever indicator the base set is replaced, so only the section given to showOrder shows an
    // arrow.
    if (logicalIndex != m_orderSection)
        option->sortIndicator = QStyleOptionHeader::None;
    else
        option->sortIndicator = m_order == Qt::AscendingOrder ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown;
}

bool ListHeader::grabsResizableEdge(int position) const
{
    const int section = edgeSectionAt(position);
    return section >= 0 && sectionResizeMode(section) == QHeaderView::Interactive;
}

// The section whose right edge lies within the grip margin of the position,
// or -1. Near a section's left edge that is the visible section before it.
int ListHeader::edgeSectionAt(int position) const
{
    const int visual = visualIndexAt(position);
    if (visual < 0)
        return -1;
    const int section = logicalIndex(visual);
    const int start = sectionViewportPosition(section);
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    // With a section starting at 100, 80 wide and a grip of 4, positions below 104 are near its
    // start and above 176 near its end.
    bool nearStart = position < start + grip;
    bool nearEnd = position > start + sectionSize(section) - grip;
    if (isRightToLeft())
        std::swap(nearStart, nearEnd);
    if (nearStart) {
        // Hidden sections are skipped, so the edge belongs to the nearest visible section before.
        for (int before = visual - 1; before >= 0; --before) {
            if (!isSectionHidden(logicalIndex(before)))
                return logicalIndex(before);
        }
        return -1;
    }
    return nearEnd ? section : -1;
}

} // namespace dirdock
