/*
 * Builds the Qt widgets for a window definition. The frame window gets its menus, status bar,
 * activation watch and window keys. A child window gets its content, its controls, a place in the
 * frame's MDI area, a position and a least size. Both store their widgets in the window's gui
 * state. They also route close requests to CloseWindowWidgets through a weak pointer, so a request
 * that comes after the state is gone does nothing.
 */
#include "WindowFactory.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "runtime/qt/ChildWindow.h"
#include "runtime/qt/ControlFactory.h"
#include "runtime/qt/DockedStrip.h"
#include "runtime/qt/FrameWindow.h"
#include "runtime/qt/InputWatcher.h"
#include "runtime/qt/StandardActions.h"
#include "runtime/qt/StoredImages.h"
#include "runtime/qt/WindowContent.h"
#include "runtime/qt/WindowArrangement.h"
#include "runtime/qt/WindowRegistry.h"

namespace dirdock {

namespace {

// Sizes a definition leaves open.
constexpr int DefaultWidth = 200;
constexpr int DefaultHeight = 120;

QFont DefinitionFont(const FontDefinition& font)
{
    // Starting from the application font means a definition that gives only a typeface, or only a
    // size, keeps the other from the application. Points of zero or less leave the size alone.
    QFont result = QApplication::font();
    if (!font.typeface.empty())
        result.setFamily(DefinitionText(font.typeface));
    if (font.points > 0)
        result.setPointSize(font.points);
    return result;
}

QSize DefinedSize(const WindowDefinition& definition, const DialogUnits& units)
{
    // NotGiven takes the defaults, which are also in dialog units. A negative size becomes zero
    // before it is converted to pixels.
    const int width = definition.width == NotGiven ? DefaultWidth : definition.width;
    const int height = definition.height == NotGiven ? DefaultHeight : definition.height;
    return {units.toPixelsX(std::max(width, 0)), units.toPixelsY(std::max(height, 0))};
}

// Hovered entries show their message however their menu was opened.
void ShowMessagesOnHover(QMenu* menu, FrameWindow* frame)
{
    QObject::connect(menu, &QMenu::hovered, frame, [frame](QAction* action) { frame->showMessage(action->statusTip()); });
    // Clearing the message on hide keeps the last hovered entry's text from staying in the status
    // bar.
    QObject::connect(menu, &QMenu::aboutToHide, frame, [frame] { frame->showMessage(QString()); });
}

void BuildMenus(const WindowDefinition& definition, FrameWindow* frame)
{
    QObject::connect(frame->menuBar(), &QMenuBar::hovered, frame,
                     [frame](QAction* action) { frame->showMessage(action->statusTip()); });
    // Entries attach to the most recent Menu entry. Items and separators that come before the
    // first one are skipped.
    QMenu* menu = nullptr;
    for (const MenuEntry& entry : definition.menu) {
        if (entry.kind == MenuEntryKind::Menu) {
            menu = frame->menuBar()->addMenu(DefinitionText(entry.text));
            menu->menuAction()->setStatusTip(DefinitionText(entry.message));
            ShowMessagesOnHover(menu, frame);
            // A WindowList menu is filled with the open windows instead of carrying a standard
            // action itself.
            if (entry.action == StandardAction::WindowList)
                AttachWindowList(menu, frame);
            else
                ConnectStandardAction(menu->menuAction(), entry.action, frame);
        } else if (menu != nullptr && entry.kind == MenuEntryKind::Separator) {
            menu->addSeparator();
        } else if (menu != nullptr) {
            QAction* action = menu->addAction(DefinitionText(entry.text));
            action->setStatusTip(DefinitionText(entry.message));
            ConnectStandardAction(action, entry.action, frame);
        }
    }
}

void BuildStatusBar(const WindowDefinition& definition, FrameWindow* frame, const DialogUnits& units)
{
    for (const int width : definition.statusSections) {
        auto* section = new QLabel(frame);
        section->setFrameShape(QFrame::Panel);
        section->setFrameShadow(QFrame::Sunken);
        // A negative width makes a section stretch (factor 1) over the room that is left. Any
        // other width is a fixed size in dialog units.
        if (width < 0) {
            frame->addStatusSection(section, 1);
        } else {
            section->setFixedWidth(units.toPixelsX(width));
            frame->addStatusSection(section, 0);
        }
    }
}

void WatchActivation(FrameWindow* frame)
{
    QObject::connect(frame->mdiArea(), &QMdiArea::subWindowActivated, frame, [](QMdiSubWindow* sub) {
        if (sub == nullptr)
            return;
        // A window the procedure has not opened yet gains no focus: its
        // first event is always EvOpened.
        std::shared_ptr<WindowState> window = WindowOfWidget(sub->widget());
        // A sub-window with no state is skipped as well.
        if (window && window->gui.opened)
            window->post(QueuedEvent{EvFocusGained, 0, 0, 0});
    });
}

void PlaceChild(const WindowDefinition& definition, ChildWindow* sub, const DialogUnits& units, QSize client)
{
    sub->resizeClient(client);
    // Both coordinates must be given. Otherwise the window takes the next cascade place among the
    // area's arranged windows, and a window in no area keeps its position.
    if (definition.x != NotGiven && definition.y != NotGiven)
        sub->move(units.toPixelsX(definition.x), units.toPixelsY(definition.y));
    else if (QMdiArea* area = sub->mdiArea())
        sub->move(NewWindowPosition(area, sub));
}

} // namespace

bool BuildFrame(const std::shared_ptr<WindowState>& window)
{
    const WindowDefinition& definition = *window->definition;
    const QFont font = DefinitionFont(definition.font);
    // The units come from the definition's font and must be set before sizes and positions are
    // converted.
    window->gui.units = DialogUnits(font);
    auto* frame = new FrameWindow(window, DefinedSize(definition, window->gui.units));
    frame->setFont(font);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setWindowTitle(DefinitionText(definition.caption));
    frame->setWindowIcon(definition.icon.empty() ? ProgramIcon() : IconForFile(definition.icon));
    BuildMenus(definition, frame);
    BuildStatusBar(definition, frame, window->gui.units);
    WatchActivation(frame);
    AddWindowKeys(frame);
    if (definition.x != NotGiven && definition.y != NotGiven)
        frame->move(window->gui.units.toPixelsX(definition.x), window->gui.units.toPixelsY(definition.y));
    MarkWindowWidget(frame, window->id);
    std::weak_ptr<WindowState> weak = window;
    frame->onCloseRequested = [weak] {
        if (auto w = weak.lock())
            CloseWindowWidgets(*w);
    };
    window->gui.passEnded = [frame](std::int32_t event, std::int32_t flag) { frame->passEnded(event, flag); };
    window->gui.window = frame;
    // Child windows show in the MDI area's viewport, so that is the frame's content.
    window->gui.content = frame->mdiArea()->viewport();
    return true;
}

bool BuildChild(const std::shared_ptr<WindowState>& window)
{
    const WindowDefinition& definition = *window->definition;
    const QFont font = DefinitionFont(definition.font);
    window->gui.units = DialogUnits(font);
    window->gui.docked = definition.docked;
    // A docked window has no frame and does not close by key.
    auto* sub = new ChildWindow(window->gui.docked ? Qt::FramelessWindowHint : Qt::WindowFlags());
    sub->closesByKey = !window->gui.docked;
    auto* content = new WindowContent(ImageForFile(definition.wallpaper));
    sub->setFont(font);
    content->setFont(font);
    sub->setWidget(content);
    sub->setObjectName(QStringLiteral("window%1").arg(window->id));
    sub->setProperty("definitionKey", DefinitionText(definition.key));
    sub->setWindowTitle(DefinitionText(definition.caption));
    sub->setWindowIcon(IconForFile(definition.icon));
    MarkWindowWidget(content, window->id);
    const QSize client = DefinedSize(definition, window->gui.units);
    // Controls are laid out at the defined client size before the window is placed.
    BuildControls(window, content, client);
    std::weak_ptr<WindowState> weak = window;
    sub->onCloseRequested = [weak] {
        if (auto w = weak.lock())
            CloseWindowWidgets(*w);
    };
    content->onResizedByOthers = [weak] {
        if (auto w = weak.lock())
            w->postOnce(QueuedEvent{EvResized, 0, 0, 0});
    };
    // The child joins an MDI area only when a frame window state exists and its widget is a
    // FrameWindow.
    if (std::shared_ptr<WindowState> frame = FrameWindowState()) {
        if (auto* frameWidget = qobject_cast<FrameWindow*>(frame->gui.window.data())) {
            frameWidget->mdiArea()->addSubWindow(sub);
            KeepDockedReachable(frameWidget->mdiArea(), sub, window->gui.docked);
        }
    }
    // Built hidden; it is shown elsewhere.
    sub->hide();
    // Accepting the client size before PlaceChild sizes the window keeps that sizing from being
    // reported as EvResized.
    content->acceptSize(client);
    PlaceChild(definition, sub, window->gui.units, client);
    // A person cannot make a window smaller than its definition, which
    // would cut its controls; a docked window takes what its procedure sets.
    if (!window->gui.docked)
        sub->setLeastClientSize(client);
    window->gui.window = sub;
    window->gui.content = content;
    return true;
}

void CloseWindowWidgets(WindowState& window)
{
    // The state is marked closed first, so the loop below skips this window and the arrangement
    // functions stop counting it.
    window.close();
    if (InputWatcher* watcher = Watcher())
        watcher->windowClosed(window.id);
    if (window.gui.window != nullptr)
        window.gui.window->hide();
    // Only closing the frame closes the rest. Each of those calls is for a window other than the
    // frame, so it returns here and the recursion ends.
    if (FrameWindowState().get() != &window)
        return;
    for (const std::shared_ptr<WindowState>& other : AllWindows()) {
        if (other.get() != &window && !other->closed())
            CloseWindowWidgets(*other);
    }
}

} // namespace dirdock
