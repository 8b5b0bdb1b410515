// The frame's menu items carry out their standard actions for a person.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <set>

#include "RuntimeDriver.h"
#include "lister/ListRecord.h"
#include "runtime/qt/ChildWindow.h"
#include "runtime/qt/FrameWindow.h"
#include "runtime/qt/HelpViewer.h"
#include "runtime/qt/ListView.h"

namespace dirdock {
namespace {

// Finds menu items by their visible text, including the & markers. Probe windows opened by a test
// are closed in TearDown.
class StandardActionTest : public RuntimeTest {
protected:
    QMenu* menu(const QString& title) const
    {
        // Matches a top-level title exactly, e.g. "&File". Returns null when no title matches or
        // the matching action has no menu.
        for (QAction* action : frame()->menuBar()->actions()) {
            if (action->text() == title)
                return action->menu();
        }
        return nullptr;
    }

    QAction* item(const QString& menuTitle, const QString& text) const
    {
        QMenu* m = menu(menuTitle);
        if (m == nullptr)
            return nullptr;
        // Only the menu's own actions are searched, not any submenus.
        for (QAction* action : m->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    void trigger(const QString& menuTitle, const QString& text)
    {
        QAction* action = item(menuTitle, text);
        // A failed assert ends only this helper, and the message names the missing item.
        ASSERT_NE(action, nullptr) << text.toStdString();
        action->trigger();
    }

    // Opens n directory windows and the toolbar, placed as the toolbar
    // procedure places itself.
    void openWindows(int n)
    {
        // The toolbar opens first and, from its own procedure at EvOpened, moves itself to 0,0
        // with a width of 35.
        toolbar = std::make_unique<Probe>(ToolbarKey);
        toolbar->onEvent = [](Probe&, const Seen& seen) {
            if (seen.event == EvOpened) {
                SetProperty(0, 0, PropX, 0);
                SetProperty(0, 0, PropY, 0);
                SetProperty(0, 0, PropWidth, 35);
            }
        };
        toolbar->start();
        ASSERT_TRUE(toolbar->waitOpened());
        // Each directory window is awaited before the next starts, so they open one at a time.
        for (int i = 0; i < n; ++i) {
            directories.push_back(std::make_unique<Probe>());
            directories.back()->start();
            ASSERT_TRUE(directories.back()->waitOpened());
        }
        // The closing sync widens the toolbar by one pixel and waits for that pass, after its
        // earlier events.
        ASSERT_TRUE(toolbar->sync());
    }

    void TearDown() override
    {
        // Windows are closed before the probes are destroyed, because each Probe destructor waits
        // for its procedure to return.
        for (auto& probe : directories)
            CloseWindow(probe->ref);
        if (toolbar)
            CloseWindow(toolbar->ref);
        directories.clear();
        toolbar.reset();
        RuntimeTest::TearDown();
    }

    std::unique_ptr<Probe> toolbar;
    std::vector<std::unique_ptr<Probe>> directories;
};

TEST_F(StandardActionTest, MenuBarHasFourMenusOfThreeEntriesWithStatusMessages)
{
    const QStringList titles = {"&File", "&Edit", "&Window", "&Help"};
    // Four top-level menus with three actions each, counting separators such as the File menu's
    // second entry.
    ASSERT_EQ(frame()->menuBar()->actions().size(), 4);
    for (int i = 0; i < 4; ++i) {
        QMenu* m = menu(titles[i]);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->actions().size(), 3);
    }
    EXPECT_TRUE(menu("&File")->actions()[1]->isSeparator());
    EXPECT_EQ(item("&File", "E&xit")->statusTip(), "Exit this application");
    EXPECT_EQ(menu("&Window")->menuAction()->statusTip(), "Create and Arrange windows");
    // The status bar sections are its direct child labels.
    const auto sections = frame()->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(sections.size(), 4);
}

TEST_F(StandardActionTest, HoveringAnItemShowsItsMessageInTheFirstSection)
{
    QMenu* edit = menu("&Edit");
    edit->popup(frame()->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(WaitUntil([&] { return edit->isVisible(); }));
    // Moves the mouse to the centre of the Copy item. The message is awaited in frame()->message()
    // rather than checked at once.
    QTest::mouseMove(edit->windowHandle(), edit->actionGeometry(item("&Edit", "&Copy")).center());
    EXPECT_TRUE(WaitUntil([&] { return frame()->message() == "Copy item to Windows Clipboard"; }));
    edit->close();
}

TEST_F(StandardActionTest, FocusOnTheListShowsItsMessage)
{
    openWindows(1);
    // Focus is set both before and after the frame is made active.
    directories[0]->control(4)->setFocus();
    QApplication::setActiveWindow(frame());
    directories[0]->control(4)->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return frame()->message() == "Bladre i posterne"; }));
}

TEST_F(StandardActionTest, WindowListNamesTheDirectoryWindowsAndActivatesTheChosenOne)
{
    openWindows(2);
    QMenu* windowMenu = menu("&Window");
    // Emitting aboutToShow directly builds the window list without showing the menu.
    emit windowMenu->aboutToShow();
    EXPECT_NE(item("&Window", "&1 Directory"), nullptr);
    EXPECT_NE(item("&Window", "&2 Directory"), nullptr);
    EXPECT_EQ(item("&Window", "&3 Directory"), nullptr) << "the toolbar is not listed";
    trigger("&Window", "&1 Directory");
    EXPECT_EQ(mdiArea()->activeSubWindow(), directories[0]->window());
    // Rebuilt, not appended to, when it opens again.
    emit windowMenu->aboutToShow();
    // The three fixed entries, one more action and one per directory window: 6 after a second
    // build, so the list is not added to twice.
    EXPECT_EQ(windowMenu->actions().size(), 3 + 1 + 2);
}

TEST_F(StandardActionTest, TileLaysWindowsSideBySideRightOfTheToolbarWhichStays)
{
    // Room for two windows side by side and two above each other.
    frame()->resize(frame()->size() * 2);
    // The frame was doubled in size first, giving room for the tiled layout the comment above
    // describes.
    openWindows(3);
    const QRect toolbarBefore = toolbar->window()->geometry();
    trigger("&Window", "T&ile");
    EXPECT_EQ(toolbar->window()->geometry(), toolbarBefore);
    const QRect area = mdiArea()->viewport()->rect();
    for (std::size_t i = 0; i < directories.size(); ++i) {
        const QRect r = directories[i]->window()->geometry();
        // Every directory window lies right of the toolbar and inside the viewport. It must
        // overlap none of the earlier ones, checked pair by pair.
        EXPECT_GT(r.left(), toolbarBefore.right());
        EXPECT_TRUE(area.contains(r)) << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(r.intersects(directories[j]->window()->geometry())) << i << " " << j;
    }
}

TEST_F(StandardActionTest, CascadeOffsetsEachWindowRightOfTheToolbarWhichStays)
{
    openWindows(3);
    const QRect toolbarBefore = toolbar->window()->geometry();
    trigger("&Window", "&Cascade");
    EXPECT_EQ(toolbar->window()->geometry(), toolbarBefore);
    for (std::size_t i = 0; i < directories.size(); ++i) {
        const QRect r = directories[i]->window()->geometry();
        EXPECT_GT(r.left(), toolbarBefore.right());
        if (i > 0) {
            const QRect previous = directories[i - 1]->window()->geometry();
            // Each window must sit further right and lower than the one before it, and the last
            // one ends up active.
            EXPECT_GT(r.left(), previous.left());
            EXPECT_GT(r.top(), previous.top());
        }
    }
    EXPECT_EQ(mdiArea()->activeSubWindow(), directories.back()->window());
}

// Where the directory windows lie: each wholly inside the area right of
// `left`, each at a place of its own.
void ExpectInsideAndApart(const std::vector<std::unique_ptr<Probe>>& probes, QRect area, int left)
{
    // The area's left edge moves to `left`, and contains() needs the whole rectangle inside. The
    // set keys on top-left corners, so a shorter set means two windows share a place.
    area.setLeft(left);
    std::set<std::pair<int, int>> places;
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const QRect r = probes[i]->window()->geometry();
        EXPECT_TRUE(area.contains(r)) << i;
        places.insert({r.x(), r.y()});
    }
    EXPECT_EQ(places.size(), probes.size()) << "every window at a place of its own";
}

QSize ClientSize(const Probe& probe)
{
    // Null if the sub-window is not a ChildWindow.
    return dynamic_cast<ChildWindow*>(probe.window())->clientSize();
}

TEST_F(StandardActionTest, TileWithMoreWindowsThanFitOverlapsThemAndCutsNoControl)
{
    openWindows(10);
    // Ten windows are more than fit. Tiling must keep every client size at its defined size, with
    // controls 1 to 4 wholly inside the client rectangle.
    const QSize defined = ClientSize(*directories[0]);
    trigger("&Window", "T&ile");
    // The bound is one pixel past the toolbar's right edge.
    ExpectInsideAndApart(directories, mdiArea()->viewport()->rect(), toolbar->window()->geometry().right() + 1);
    for (std::size_t i = 0; i < directories.size(); ++i) {
        const Probe& probe = *directories[i];
        EXPECT_EQ(ClientSize(probe), defined) << i;
        const QRect client = probe.window()->widget()->rect();
        for (int control = 1; control <= 4; ++control)
            EXPECT_TRUE(client.contains(probe.control(control)->geometry())) << i << " control " << control;
    }
}

TEST_F(StandardActionTest, CascadeWithManyWindowsKeepsTheirSize)
{
    // Forty windows; each outer size recorded before the cascade must be unchanged after it.
    openWindows(40);
    std::vector<QSize> sizes;
    for (const auto& probe : directories)
        sizes.push_back(probe->window()->size());
    trigger("&Window", "&Cascade");
    ExpectInsideAndApart(directories, mdiArea()->viewport()->rect(), toolbar->window()->geometry().right() + 1);
    for (std::size_t i = 0; i < directories.size(); ++i)
        EXPECT_EQ(directories[i]->window()->size(), sizes[i]) << i;
    EXPECT_EQ(mdiArea()->activeSubWindow(), directories.back()->window());
}

TEST_F(StandardActionTest, NewWindowsOpenedInABurstEachTakeAPlaceOfTheirOwn)
{
    // Here the bound is the toolbar's right edge itself, not one past it.
    openWindows(30);
    // The toolbar was a pixel narrower while they opened: openWindows ends
    // by widening it as a person would.
    ExpectInsideAndApart(directories, mdiArea()->viewport()->rect(), toolbar->window()->geometry().right());
}

TEST_F(StandardActionTest, ArrangeIconsLinesUpMinimizedWindowsAlongTheBottom)
{
    openWindows(3);
    // The middle window stays normal. The two icons must sit on the viewport's bottom, side by
    // side with no gap, and right of the toolbar.
    directories[0]->window()->showMinimized();
    directories[2]->window()->showMinimized();
    trigger("&Window", "&Arrange Icons");
    const QRect first = directories[0]->window()->geometry();
    const QRect third = directories[2]->window()->geometry();
    const int bottom = mdiArea()->viewport()->rect().bottom();
    EXPECT_EQ(first.bottom(), bottom);
    EXPECT_EQ(third.bottom(), bottom);
    EXPECT_EQ(third.left(), first.right() + 1);
    EXPECT_GT(first.left(), toolbar->window()->geometry().right());
}

TEST_F(StandardActionTest, CutCopyAndPasteWorkOnTheEntryWithTheFocus)
{
    openWindows(1);
    Probe& probe = *directories[0];
    auto* entry = dynamic_cast<QLineEdit*>(probe.control(2));
    // The frame is activated and the entry focused so the Edit items act on it.
    QApplication::setActiveWindow(frame());
    entry->setFocus();
    entry->setText("/var/log/");
    entry->selectAll();
    trigger("&Edit", "&Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "/var/log/");
    trigger("&Edit", "Cu&t");
    EXPECT_EQ(entry->text(), "");
    trigger("&Edit", "&Paste");
    // Two pastes after the cut add the copied text twice.
    trigger("&Edit", "&Paste");
    EXPECT_EQ(entry->text(), "/var/log//var/log/");
    // sync lets the procedure's next pass show whether the menu edits reached the bound variable.
    ASSERT_TRUE(probe.sync());
    EXPECT_EQ(probe.last(EvResized)->path, "/var/log//var/log/") << "edits by menu reach the variable";
}

TEST_F(StandardActionTest, CopyOnTheListTakesTheCurrentRow)
{
    openWindows(1);
    Probe& probe = *directories[0];
    auto* list = dynamic_cast<ListView*>(probe.control(4));
    ListSnapshot snapshot;
    {
        ListRecord buffer{};
        // The queue and its buffer live only in this scope, so the records, record size and field
        // layout are assigned into the snapshot's own containers.
        Queue queue(&buffer, ListRecordDescription, sizeof(ListRecord));
        FillList(queue, {{"first.txt", 1}, {"second.txt", 2}});
        snapshot.records.assign(queue.records().begin(), queue.records().end());
        snapshot.recordSize = queue.recordSize();
        snapshot.fields.assign(queue.layout().fields().begin(), queue.layout().fields().end());
    }
    list->setSnapshot(std::move(snapshot));
    QApplication::setActiveWindow(frame());
    list->setFocus();
    // Row 1 is "second.txt".
    list->setCurrentIndex(list->model()->index(1, 0));
    // Clearing first stops clipboard text from an earlier run from passing the check.
    QGuiApplication::clipboard()->clear();
    trigger("&Edit", "&Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), list->selectedRowText());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("second.txt"));
    trigger("&Edit", "Cu&t");
    // Cut on the list must leave both rows in place.
    EXPECT_EQ(list->rowCount(), 2) << "rows belong to the procedure";
}

TEST_F(StandardActionTest, HelpItemsOpenTheHelpViewer)
{
    trigger("&Help", "&Search for Help On...");
    // The search page shows first, then Contents switches the viewer away from it.
    HelpViewer* viewer = HelpViewer::viewerFor(frame());
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->searchPageShown());
    trigger("&Help", "&Contents");
    EXPECT_FALSE(viewer->searchPageShown());
    viewer->close();
}

TEST_F(StandardActionTest, PrintSetupOpensAPageSetupDialogModalToTheFrame)
{
    bool seen = false;
    // The zero-delay timer fires the next time events are processed, while the dialog is up. It
    // records whether the active modal widget is a QPageSetupDialog parented to the frame, then
    // closes it so trigger returns.
    QTimer::singleShot(0, frame(), [&] {
        auto* dialog = dynamic_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
        seen = dialog != nullptr && dialog->parentWidget() == frame();
        if (QApplication::activeModalWidget() != nullptr)
            QApplication::activeModalWidget()->close();
    });
    trigger("&File", "&Print Setup ...");
    EXPECT_TRUE(seen);
}

TEST_F(StandardActionTest, ExitClosesTheFrameAndEndsEveryLoop)
{
    openWindows(2);
    // Exit fires from a timer, so runFrameLoop is already serving the frame's loop. That loop
    // answers 0 on every pass and returns once the frame is closed.
    QTimer::singleShot(0, frame(), [this] { trigger("&File", "E&xit"); });
    runFrameLoop([](std::int32_t) { return 0; });
    // Each procedure must have returned, not just had its window closed.
    for (auto& probe : directories)
        EXPECT_TRUE(probe->waitFinished());
    EXPECT_TRUE(toolbar->waitFinished());
    EXPECT_FALSE(frame()->isVisible());
}

} // namespace
} // namespace dirdock
