#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

#include "windows/WindowDefinition.h"

namespace dirdock {

// Keeps a window's controls where their definition puts them relative to
// the edges they follow. Each control has a base geometry: its place when
// the client area has the definition's size. At any other size a control
// moves or stretches by the difference, as its definition's growth says.
class ControlLayout {
public:
    void setDesignSize(QSize size) { m_designSize = size; }
    QSize designSize() const { return m_designSize; }

    void add(QWidget* widget, QRect base, Growth across, Growth down);
    // Places every control for a client area of the given size.
    void place(QSize client) const;
    // The runtime set a control's geometry: that is its place at this size.
    void rebase(QWidget* widget, QSize client);

    // Where a control with this base geometry lies in a client area `extra`
    // larger than the definition's (smaller when negative).
    static QRect grown(QRect base, Growth across, Growth down, QSize extra);

private:
    struct Entry {
        QPointer<QWidget> widget;
        QRect base;
        Growth across;
        Growth down;
    };

    QSize m_designSize;
    std::vector<Entry> m_entries;
};

} // namespace dirdock
