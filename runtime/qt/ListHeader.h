#pragma once

#include <QHeaderView>

namespace dirdock {

// The list's header. A press near the edge of a column that cannot be
// resized starts no drag, so it is a press on the section like any other;
// the plain header would swallow it.
//
// It shows an arrow on the column the rows are ordered by: pointing up for
// ascending, as the values rise; down for descending. The arrow follows
// what it is told, never a press: the procedure decides how to sort.
class ListHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit ListHeader(QWidget* parent = nullptr);

    // True when a press at this viewport position grabs a resizable edge.
    bool grabsResizableEdge(int position) const;

    // The arrow on section, or on none for -1.
    void showOrder(int section, Qt::SortOrder order);
    int orderSection() const { return m_orderSection; }
    Qt::SortOrder order() const { return m_order; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    int edgeSectionAt(int position) const;

    bool m_pressReported = false;
    int m_orderSection = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};

} // namespace dirdock
