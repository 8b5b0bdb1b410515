// Focus, window keys, the docked strip and the Window menu, as a person
// meets them with the keyboard and the pointer.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "ProgramDriver.h"
#include "ProgramWidgets.h"
#include "runtime/qt/WindowContent.h"

namespace dirdock::test {
namespace {

namespace fs = std::filesystem;

QLineEdit* Entry(QMdiSubWindow* window)
{
    // Control 2 of a directory window is its path entry; qobject_cast gives null if it is not a
    // QLineEdit.
    return qobject_cast<QLineEdit*>(Control(window, 2));
}

bool FocusIn(QWidget* widget)
{
    QWidget* focus = QApplication::focusWidget();
    // Focus on any descendant counts as well, so a whole subwindow can be tested; widget must not
    // be null.
    return focus != nullptr && (focus == widget || widget->isAncestorOf(focus));
}

bool PressBrowse(ProgramDriver& driver, QMdiSubWindow* window)
{
    driver.onGui([window] { QTest::mouseClick(Control(window, 3), Qt::LeftButton); });
    // False if the dialog does not appear before waitUntil's deadline.
    return driver.waitUntil([] { return OpenDialog() != nullptr; });
}

void Key(int key, Qt::KeyboardModifiers modifiers)
{
    // With nothing focused, the key goes to the frame so window shortcuts can still reach the
    // program.
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : Frame();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

TEST(Keyboard, ANewWindowTakesTypingInItsPathEntry)
{
    const int exitCode = ProgramDriver::run([](ProgramDriver& driver) {
        QMdiSubWindow* window = driver.openDirectoryWindow();
        ASSERT_NE(window, nullptr);
        // Focus arrives after the window has opened, so it is waited for rather than checked once.
        ASSERT_TRUE(driver.waitUntil([&] { return QApplication::focusWidget() == Entry(window); }));
        driver.onGui([] { QTest::keyClicks(QApplication::focusWidget(), "/tmp"); });
        EXPECT_EQ(driver.onGui([&] { return Entry(window)->text(); }), "/tmp");
    });
    EXPECT_EQ(exitCode, 0);
}

TEST(Keyboard, FocusGoesBackToTheWindowWhenTheDialogCloses)
{
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    // Escape cancels the dialog; choose writes a file path into the dialog's file name field and
    // accepts it with Return.
    const Case cases[] = {
        {"cancel", [] { QTest::keyClick(OpenDialog(), Qt::Key_Escape); }},
        {"choose", [] {
             auto* name = OpenDialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
             name->setText(QStringLiteral("/etc/hostname"));
             QTest::keyClick(name, Qt::Key_Return);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own run of the program, so the first case's dialog leaves nothing
        // behind for the second.
        const int exitCode = ProgramDriver::run([&](ProgramDriver& driver) {
            QMdiSubWindow* first = driver.openDirectoryWindow();
            QMdiSubWindow* second = driver.openDirectoryWindow();
            ASSERT_NE(second, nullptr);
            ASSERT_TRUE(driver.waitUntil([&] { return QApplication::focusWidget() == Entry(second); }));
            ASSERT_TRUE(PressBrowse(driver, second));
            driver.onGui(c.close);
            ASSERT_TRUE(driver.waitUntil([] { return OpenDialog() == nullptr; }));
            EXPECT_TRUE(driver.waitUntil([&] { return QApplication::focusWidget() == Entry(second); }));
            driver.onGui([&] {
                EXPECT_EQ(MdiArea()->activeSubWindow(), second);
                EXPECT_FALSE(FocusIn(Toolbar()));
                // The first window is checked as well, so focus must not fall back to the earlier
                // window or to the strip.
                EXPECT_FALSE(FocusIn(first));
            });
        });
        EXPECT_EQ(exitCode, 0);
    }
}

TEST(Keyboard, TabNeverLandsOnTheCollapsedToolbar)
{
    const int exitCode = ProgramDriver::run([](ProgramDriver& driver) {
        QMdiSubWindow* window = driver.openDirectoryWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(driver.waitUntil([&] { return QApplication::focusWidget() == Entry(window); }));
        for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            // Six presses in each direction, with the toolbar checked after every one, so no stop
            // in the cycle can land there.
            for (int i = 0; i < 6; ++i) {
                driver.onGui([&] { Key(Qt::Key_Tab, modifiers); });
                EXPECT_FALSE(driver.onGui([] { return FocusIn(Toolbar()); })) << "Tab " << i;
            }
        }
    });
    EXPECT_EQ(exitCode, 0);
}

TEST(Keyboard, CtrlTabMovesBetweenWindowsAndReachesTheToolbarButton)
{
    const int exitCode = ProgramDriver::run([](ProgramDriver& driver) {
        QMdiSubWindow* first = driver.openDirectoryWindow();
        QMdiSubWindow* second = driver.openDirectoryWindow();
        ASSERT_NE(second, nullptr);
        ASSERT_TRUE(driver.waitUntil([&] { return QApplication::focusWidget() == Entry(second); }));
        // The windows take turns, the toolbar among them.
        std::set<QMdiSubWindow*> reached;
        // The toolbar is a subwindow too, so three Ctrl+Tab presses must visit both directory
        // windows and the toolbar.
        for (int i = 0; i < 3; ++i) {
            driver.onGui([] { Key(Qt::Key_Tab, Qt::ControlModifier); });
            reached.insert(driver.onGui([] { return MdiArea()->activeSubWindow(); }));
        }
        EXPECT_EQ(reached, (std::set<QMdiSubWindow*>{first, second, driver.onGui([] { return Toolbar(); })}));
        bool reachedToolbar = false;
        // The position reached after the first loop is not fixed, so up to three more presses are
        // made, checking before each one.
        for (int i = 0; i < 3 && !reachedToolbar; ++i) {
            reachedToolbar = driver.onGui([] { return FocusIn(Toolbar()); });
            if (!reachedToolbar)
                driver.onGui([] { Key(Qt::Key_Tab, Qt::ControlModifier); });
        }
        ASSERT_TRUE(reachedToolbar);
        driver.onGui([] {
            auto* content = qobject_cast<WindowContent*>(Toolbar()->widget());
            ASSERT_NE(content, nullptr);
            EXPECT_TRUE(content->focusMarkShown()) << "the strip shows where the focus is";
            // Control 1 of the toolbar is the button that opens a window.
            EXPECT_EQ(QApplication::focusWidget(), Control(Toolbar(), 1));
        });
        // Space on the button opens a window, as a click does.
        driver.onGui([] { Key(Qt::Key_Space, Qt::NoModifier); });
        EXPECT_TRUE(driver.waitUntil([] { return SubWindows(DirectoryKey).size() == 3; }));
        EXPECT_TRUE(driver.waitUntil([] {
            // The mark is expected to go once focus leaves the strip for the new window.
            return !qobject_cast<WindowContent*>(Toolbar()->widget())->focusMarkShown();
        }));
    });
    EXPECT_EQ(exitCode, 0);
}

TEST(Keyboard, CtrlF4ClosesTheActiveDirectoryWindowOnly)
{
    const int exitCode = ProgramDriver::run([](ProgramDriver& driver) {
        QMdiSubWindow* first = driver.openDirectoryWindow();
        QMdiSubWindow* second = driver.openDirectoryWindow();
        ASSERT_NE(second, nullptr);
        ASSERT_TRUE(driver.waitUntil([&] { return QApplication::focusWidget() == Entry(second); }));
        // Maximized, the window's system menu is the menu bar's.
        driver.onGui([&] { second->showMaximized(); });
        ASSERT_TRUE(driver.waitUntil([&] { return QApplication::focusWidget() == Entry(second); }));
        driver.onGui([] { Key(Qt::Key_F4, Qt::ControlModifier); });
        // Only the focused second window closes, leaving the first.
        ASSERT_TRUE(driver.waitUntil([&] { return SubWindows(DirectoryKey).size() == 1; }));
        EXPECT_EQ(driver.onGui([] { return SubWindows(DirectoryKey).front(); }), first);
        // On the toolbar the key leaves everything open.
        driver.onGui([] {
            MdiArea()->setActiveSubWindow(Toolbar());
            Key(Qt::Key_F4, Qt::ControlModifier);
        });
        // These checks run in the next GUI call with no wait, so they catch only what the key did
        // at once.
        driver.onGui([] {
            EXPECT_NE(Toolbar(), nullptr);
            EXPECT_EQ(SubWindows(DirectoryKey).size(), 1u);
        });
    });
    EXPECT_EQ(exitCode, 0);
}

// The strip at the frame's left edge is the topmost widget there, however
// the directory windows lie.
TEST(Keyboard, TheStripStaysReachableInEveryArrangement)
{
    struct Case {
        const char* name;
        std::function<void(QMdiSubWindow*)> arrange;
    };
    // Every action with exactly this text is triggered, and the text includes its '&' mnemonic.
    const auto trigger = [](const char* text) {
        for (QAction* action : Frame()->findChildren<QAction*>()) {
            if (action->text() == QLatin1String(text))
                action->trigger();
        }
    };
    const Case cases[] = {
        {"maximized", [](QMdiSubWindow* window) { window->showMaximized(); }},
        {"dragged left", [](QMdiSubWindow* window) {
             // A negative x puts part of the window past the area's left edge, over the strip.
             window->move(-40, 10);
             MdiArea()->setActiveSubWindow(window);
         }},
        {"tiled", [&](QMdiSubWindow*) { trigger("T&ile"); }},
        {"cascaded", [&](QMdiSubWindow*) { trigger("&Cascade"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int exitCode = ProgramDriver::run([&](ProgramDriver& driver) {
            driver.openDirectoryWindow();
            QMdiSubWindow* window = driver.openDirectoryWindow();
            ASSERT_NE(window, nullptr);
            driver.onGui([&] { c.arrange(window); });
            driver.onGui([&] {
                QWidget* viewport = MdiArea()->viewport();
                // Samples x 0 near the top, at the middle and near the bottom of the viewport.
                for (const int y : {5, viewport->height() / 2, viewport->height() - 5}) {
                    QWidget* top = viewport->childAt(QPoint(0, y));
                    ASSERT_NE(top, nullptr) << "y " << y;
                    EXPECT_TRUE(top == Toolbar() || Toolbar()->isAncestorOf(top))
                        << "y " << y << ": " << top->metaObject()->className();
                }
            });
        });
        EXPECT_EQ(exitCode, 0);
    }
}

TEST(Keyboard, TheWindowMenuShowsEachWindowsPath)
{
    const int exitCode = ProgramDriver::run([](ProgramDriver& driver) {
        QMdiSubWindow* first = driver.openDirectoryWindow();
        QMdiSubWindow* second = driver.openDirectoryWindow();
        ASSERT_NE(second, nullptr);
        driver.onGui([&] {
            Entry(first)->setFocus();
            // Typed into the first window's entry, which the Window menu is then expected to show.
            QTest::keyClicks(Entry(first), "/usr/bin/*.*");
        });
        const QStringList texts = driver.onGui([] {
            QStringList found;
            for (QMenu* menu : Frame()->menuBar()->findChildren<QMenu*>()) {
                if (menu->title() != QLatin1String("&Window"))
                    continue;
                // Emitting aboutToShow lets the menu fill itself without being shown; the
                // checkable actions are the window items.
                emit menu->aboutToShow();
                for (QAction* action : menu->actions()) {
                    if (action->isCheckable())
                        found << action->text();
                }
            }
            return found;
        });
        // The path follows the title after two spaces, and a window with an empty entry shows its
        // title only.
        EXPECT_EQ(texts, QStringList({"&1 Directory  /usr/bin/*.*", "&2 Directory"}));
        driver.onGui([&] {
            EXPECT_EQ(first->windowTitle(), "Directory");
            // The path appears only in the menu item; both titles stay "Directory".
            EXPECT_EQ(second->windowTitle(), "Directory");
        });
    });
    EXPECT_EQ(exitCode, 0);
}

} // namespace
} // namespace dirdock::test
