// What assistive technology finds in the program: a name and a role for
// every control, a press on each list header that sorts, and text written
// into the path entry that the window's procedure gets.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramDriver.h"
#include "ProgramWidgets.h"
#include "runtime/qt/ListView.h"

namespace dirdock::test {
namespace {

namespace fs = std::filesystem;

// Three files whose order by name and by size differ.
class SmallDirectory {
public:
    // The sizes 30, 200 and 1 make name order a, b, c and ascending size order c, b, a.
    SmallDirectory()
    {
        char pattern[] = "/tmp/dirdock-access-XXXXXX";
        // mkdtemp fills in the XXXXXX of the local buffer in place, and the result is copied into
        // m_path before the buffer goes out of scope.
        m_path = mkdtemp(pattern);
        for (const auto& [name, size] : {std::pair{"b.txt", 30}, {"a.txt", 200}, {"c.txt", 1}})
            std::ofstream(m_path / name) << std::string(static_cast<std::size_t>(size), 'x');
    }
    // Removes the folder with its three files.
    ~SmallDirectory() { fs::remove_all(m_path); }
    QString path() const { return QString::fromStdString(m_path.string()); }

private:
    fs::path m_path;
};

QAccessibleInterface* Accessible(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

TEST(Accessibility, EveryControlHasANameAndARole)
{
    const int exitCode = ProgramDriver::run([](ProgramDriver& driver) {
        QMdiSubWindow* window = driver.openDirectoryWindow();
        ASSERT_NE(window, nullptr);
        struct Case {
            std::function<QWidget*()> control;
            QAccessible::Role role;
            QString name;
            bool pressable;
        };
        // Each case finds its widget by its position among the controls of the toolbar or window,
        // and gives the role, accessible name and press action expected. The label and the entry
        // both carry the name "Path:". The lambdas run inside onGui, so widgets are looked up on
        // the GUI thread.
        const Case cases[] = {
            {[] { return Control(Toolbar(), 1); }, QAccessible::Button, "Directory lister", true},
            {[=] { return Control(window, 1); }, QAccessible::StaticText, "Path:", false},
            {[=] { return Control(window, 2); }, QAccessible::EditableText, "Path:", false},
            {[=] { return Control(window, 3); }, QAccessible::Button, "Browse for a file and list its directory", true},
            {[=] { return Control(window, 4); }, QAccessible::Table, "Files", false},
        };
        driver.onGui([&] {
            for (const Case& c : cases) {
                QAccessibleInterface* control = Accessible(c.control());
                ASSERT_NE(control, nullptr);
                SCOPED_TRACE(c.name.toStdString());
                EXPECT_EQ(control->role(), c.role);
                EXPECT_EQ(control->text(QAccessible::Name), c.name);
                const QAccessibleActionInterface* actions = control->actionInterface();
                // A control with no action interface counts as not pressable.
                EXPECT_EQ(actions != nullptr && actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
                          c.pressable);
            }
            // No visible text changed for it.
            EXPECT_TRUE(qobject_cast<QAbstractButton*>(Control(window, 3))->text().isEmpty());
            // The browse button's name is for assistive technology only, with no visible text and
            // no tooltip.
            EXPECT_TRUE(qobject_cast<QAbstractButton*>(Control(window, 3))->toolTip().isEmpty());
            // The list is a table with its headers first.
            QAccessibleInterface* list = Accessible(Control(window, 4));
            ASSERT_NE(list->tableInterface(), nullptr);
            EXPECT_EQ(list->tableInterface()->columnCount(), 5);
            // No rows yet, because nothing has been listed in a freshly opened window.
            EXPECT_EQ(list->tableInterface()->rowCount(), 0);
            const QStringList headers = {"Long filename", "Short filename", "Date", "Time", "Size"};
            for (int column = 0; column < 5; ++column) {
                // Children 0 to 4 of the table are the column headers, and each offers only the
                // press action.
                QAccessibleInterface* header = list->child(column);
                ASSERT_NE(header, nullptr);
                EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
                EXPECT_EQ(header->text(QAccessible::Name), headers[column]);
                ASSERT_NE(header->actionInterface(), nullptr);
                EXPECT_EQ(header->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
                EXPECT_EQ(list->indexOfChild(header), column);
            }
        });
    });
    EXPECT_EQ(exitCode, 0);
}

TEST(Accessibility, TextWrittenIntoTheEntryIsListedAndAHeaderPressSorts)
{
    const SmallDirectory directory;
    const int exitCode = ProgramDriver::run([&](ProgramDriver& driver) {
        QMdiSubWindow* window = driver.openDirectoryWindow();
        ASSERT_NE(window, nullptr);
        // Written as a screen reader writes it: no key is pressed.
        driver.onGui([&] {
            QAccessibleInterface* entry = Accessible(Control(window, 2));
            ASSERT_NE(entry->editableTextInterface(), nullptr);
            // The text goes in through the editable text interface and not through key events, so
            // the entry must take it as if it were typed.
            entry->editableTextInterface()->insertText(0, directory.path() + "/nothing.txt");
        });
        // Browsing and then cancelling with Escape is expected to list the folder of the written
        // path, which holds the three files, even though nothing.txt does not exist.
        driver.onGui([&] { QTest::mouseClick(Control(window, 3), Qt::LeftButton); });
        ASSERT_TRUE(driver.waitUntil([] { return OpenDialog() != nullptr; }));
        driver.onGui([] { QTest::keyClick(OpenDialog(), Qt::Key_Escape); });
        const QStringList byName = {"a.txt", "b.txt", "c.txt"};
        ASSERT_TRUE(driver.waitUntil([&] { return ColumnTexts(window, 1) == byName; }));

        // The interface pointer is fetched on the GUI thread and kept for the later onGui calls.
        QAccessibleInterface* list = driver.onGui([&] { return Accessible(Control(window, 4)); });
        driver.onGui([&] {
            EXPECT_EQ(list->tableInterface()->rowCount(), 3);
            // Row 1, column 0 in name order is b.txt, the second file.
            QAccessibleInterface* cell = list->tableInterface()->cellAt(1, 0);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->text(QAccessible::Name), "b.txt");
            ASSERT_EQ(cell->tableCellInterface()->columnHeaderCells().size(), 1);
            EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().front()->text(QAccessible::Name),
                      "Long filename");
            // Child 4 is the Size header; pressing it sorts by size, c (1 byte), b (30), a (200).
            list->child(4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        });
        // The window's procedure sorts only on a press it was asked about.
        EXPECT_TRUE(driver.waitUntil([&] { return ColumnTexts(window, 1) == QStringList({"c.txt", "b.txt", "a.txt"}); }));
        // Waits for clickRow to read 1 before the second press, so that press is not made before
        // the first one has been handled.
        EXPECT_TRUE(driver.waitUntil([&] { return static_cast<ListView*>(List(window))->clickRow() == 1; }));
        driver.onGui([&] { list->child(4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); });
        // A second press on the same header reverses the size order, a (200), b (30), c (1), which
        // here matches name order.
        EXPECT_TRUE(driver.waitUntil([&] { return ColumnTexts(window, 1) == QStringList({"a.txt", "b.txt", "c.txt"}); }));
    });
    EXPECT_EQ(exitCode, 0);
}

} // namespace
} // namespace dirdock::test
