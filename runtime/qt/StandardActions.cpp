/*
 * Carries out the frame's standard menu commands: sub-window arrangement, help pages, clipboard,
 * closing and print setup. ConnectStandardAction wires a menu action to Run, which picks the
 * command. Clipboard commands act on the focused line edit, or copy the selected row of the list
 * holding the focus. The Window menu's list of sub-windows is rebuilt each time the menu is about
 * to show. The actions added the time before are removed first, through a vector that the menu's
 * connection keeps. AddWindowKeys gives the frame keys that move between sub-windows.
 */
#include "StandardActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>

#include "runtime/qt/FrameWindow.h"
#include "runtime/qt/HelpViewer.h"
#include "runtime/qt/ListView.h"
#include "runtime/qt/WindowArrangement.h"
#include "runtime/qt/WindowRegistry.h"

namespace dirdock {

namespace {

QWidget* FocusedControl()
{
    return QApplication::focusWidget();
}

ListView* FocusedList()
{
    // Walking up from the focused widget finds the list even when focus sits on a widget inside
    // it.
    for (QWidget* w = FocusedControl(); w != nullptr; w = w->parentWidget()) {
        if (auto* list = qobject_cast<ListView*>(w))
            return list;
    }
    return nullptr;
}

void Clipboard(StandardAction action)
{
    // Run passes only Cut, Copy or Paste here, so whatever is not Cut or Copy pastes.
    if (auto* entry = qobject_cast<QLineEdit*>(FocusedControl())) {
        if (action == StandardAction::Cut)
            entry->cut();
        else if (action == StandardAction::Copy)
            entry->copy();
        else
            entry->paste();
        return;
    }
    // A list's rows belong to its procedure: they can be copied, not cut.
    if (ListView* list = FocusedList(); list != nullptr && action == StandardAction::Copy) {
        const QString text = list->selectedRowText();
        // An empty selection leaves the clipboard as it was.
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
    }
}

void PrintSetup(FrameWindow* frame)
{
    // One printer for the run, so choices made once are there next time.
    static QPrinter* printer = new QPrinter;
    // exec blocks in its own loop until the dialog closes. The object name lets the dialog be
    // found by name.
    QPageSetupDialog dialog(printer, frame);
    dialog.setObjectName(QStringLiteral("printSetup"));
    dialog.exec();
}

void Run(StandardAction action, FrameWindow* frame)
{
    switch (action) {
    case StandardAction::Tile:
        Tile(frame->mdiArea());
        break;
    case StandardAction::Cascade:
        Cascade(frame->mdiArea());
        break;
    case StandardAction::ArrangeIcons:
        ArrangeIcons(frame->mdiArea());
        break;
    case StandardAction::HelpContents:
        HelpViewer::showPage(frame, HelpViewer::Page::Contents);
        break;
    case StandardAction::HelpSearch:
        HelpViewer::showPage(frame, HelpViewer::Page::Search);
        break;
    case StandardAction::HelpOnHelp:
        HelpViewer::showPage(frame, HelpViewer::Page::HowToUse);
        break;
    case StandardAction::Cut:
    case StandardAction::Copy:
    case StandardAction::Paste:
        Clipboard(action);
        break;
    case StandardAction::Close:
        frame->close();
        break;
    case StandardAction::PrintSetup:
        PrintSetup(frame);
        break;
    case StandardAction::WindowList:
    case StandardAction::None:
        break;
    }
}

// The caption alone does not tell windows of one definition apart; what
// their first entry shows does.
QString WindowListCaption(QMdiSubWindow* sub)
{
    QString caption = sub->windowTitle();
    // A sub-window with no registered window state shows its title alone.
    std::shared_ptr<WindowState> window = WindowOfWidget(sub->widget());
    if (!window)
        return caption;
    for (const std::unique_ptr<Control>& control : window->gui.controls) {
        // Only the first line edit among the controls counts, even when it is empty. Title "Dir"
        // with an entry of " /tmp " becomes "Dir  /tmp".
        if (auto* entry = qobject_cast<QLineEdit*>(control ? control->widget() : nullptr)) {
            if (!entry->text().trimmed().isEmpty())
                caption += QStringLiteral("  ") + entry->text().trimmed();
            break;
        }
    }
    return caption;
}

QString WindowListText(int number, const QString& caption)
{
    // An ampersand in a path is text, not a mnemonic.
    QString shown = caption;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Windows 1 to 9 get a mnemonic digit; from 10 on there is none. Number 3 with caption "a&b"
    // shows as "&3 a&&b".
    return number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(shown)
                       : QStringLiteral("%1 %2").arg(number).arg(shown);
}

void RebuildWindowList(QMenu* menu, FrameWindow* frame, std::vector<QAction*>& added)
{
    // Without removing last time's entries, each showing would add the list again below the old
    // one.
    for (QAction* action : added) {
        menu->removeAction(action);
        action->deleteLater();
    }
    added.clear();
    const std::vector<QMdiSubWindow*> windows = ArrangedWindows(frame->mdiArea());
    // With no sub-windows, not even the separator is added.
    if (windows.empty())
        return;
    added.push_back(menu->addSeparator());
    QMdiSubWindow* active = frame->mdiArea()->activeSubWindow();
    int number = 0;
    for (QMdiSubWindow* sub : windows) {
        QAction* action = menu->addAction(WindowListText(++number, WindowListCaption(sub)));
        action->setCheckable(true);
        action->setChecked(sub == active);
        // A guarded pointer makes the entry do nothing if its sub-window closes while the menu is
        // built.
        QPointer<QMdiSubWindow> target = sub;
        QObject::connect(action, &QAction::triggered, frame, [frame, target] {
            if (target == nullptr)
                return;
            // A minimised sub-window is restored before it is activated.
            if (target->isMinimized())
                target->showNormal();
            frame->mdiArea()->setActiveSubWindow(target);
        });
        added.push_back(action);
    }
}

} // namespace

void ConnectStandardAction(QAction* action, StandardAction standard, FrameWindow* frame)
{
    // The window list is filled by AttachWindowList, and None has nothing to run.
    if (standard == StandardAction::None || standard == StandardAction::WindowList)
        return;
    // With the frame as context, the connection ends when the frame is destroyed.
    QObject::connect(action, &QAction::triggered, frame, [standard, frame] { Run(standard, frame); });
}

// Ctrl+F4 is the close key of every sub-window's own system menu already.
void AddWindowKeys(FrameWindow* frame)
{
    QMdiArea* area = frame->mdiArea();
    auto* next = new QAction(frame);
    next->setObjectName(QStringLiteral("nextWindowKey"));
    next->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_F6)});
    // The keys work wherever the focus is within the frame's window.
    next->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(next, &QAction::triggered, area, &QMdiArea::activateNextSubWindow);
    auto* previous = new QAction(frame);
    previous->setObjectName(QStringLiteral("previousWindowKey"));
    previous->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)});
    previous->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(previous, &QAction::triggered, area, &QMdiArea::activatePreviousSubWindow);
    frame->addActions({next, previous});
}

void AttachWindowList(QMenu* menu, FrameWindow* frame)
{
    // The lambda holds the vector, so it carries the added actions from one showing of the menu to
    // the next for as long as the connection lasts.
    auto added = std::make_shared<std::vector<QAction*>>();
    QObject::connect(menu, &QMenu::aboutToShow, frame, [menu, frame, added] { RebuildWindowList(menu, frame, *added); });
}

} // namespace dirdock
