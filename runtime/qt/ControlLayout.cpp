/*
 * Keeps each control's base rectangle at the design size and finds its place at another size by
 * adding the size difference to the start or to the length on each axis. place() applies this to
 * every widget that still exists. rebase() runs it backwards, so a geometry the runtime set
 * directly becomes the new base.
 */
#include "ControlLayout.h"

#include <algorithm>

namespace dirdock {

namespace {

struct Span {
    int start;
    int length;
};

Span Grown(Span base, Growth growth, int extra)
{
    switch (growth) {
    case Growth::Move:
        return {base.start + extra, base.length};
    case Growth::Stretch:
        // Stretching never gives a negative length: a control 30 pixels wide shrunk by 50 gets 0.
        return {base.start, std::max(0, base.length + extra)};
    case Growth::Stay:
        break;
    }
    return base;
}

// The inverse of Grown, for a span the runtime placed.
Span Based(Span placed, Growth growth, int extra)
{
    switch (growth) {
    case Growth::Move:
        return {placed.start - extra, placed.length};
    case Growth::Stretch:
        // Not clamped, unlike Grown. A width of 20 set when the area is 40 wider than designed
        // gives a base of -20; that grows back to 20 at this size and to 0 at the design size.
        return {placed.start, placed.length - extra};
    case Growth::Stay:
        break;
    }
    return placed;
}

} // namespace

QRect ControlLayout::grown(QRect base, Growth across, Growth down, QSize extra)
{
    const Span x = Grown({base.x(), base.width()}, across, extra.width());
    const Span y = Grown({base.y(), base.height()}, down, extra.height());
    return {x.start, y.start, x.length, y.length};
}

void ControlLayout::add(QWidget* widget, QRect base, Growth across, Growth down)
{
    m_entries.push_back(Entry{widget, base, across, down});
}

void ControlLayout::place(QSize client) const
{
    const QSize extra = client - m_designSize;
    for (const Entry& entry : m_entries) {
        // A widget Qt has deleted reads as null through QPointer; it is skipped but keeps its
        // entry.
        if (entry.widget != nullptr)
            entry.widget->setGeometry(grown(entry.base, entry.across, entry.down, extra));
    }
}

void ControlLayout::rebase(QWidget* widget, QSize client)
{
    const QSize extra = client - m_designSize;
    for (Entry& entry : m_entries) {
        // Each entry for this widget is rebased, should the widget have been added more than once.
        if (entry.widget != widget)
            continue;
        const QRect placed = widget->geometry();
        // The base may be narrower than nothing: at this size the control
        // still has the width the runtime gave it.
        const Span x = Based({placed.x(), placed.width()}, entry.across, extra.width());
        const Span y = Based({placed.y(), placed.height()}, entry.down, extra.height());
        entry.base = QRect(x.start, y.start, x.length, y.length);
    }
}

} // namespace dirdock
