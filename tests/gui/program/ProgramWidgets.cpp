/*
 * Finds the program's widgets for the tests through what Qt exposes: the frame by object name
 * among top-level widgets, sub-windows by a definitionKey property, controls by "controlN" object
 * names, and the dialog by type. The finders for the frame, area, sub-windows, toolbar, dialog and
 * menu items return nullptr or an empty list when nothing matches yet, so waitUntil conditions can
 * poll them before the program is ready. ProcedureSettled asks the runtime's window registry
 * rather than the widgets.
 */
#include "ProgramWidgets.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

#include "runtime/qt/WindowRegistry.h"
#include "runtime/qt/WindowState.h"

namespace dirdock::test {

QMainWindow* Frame()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("frame"))
            return qobject_cast<QMainWindow*>(widget);
    }
    return nullptr;
}

QMdiArea* MdiArea()
{
    QMainWindow* frame = Frame();
    return frame == nullptr ? nullptr : qobject_cast<QMdiArea*>(frame->centralWidget());
}

DialogUnits FrameUnits()
{
    // Needs the frame to exist; the units follow the frame's font.
    return DialogUnits(Frame()->font());
}

std::vector<QMdiSubWindow*> SubWindows(std::string_view key)
{
    std::vector<QMdiSubWindow*> found;
    QMdiArea* area = MdiArea();
    if (area == nullptr)
        return found;
    // Converted with the view's explicit size, so the key need not be null-terminated.
    const QString wanted = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder)) {
        // Hidden windows are skipped, so a closed window stops counting at once.
        if (window->property("definitionKey").toString() == wanted && window->isVisible())
            found.push_back(window);
    }
    return found;
}

QMdiSubWindow* Toolbar()
{
    const auto found = SubWindows(ToolbarKey);
    // The first visible toolbar window in creation order.
    return found.empty() ? nullptr : found.front();
}

QWidget* Control(QMdiSubWindow* window, int number)
{
    return window->findChild<QWidget*>(QStringLiteral("control%1").arg(number));
}

QTreeView* List(QMdiSubWindow* window)
{
    // nullptr when control 4 is not a QTreeView.
    return qobject_cast<QTreeView*>(Control(window, 4));
}

BoundedFileDialog* OpenDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<BoundedFileDialog*>(widget); dialog != nullptr && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

bool ProcedureSettled(QMdiSubWindow* window)
{
    const auto windows = AllWindows();
    return std::any_of(windows.begin(), windows.end(), [window](const std::shared_ptr<WindowState>& state) {
        // Settled means the registry holds a state for this very window and its owner reports
        // idle; a window not yet registered counts as unsettled.
        return state->gui.window == window && state->ownerIdle();
    });
}

QStringList ColumnTexts(QMdiSubWindow* window, int column)
{
    QStringList texts;
    const QAbstractItemModel* model = List(window)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column - 1).data().toString();
    return texts;
}

QAction* MenuItem(const QString& menu, const QString& item)
{
    QMainWindow* frame = Frame();
    if (frame == nullptr)
        return nullptr;
    for (QAction* top : frame->menuBar()->actions()) {
        // Texts are matched with their & markers, e.g. "&File" and "E&xit".
        if (top->text() != menu || top->menu() == nullptr)
            continue;
        for (QAction* action : top->menu()->actions()) {
            if (action->text() == item)
                return action;
        }
    }
    return nullptr;
}

} // namespace dirdock::test
