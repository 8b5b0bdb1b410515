/*
 * Runs the whole program through ProgramDriver once per test: each test hands run a script that
 * clicks, types and moves the pointer on the GUI thread, waits on GUI-thread conditions for the
 * visible result, and then checks that the exit code is 0. FixtureDirectory builds temporary
 * directories of files with set sizes and times, so listings, dates and sort orders can be
 * compared with fixed texts. The small helpers each stand for one step a person takes and report
 * whether the wait after it succeeded. An ASSERT inside a script returns from the script only, so
 * the driver still chooses Exit afterwards. Sizes and positions are compared in the frame's dialog
 * units.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramDriver.h"
#include "ProgramWidgets.h"
#include "frame/RunFrame.h"
#include "runtime/qt/ListHeader.h"
#include "runtime/qt/ListView.h"

namespace dirdock::test {
namespace {

namespace fs = std::filesystem;

// One file for FixtureDirectory: its name, a size in bytes filled with 'x', and a time set on it
// with utimensat.
struct FixtureFile {
    std::string name;
    std::size_t size;
    std::time_t modified; // seconds since the epoch, UTC
};

// A directory of plain files with known sizes and times, and a subdirectory
// that must not be listed.
class FixtureDirectory {
public:
    explicit FixtureDirectory(const std::vector<FixtureFile>& files)
    {
        // mkdtemp replaces the X's in place and creates the directory, so the pattern must be a
        // writable array rather than a string literal.
        char pattern[] = "/tmp/dirdock-program-XXXXXX";
        m_path = mkdtemp(pattern);
        for (const FixtureFile& file : files) {
            const fs::path path = m_path / file.name;
            std::ofstream(path, std::ios::binary) << std::string(file.size, 'x');
            // Access and modification times both get the given second with zero nanoseconds, so
            // the listing's date and time columns can be compared exactly.
            const timespec times[2] = {{file.modified, 0}, {file.modified, 0}};
            utimensat(AT_FDCWD, path.c_str(), times, 0);
        }
        fs::create_directory(m_path / "subdirectory");
    }
    ~FixtureDirectory() { fs::remove_all(m_path); }

    const fs::path& path() const { return m_path; }
    // file("") yields the directory path with a trailing separator, which the paste test extends
    // with its tail.
    QString file(const std::string& name) const { return QString::fromStdString((m_path / name).string()); }

private:
    fs::path m_path;
};

// Chosen so that name, size and date orders all differ; "report2" listed before "report10" and
// "Alpha" before "report" show that the name order compares numbers by value and ignores case, and
// the long name with a space gets a shortened second name.
const std::vector<FixtureFile> SampleFiles = {
    {"report10.txt", 1500, 1700000000},  // 14-11-2023 22:13:20
    {"report2.txt", 30, 1600000000},     // 13-09-2020 12:26:40
    {"Alpha.doc", 700000, 1500000000},   // 14-07-2017 02:40:00
    {"zeta notes.markdown", 0, 1650000000},
};

// Maps a point in widget to its top-level window's coordinates, which QTest::mouseMove on a
// QWindow expects.
QPoint In(QWidget* widget, QPoint point)
{
    return widget->mapTo(widget->window(), point);
}

void MovePointer(QWidget* widget, QPoint point)
{
    QTest::mouseMove(widget->window()->windowHandle(), In(widget, point));
}

// Width in the frame's dialog units, so the checks do not depend on the font's pixel size.
int WidthInUnits(QWidget* widget)
{
    return FrameUnits().toUnitsX(widget->width());
}

// Each helper reports whether it got where a person would, so that a
// script stops at the first step that did not work.
bool PressBrowse(ProgramDriver& driver, QMdiSubWindow* window)
{
    driver.onGui([window] { QTest::mouseClick(Control(window, 3), Qt::LeftButton); });
    // True once any visible BoundedFileDialog exists, within the default timeout.
    return driver.waitUntil([] { return OpenDialog() != nullptr; });
}

// Types a path into the open dialog's name field and presses Return.
bool ChooseInDialog(ProgramDriver& driver, const QString& path)
{
    driver.onGui([path] {
        auto* name = OpenDialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Clearing first drops any text the dialog put in the field, so the typed path is the
        // whole name.
        name->clear();
        QTest::keyClicks(name, path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    // Success means the dialog closed, not that the listing arrived; callers wait for the list
    // next.
    return driver.waitUntil([] { return OpenDialog() == nullptr; });
}

bool CancelDialog(ProgramDriver& driver)
{
    driver.onGui([] { QTest::keyClick(OpenDialog(), Qt::Key_Escape); });
    // The tests expect a listing of the entry's directory even after this cancel.
    return driver.waitUntil([] { return OpenDialog() == nullptr; });
}

bool ListShows(QMdiSubWindow* window, const QStringList& names)
{
    // Compares row by row, so order matters as much as content.
    return ColumnTexts(window, 1) == names;
}

void PressHeader(ProgramDriver& driver, QMdiSubWindow* window, int column)
{
    driver.onGui([window, column] {
        QHeaderView* header = List(window)->header();
        // Clicks the middle of the section; column counts from 1 while header sections count from
        // 0, so column 5 hits section 4, and the viewport position allows for any scrolling.
        const int x = header->sectionViewportPosition(column - 1) + header->sectionSize(column - 1) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    });
}

// Whether the list's header shows the arrow on column (from 1) pointing
// the given way.
bool HeaderShowsOrder(QMdiSubWindow* window, int column, Qt::SortOrder order)
{
    const auto* header = qobject_cast<ListHeader*>(List(window)->header());
    // A header that is not a ListHeader counts as showing no arrow.
    return header != nullptr && header->orderSection() == column - 1 && header->order() == order;
}

// A handled header press leaves the list's press row at 1.
bool PressHandled(QMdiSubWindow* window)
{
    return static_cast<ListView*>(List(window))->clickRow() == 1;
}

TEST(Program, FrameShowsItsCaptionMenusAndStatusBar)
{
    const int exitCode = ProgramDriver::run([](ProgramDriver& driver) {
        driver.onGui([] {
            QMainWindow* frame = Frame();
            EXPECT_EQ(frame->windowTitle(), "Docking Toolbar and Long Filename directory demo");
            // The expected frame size is in dialog units, so it holds for any font.
            EXPECT_EQ(FrameUnits().toUnitsX(frame->width()), 400);
            EXPECT_EQ(FrameUnits().toUnitsY(frame->height()), 283);
            QStringList menus;
            for (QAction* action : frame->menuBar()->actions())
                menus << action->text();
            EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&Window", "&Help"}));
            const QList<QAction*> file = frame->menuBar()->actions().at(0)->menu()->actions();
            ASSERT_EQ(file.size(), 3);
            EXPECT_EQ(file.at(0)->text(), "&Print Setup ...");
            EXPECT_TRUE(file.at(1)->isSeparator());
            EXPECT_EQ(file.at(2)->text(), "E&xit");
            EXPECT_FALSE(frame->windowIcon().isNull());

            // Four sections: the first takes what the fixed three leave.
            QList<QLabel*> sections = frame->statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
            // findChildren gives no order of position, so the sections are sorted left to right
            // before they are indexed.
            std::sort(sections.begin(), sections.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
            ASSERT_EQ(sections.size(), 4);
            EXPECT_EQ(FrameUnits().toUnitsX(sections.at(1)->width()), 80);
            EXPECT_EQ(FrameUnits().toUnitsX(sections.at(2)->width()), 120);
            EXPECT_EQ(FrameUnits().toUnitsX(sections.at(3)->width()), 45);
            EXPECT_GT(sections.at(0)->width(), sections.at(2)->width());

            // A menu entry's message shows in the first section while it is chosen from.
            QMenu* fileMenu = frame->menuBar()->actions().at(0)->menu();
            // Popping the menu up and moving over its third action makes Exit the active entry,
            // whose message is expected at once in section 0.
            fileMenu->popup(frame->mapToGlobal(QPoint(0, 0)));
            QTest::mouseMove(fileMenu, fileMenu->actionGeometry(fileMenu->actions().at(2)).center());
            EXPECT_EQ(sections.at(0)->text(), "Exit this application");
            fileMenu->close();
        });
        // This check still runs when an ASSERT above fails, because that ASSERT leaves only the
        // inner lambda.
        EXPECT_TRUE(driver.onGui([] { return Toolbar() != nullptr; }));
    });
    EXPECT_EQ(exitCode, 0);
}

TEST(Program, ToolbarSlidesOutForThePointerAndBackWhenItLeavesToTheRight)
{
    const int exitCode = ProgramDriver::run([](ProgramDriver& driver) {
        // The toolbar starts pulled in, 1 unit wide, at the frame's left edge.
        ASSERT_TRUE(driver.waitUntil([] { return Toolbar() != nullptr && WidthInUnits(Toolbar()) == 1; }));
        driver.onGui([] {
            QMdiSubWindow* toolbar = Toolbar();
            EXPECT_EQ(toolbar->pos(), QPoint(0, 0));
            EXPECT_EQ(FrameUnits().toUnitsY(toolbar->height()), FrameHeight);
            EXPECT_EQ(FrameHeight, FrameUnits().toUnitsY(Frame()->height()));
            EXPECT_TRUE(toolbar->windowTitle().isEmpty());
            // The move to x 0 is what the next wait expects to slide the toolbar out to 35 units.
            MovePointer(MdiArea()->viewport(), QPoint(300, 100));
            MovePointer(MdiArea()->viewport(), QPoint(0, 100));
        });
        ASSERT_TRUE(driver.waitUntil([] { return WidthInUnits(Toolbar()) == 35; }));

        // Onto the button and back: the button lies inside the strip.
        driver.onGui([] { MovePointer(Control(Toolbar(), 1), QPoint(5, 5)); });
        // x of 10 units lies within the 35-unit strip.
        driver.onGui([] { MovePointer(MdiArea()->viewport(), QPoint(FrameUnits().toPixelsX(10), 150)); });
        // Leaving upwards over the button's columns keeps it out.
        driver.onGui([] { MovePointer(Frame()->menuBar(), QPoint(FrameUnits().toPixelsX(10), 5)); });
        driver.onGui([] { MovePointer(MdiArea()->viewport(), QPoint(FrameUnits().toPixelsX(10), 150)); });
        // Checked once rather than waited for, since the width must stay 35 through all the moves.
        EXPECT_TRUE(driver.onGui([] { return WidthInUnits(Toolbar()) == 35; }));

        // Leaving to the left, out of the frame, keeps it out too.
        driver.onGui([] { MovePointer(Frame(), QPoint(-4, 150)); });
        driver.onGui([] { MovePointer(MdiArea()->viewport(), QPoint(FrameUnits().toPixelsX(10), 150)); });
        EXPECT_TRUE(driver.onGui([] { return WidthInUnits(Toolbar()) == 35; }));

        // Leaving to the right of the button pulls it in.
        driver.onGui([] { MovePointer(MdiArea()->viewport(), QPoint(FrameUnits().toPixelsX(60), 150)); });
        // 60 units is past the 35-unit strip, so the pointer has left it to the right.
        EXPECT_TRUE(driver.waitUntil([] { return WidthInUnits(Toolbar()) == 1; }));
    });
    EXPECT_EQ(exitCode, 0);
}

TEST(Program, EachPressOfTheToolbarButtonOpensAnotherDirectoryWindow)
{
    const int exitCode = ProgramDriver::run([](ProgramDriver& driver) {
        // openDirectoryWindow returns only after the new window's owner is idle, so the second
        // press is not sent while the first window is still being set up.
        QMdiSubWindow* first = driver.openDirectoryWindow();
        ASSERT_NE(first, nullptr);
        QMdiSubWindow* second = driver.openDirectoryWindow();
        ASSERT_NE(second, nullptr);
        ASSERT_NE(first, second);
        driver.onGui([&] {
            // A new window opens one caption bar below and right of the last,
            // so that both captions can be seen.
            EXPECT_GT(second->x(), first->x());
            EXPECT_GT(second->y(), first->y());
            // Less than half the first window's height below it: the offset is about a caption
            // bar, not a whole window.
            EXPECT_LT(second->y(), first->y() + first->height() / 2);
            for (QMdiSubWindow* window : {first, second}) {
                EXPECT_EQ(window->windowTitle(), "Directory");
                EXPECT_FALSE(window->windowIcon().isNull());
                EXPECT_EQ(FrameUnits().toUnitsX(window->widget()->width()), 337);
                EXPECT_EQ(FrameUnits().toUnitsY(window->widget()->height()), 188);
                // A new window lists nothing until a path is chosen, yet already has its 5
                // columns.
                EXPECT_EQ(List(window)->model()->rowCount(), 0);
                EXPECT_EQ(List(window)->model()->columnCount(), 5);
            }
        });
    });
    EXPECT_EQ(exitCode, 0);
}

TEST(Program, ChoosingAFileListsItsWholeDirectoryAndHeadersSort)
{
    // Made outside run, so the files outlive the program and the script captures the directory by
    // reference.
    const FixtureDirectory directory(SampleFiles);
    const int exitCode = ProgramDriver::run([&](ProgramDriver& driver) {
        QMdiSubWindow* window = driver.openDirectoryWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(PressBrowse(driver, window));
        // Choosing one file is expected to list every file in its directory, not just that one.
        ASSERT_TRUE(ChooseInDialog(driver, directory.file("report2.txt")));
        const QStringList byName = {"Alpha.doc", "report2.txt", "report10.txt", "zeta notes.markdown"};
        ASSERT_TRUE(driver.waitUntil([&] { return ListShows(window, byName); }));
        driver.onGui([&] {
            // After a choice the entry shows the directory with a *.* mask appended.
            const QString mask = QString::fromStdString((directory.path() / "*.*").string());
            EXPECT_EQ(qobject_cast<QLineEdit*>(Control(window, 2))->text(), mask);
            // Each expected list pairs with byName entry by entry, e.g. the first row is Alpha.doc
            // at 1500000000.
            EXPECT_EQ(ColumnTexts(window, 3), QStringList({"14-07-2017", "13-09-2020", "14-11-2023", "15-04-2022"}));
            EXPECT_EQ(ColumnTexts(window, 4), QStringList({"02:40:00", "12:26:40", "22:13:20", "05:20:00"}));
            EXPECT_EQ(ColumnTexts(window, 5).replaceInStrings(" ", ""), QStringList({"700,000", "30", "1,500", "0"}));
            // Second names are upper-cased short forms: "zeta notes.markdown" becomes six letters
            // without the space, ~1, and a three-letter extension.
            EXPECT_EQ(ColumnTexts(window, 2), QStringList({"ALPHA.DOC", "REPORT2.TXT", "REPORT10.TXT", "ZETANO~1.MAR"}));
            EXPECT_TRUE(HeaderShowsOrder(window, 1, Qt::AscendingOrder));
        });

        // Column 5 is the size: ascending puts the 0-byte file first and the 700000-byte file
        // last.
        PressHeader(driver, window, 5);
        EXPECT_TRUE(driver.waitUntil([&] {
            return ListShows(window, {"zeta notes.markdown", "report2.txt", "report10.txt", "Alpha.doc"});
        }));
        EXPECT_TRUE(driver.onGui([&] { return HeaderShowsOrder(window, 5, Qt::AscendingOrder); }));
        // A second press on the same column reverses both the order and the arrow.
        PressHeader(driver, window, 5);
        EXPECT_TRUE(driver.waitUntil([&] {
            return ListShows(window, {"Alpha.doc", "report10.txt", "report2.txt", "zeta notes.markdown"});
        }));
        EXPECT_TRUE(driver.onGui([&] { return HeaderShowsOrder(window, 5, Qt::DescendingOrder); }));
        // Column 3 is the date: years 2017, 2020, 2022 and 2023 give this order.
        PressHeader(driver, window, 3);
        EXPECT_TRUE(driver.waitUntil([&] {
            return ListShows(window, {"Alpha.doc", "report2.txt", "zeta notes.markdown", "report10.txt"});
        }));
        EXPECT_TRUE(driver.onGui([&] { return HeaderShowsOrder(window, 3, Qt::AscendingOrder); }));
        // A new listing sorts by long name again, and the arrow says so.
        ASSERT_TRUE(PressBrowse(driver, window));
        ASSERT_TRUE(CancelDialog(driver));
        EXPECT_TRUE(driver.waitUntil([&] { return ListShows(window, byName); }));
        EXPECT_TRUE(driver.onGui([&] { return HeaderShowsOrder(window, 1, Qt::AscendingOrder); }));
    });
    EXPECT_EQ(exitCode, 0);
}

TEST(Program, CancellingTheDialogListsTheTypedPath)
{
    const FixtureDirectory directory(SampleFiles);
    const int exitCode = ProgramDriver::run([&](ProgramDriver& driver) {
        QMdiSubWindow* window = driver.openDirectoryWindow();
        ASSERT_NE(window, nullptr);
        driver.onGui([&] {
            auto* entry = qobject_cast<QLineEdit*>(Control(window, 2));
            entry->setFocus();
            // The typed path names a file that does not exist; only its directory matters after
            // Cancel.
            QTest::keyClicks(entry, directory.file("anything.txt"));
        });
        ASSERT_TRUE(PressBrowse(driver, window));
        ASSERT_TRUE(CancelDialog(driver));
        EXPECT_TRUE(driver.waitUntil([&] { return ColumnTexts(window, 1).size() == 4; }));
    });
    EXPECT_EQ(exitCode, 0);
}

TEST(Program, TwoWindowsListIndependentlyAndClosingOneLeavesTheOther)
{
    // Different contents show that each window lists only its own choice.
    const FixtureDirectory one({{"one.txt", 1, 1600000000}});
    const FixtureDirectory two({{"b.txt", 20, 1600000000}, {"a.txt", 10, 1600000000}});
    const int exitCode = ProgramDriver::run([&](ProgramDriver& driver) {
        QMdiSubWindow* first = driver.openDirectoryWindow();
        ASSERT_NE(first, nullptr);
        QMdiSubWindow* second = driver.openDirectoryWindow();
        ASSERT_NE(second, nullptr);
        ASSERT_TRUE(PressBrowse(driver, first));
        ASSERT_TRUE(ChooseInDialog(driver, one.file("one.txt")));
        ASSERT_TRUE(PressBrowse(driver, second));
        ASSERT_TRUE(ChooseInDialog(driver, two.file("a.txt")));
        ASSERT_TRUE(driver.waitUntil([&] { return ListShows(first, {"one.txt"}); }));
        // a.txt comes first although b.txt was written first, because the listing sorts by name.
        ASSERT_TRUE(driver.waitUntil([&] { return ListShows(second, {"a.txt", "b.txt"}); }));

        driver.onGui([first] { first->close(); });
        // SubWindows counts only visible windows, so the closed one drops out even before it is
        // deleted.
        ASSERT_TRUE(driver.waitUntil([] { return SubWindows(DirectoryKey).size() == 1; }));
        // A person waits for the first press to be handled before the next.
        PressHeader(driver, second, 1);
        ASSERT_TRUE(driver.waitUntil([&] { return PressHandled(second); }));
        PressHeader(driver, second, 1);
        // After two handled presses on the name column the order is descending, b.txt first.
        EXPECT_TRUE(driver.waitUntil([&] { return ListShows(second, {"b.txt", "a.txt"}); }));
    });
    EXPECT_EQ(exitCode, 0);
}

TEST(Program, FrameKeepsItsSizeWhenResizedMaximizedOrRestored)
{
    const int exitCode = ProgramDriver::run([](ProgramDriver& driver) {
        const QSize size = driver.onGui([] { return Frame()->size(); });
        // The frame is expected to refuse the resize: the wait checks that it returns to its first
        // size.
        driver.onGui([] { Frame()->resize(Frame()->size() + QSize(120, 80)); });
        EXPECT_TRUE(driver.waitUntil([&] { return Frame()->size() == size; }));
        driver.onGui([] { Frame()->showMaximized(); });
        // Maximizing must not stick: the frame is expected to end up not maximized, at its first
        // size.
        EXPECT_TRUE(driver.waitUntil([&] { return !Frame()->isMaximized() && Frame()->size() == size; }));
        driver.onGui([] { Frame()->showMinimized(); });
        driver.onGui([] { Frame()->showNormal(); });
        EXPECT_TRUE(driver.waitUntil([&] { return !Frame()->isMinimized() && Frame()->size() == size; }));
    });
    EXPECT_EQ(exitCode, 0);
}

TEST(Program, ExitEndsTheProgramWithDirectoryWindowsAndAnOpenDialog)
{
    const int exitCode = ProgramDriver::run([](ProgramDriver& driver) {
        ASSERT_NE(driver.openDirectoryWindow(), nullptr);
        QMdiSubWindow* window = driver.openDirectoryWindow();
        ASSERT_NE(window, nullptr);
        // The script ends with the dialog still open; the driver then chooses Exit, and the exit
        // code must still be 0.
        ASSERT_TRUE(PressBrowse(driver, window));
    });
    EXPECT_EQ(exitCode, 0);
}

struct OverlongPaste {
    const char* name;
    QString tail; // appended to the fixture's path to make the pasted text
};

// Gives gtest a readable name for the parameter in its messages.
void PrintTo(const OverlongPaste& paste, std::ostream* os)
{
    *os << paste.name;
}

class ProgramPasteTest : public ::testing::TestWithParam<OverlongPaste> {};

// A path that does not fit the entry is refused whole: the entry keeps what
// was typed, and browsing lists the typed directory, not an ancestor that a
// cut path would name.
TEST_P(ProgramPasteTest, AnOverlongPasteLeavesTheTypedPath)
{
    const FixtureDirectory directory(SampleFiles);
    const QString typed = directory.file("anything.txt");
    const QString pasted = directory.file("") + GetParam().tail;
    // Measured in UTF-8 bytes rather than characters; if the setup falls short, the test stops
    // before the program runs.
    ASSERT_GT(pasted.toUtf8().size(), 255);
    const int exitCode = ProgramDriver::run([&](ProgramDriver& driver) {
        QMdiSubWindow* window = driver.openDirectoryWindow();
        ASSERT_NE(window, nullptr);
        driver.onGui([&] {
            auto* entry = qobject_cast<QLineEdit*>(Control(window, 2));
            entry->setFocus();
            QTest::keyClicks(entry, typed);
            QGuiApplication::clipboard()->setText(pasted);
            // Ctrl+V pastes the clipboard text into the focused entry.
            QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        });
        const auto shown = [&] { return qobject_cast<QLineEdit*>(Control(window, 2))->text().toStdString(); };
        EXPECT_EQ(driver.onGui(shown), typed.toStdString());
        ASSERT_TRUE(PressBrowse(driver, window));
        ASSERT_TRUE(CancelDialog(driver));
        // Four names means the typed fixture directory was listed.
        EXPECT_TRUE(driver.waitUntil([&] { return ColumnTexts(window, 1).size() == 4; }));
    });
    EXPECT_EQ(exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ProgramPasteTest,
    ::testing::Values(OverlongPaste{"Ascii", QStringLiteral("sub/") + QString(280, 'd') + QStringLiteral("/f.txt")},
                      OverlongPaste{"NonAscii", QStringLiteral("sub/") + QString(140, QChar(0xE9)) + QStringLiteral("/f")}),
    [](const auto& info) { return std::string(info.param.name); });

// A snapshot of every file below a directory: path, size and change time.
std::map<std::string, std::pair<std::uintmax_t, std::int64_t>> Snapshot(const fs::path& root)
{
    // Keyed by full path, so an added, removed or rewritten file makes the two maps differ.
    std::map<std::string, std::pair<std::uintmax_t, std::int64_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        struct stat info {};
        // lstat describes a link itself rather than its target, and st_mtim carries nanoseconds,
        // so even a rewrite within the same second changes the pair; if lstat fails, the zeroed
        // info is recorded.
        lstat(entry.path().c_str(), &info);
        files[entry.path().string()] = {static_cast<std::uintmax_t>(info.st_size),
                                        info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
    }
    return files;
}

TEST(Program, AWholeRunWritesNoFile)
{
    const FixtureDirectory directory(SampleFiles);
    const FixtureDirectory home({});
    const fs::path config = home.path() / "config";
    const fs::path cache = home.path() / "cache";
    const fs::path data = home.path() / "data";
    for (const fs::path& path : {config, cache, data})
        fs::create_directory(path);
    // HOME and the three XDG variables point into a fresh empty directory, so any settings or
    // cache the run writes land inside the snapshot.
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    const fs::path workingDirectory = fs::current_path();
    // With the fixture as working directory, a file written to a relative path would show in the
    // directory snapshot.
    fs::current_path(directory.path());
    const auto homeBefore = Snapshot(home.path());
    const auto directoryBefore = Snapshot(directory.path());

    const int exitCode = ProgramDriver::run([&](ProgramDriver& driver) {
        QMdiSubWindow* window = driver.openDirectoryWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(PressBrowse(driver, window));
        ASSERT_TRUE(ChooseInDialog(driver, directory.file("report10.txt")));
        EXPECT_TRUE(driver.waitUntil([&] { return ColumnTexts(window, 1).size() == 4; }));
        ASSERT_TRUE(PressBrowse(driver, window));
        ASSERT_TRUE(CancelDialog(driver));
    });

    EXPECT_EQ(exitCode, 0);
    // The program must also leave the working directory where it found it.
    EXPECT_EQ(fs::current_path(), directory.path());
    EXPECT_EQ(Snapshot(home.path()), homeBefore);
    EXPECT_EQ(Snapshot(directory.path()), directoryBefore);
    // Restored last, after every check on the fixture directories.
    fs::current_path(workingDirectory);
}

} // namespace
} // namespace dirdock::test
