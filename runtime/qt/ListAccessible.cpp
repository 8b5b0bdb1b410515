/*
 * Gives ListView an accessibility interface as a table. The factory makes a ListTable for each
 * ListView. ListTable registers ListCell interfaces only when asked, keyed by (row, column), with
 * row -1 for the header cell of a column, and deletes them all when the model's rows change. A
 * cell reads its text, geometry and selection from the view and model each time, through a
 * QPointer that goes null with the view. A header cell's press action sends a synthetic mouse
 * press and release to the header viewport, so it takes the same path through the input watcher as
 * a real click.
 */
#include "ListAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>

#include <map>
#include <utility>

#include "runtime/qt/ListModel.h"
#include "runtime/qt/ListView.h"

namespace dirdock {

namespace {

// Presses from assistive technology take the path of a mouse press on the
// header, so that a window that decides on its presses decides on this one
// too. Each gets a timestamp of its own: the input watcher tells presses
// apart by it.
void PressHeaderSection(ListView* view, int column)
{
    // Shared across calls, so every event gets a new value: the first press gets 1 and 2, the next
    // 3 and 4. The watcher's repeat check uses type, timestamp and position, so two presses at the
    // same point would otherwise be taken for one.
    static quint64 timestamp = 0;
    QHeaderView* header = view->header();
    // The middle of the section in viewport coordinates; sectionViewportPosition already accounts
    // for horizontal scrolling.
    const QPointF local(header->sectionViewportPosition(column) + header->sectionSize(column) / 2.0,
                        header->height() / 2.0);
    const QPointF global = header->viewport()->mapToGlobal(local);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The press reports the left button as down; the release reports no buttons, as a real
        // release does.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        event.setTimestamp(++timestamp);
        // The header handles mouse input on its viewport. sendEvent is synchronous and passes
        // through the application's event filters.
        QApplication::sendEvent(header->viewport(), &event);
    }
}

QRect GlobalRect(const QWidget* widget, const QRect& local)
{
    // Only the top-left corner is mapped; the size stays the same.
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

// A cell of the list, or the header of its column when the row is -1.
class ListCell : public QAccessibleInterface,
                 public QAccessibleTableCellInterface,
                 public QAccessibleActionInterface {
public:
    ListCell(ListView* view, int row, int column) : m_view(view), m_row(row), m_column(column) {}

    bool isValid() const override
    {
        // A header cell has row -1, which always passes the row check.
        return m_view != nullptr && m_row < m_view->listModel()->rowCount() &&
               m_column < m_view->listModel()->columnCount();
    }
    // A cell is no QObject of its own; the view is reached through parent().
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view != nullptr ? m_view->window()->windowHandle() : nullptr; }
    // The view's interface, which the factory makes a ListTable.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        // The name is the header title for a header cell, otherwise the model's text for the cell.
        if (kind == QAccessible::Name)
            return isHeader() ? m_view->listModel()->headerData(m_column, Qt::Horizontal).toString()
                              : m_view->listModel()->cellText(m_row, m_column);
        // Only header cells describe themselves, and only with their sort order.
        if (kind == QAccessible::Description && isHeader())
            return sortOrderText();
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (isHeader()) {
            const QHeaderView* header = m_view->header();
            return GlobalRect(header->viewport(), QRect(header->sectionViewportPosition(m_column), 0,
                                                        header->sectionSize(m_column), header->height()));
        }
        // visualRect is in viewport coordinates, so it is mapped from the viewport to global.
        return GlobalRect(m_view->viewport(), m_view->visualRect(m_view->listModel()->index(m_row, m_column)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // A header cell reports no state beyond being valid.
        if (isHeader())
            return state;
        state.selectable = true;
        state.selected = isSelected();
        state.focusable = true;
        // Focus follows the current row, so every cell of that row reports focused while the view
        // has focus.
        state.focused = m_view->hasFocus() && m_view->currentIndex().row() == m_row;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        // Only header cells expose the press action.
        if (type == QAccessible::ActionInterface && isHeader())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override
    {
        // Selection is asked by row, so every cell of a selected row reports selected.
        return !isHeader() && isValid() && m_view->selectionModel() != nullptr &&
               m_view->selectionModel()->isRowSelected(m_row, QModelIndex());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // The table is the same interface as the parent.
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override
    {
        // Pressing does nothing on an ordinary cell or once the view is gone.
        if (name == pressAction() && isHeader() && isValid())
            PressHeaderSection(m_view, m_column);
    }

private:
    bool isHeader() const { return m_row < 0; }

    // The order the header shows, when it shows one.
    QString sortOrderText() const
    {
        const QHeaderView* header = m_view->header();
        // Empty unless the header shows its sort indicator on this very column.
        if (!header->isSortIndicatorShown() || header->sortIndicatorSection() != m_column)
            return {};
        return header->sortIndicatorOrder() == Qt::AscendingOrder ? QStringLiteral("Sorted ascending")
                                                                  : QStringLiteral("Sorted descending");
    }

    QPointer<ListView> m_view;
    int m_row;
    int m_column;
};

// The list as a table: its headers are its first children, then its cells
// row by row.
class ListTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListTable(ListView* view) : QAccessibleWidget(view, QAccessible::Table)
    {
        ListModel* model = view->listModel();
        // m_watch is the context of these connections: it is destroyed with the table, which
        // disconnects them before the captured this goes away.
        QObject::connect(model, &QAbstractItemModel::modelReset, &m_watch, [this] { forgetCells(); });
        QObject::connect(model, &QAbstractItemModel::layoutChanged, &m_watch, [this] { forgetCells(); });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &m_watch, [this] { forgetCells(); });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &m_watch, [this] { forgetCells(); });
    }
    // Registered cells belong to QAccessible until deleted, so the table deletes its own on the
    // way out.
    ~ListTable() override { forgetCells(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // One header row on top of the data rows: 3 rows and 4 columns give 16 children.
    int childCount() const override { return (rowCount() + 1) * columnCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= childCount())
            return nullptr;
        // The first columnCount indices are headers. With 4 columns, index 9 gives row 9/4-1 = 1
        // and column 1.
        return cell(index / columns - 1, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // tableCellInterface is not const, hence the cast. Only table cells of this very view are
        // counted.
        const QAccessibleTableCellInterface* found =
            child != nullptr ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        if (found == nullptr || child->parent() == nullptr || child->parent()->object() != object())
            return -1;
        // The inverse of child(): row 1, column 1 with 4 columns gives 2*4+1 = 9; a header cell,
        // row -1, gives its column.
        return (found->rowIndex() + 1) * columnCount() + found->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QHeaderView* header = view()->header();
        // The header is tried first. logicalIndexAt returns -1 past the last section, and that
        // gives no child.
        const QPoint inHeader = header->viewport()->mapFromGlobal(QPoint(x, y));
        if (header->viewport()->rect().contains(inHeader)) {
            const int column = header->logicalIndexAt(inHeader);
            return column >= 0 ? cell(-1, column) : nullptr;
        }
        // Outside the header, the point is looked up in the view's own viewport.
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cell(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Only data cells: row -1 is rejected here, though cell() would make a header.
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return cell(row, column);
    }
    int columnCount() const override { return view()->listModel()->columnCount(); }
    int rowCount() const override { return view()->listModel()->rowCount(); }
    QString columnDescription(int column) const override
    {
        return view()->listModel()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int) const override { return {}; }

    // One row at a time is selected, whole.
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (view()->selectionModel() != nullptr) {
            // selectedRows gives only rows whose columns are all selected.
            for (const QModelIndex& index : view()->selectionModel()->selectedRows())
                rows << index.row();
        }
        return rows;
    }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    // Rows are selected whole, so the count is rows times columns.
    int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const int row : selectedRows()) {
            for (int column = 0; column < columnCount(); ++column)
                cells << cell(row, column);
        }
        return cells;
    }
    bool isRowSelected(int row) const override { return selectedRows().contains(row); }
    bool selectRow(int row) override
    {
        if (row < 0 || row >= rowCount())
            return false;
        // Selects by making the row's first cell current; the view's own selection behaviour
        // decides what becomes selected.
        view()->setCurrentIndex(view()->listModel()->index(row, 0));
        return true;
    }
    bool unselectRow(int row) override
    {
        if (!isRowSelected(row))
            return false;
        // Clears the whole selection, not just this row.
        view()->clearSelection();
        return true;
    }
    // Columns are never selectable on their own.
    int selectedColumnCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Any table model change drops the cached cells, as the model's row signals do.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetCells(); }

    QAccessibleInterface* cell(int row, int column) const
    {
        // One registered interface per (row, column), made on first request and looked up by id
        // afterwards.
        const auto key = std::make_pair(row, column);
        auto found = m_cells.find(key);
        if (found == m_cells.end())
            found = m_cells.emplace(key, QAccessible::registerAccessibleInterface(
                                             new ListCell(view(), row, column))).first;
        return QAccessible::accessibleInterface(found->second);
    }

private:
    // The widget is always the ListView given to the constructor.
    ListView* view() const { return static_cast<ListView*>(widget()); }

    // Cells are made when asked for and forgotten when the rows change.
    void forgetCells()
    {
        for (const auto& [key, id] : m_cells)
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

    // mutable because cell() is const yet fills the cache.
    mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells;
    QObject m_watch;
};

QList<QAccessibleInterface*> ListCell::columnHeaderCells() const
{
    if (isHeader() || m_view == nullptr)
        return {};
    // queryAccessibleInterface returns the interface the factory made for this view, so the cast
    // to ListTable holds; its cache provides the header cell.
    auto* table = static_cast<ListTable*>(QAccessible::queryAccessibleInterface(m_view));
    return {table->cell(-1, m_column)};
}

QAccessibleInterface* ListFactory(const QString& className, QObject* object)
{
    // Matched against the class name with its namespace, and checked again with qobject_cast
    // before use.
    if (className == QLatin1String("dirdock::ListView")) {
        if (auto* view = qobject_cast<ListView*>(object))
            return new ListTable(view);
    }
    return nullptr;
}

} // namespace

// Qt forgets its factories with the application object, and installs a
// factory once however often it is asked.
void InstallListAccessibility()
{
    // Installing it again on a repeated start adds no second factory.
    QAccessible::installFactory(ListFactory);
}

} // namespace dirdock
