// The list as assistive technology sees it: a table of cells under column
// headers that press as the mouse does and tell the order they show.

#include <QAccessible>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "ListRows.h"
#include "runtime/qt/ListAccessible.h"
#include "runtime/qt/ListView.h"

namespace dirdock::test {
namespace {

// Builds a two-row list view and fetches its accessible interface, which every test then drives as
// a table.
class ListAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the view is created, so the interface queried below is the list's own.
        InstallListAccessibility();
        view = std::make_unique<ListView>(format, units, DisplayLocale{});
        view->resize(units.toPixelsX(327) + 4, 300);
        view->setSnapshot(MakeSnapshot({
            {"alpha.txt", "ALPHA.TXT", 20240101, TimeNumber(8, 0, 0), 10},
            {"beta.txt", "BETA.TXT", 20240202, TimeNumber(9, 0, 0), 20},
        }));
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        // The interface is held as a raw pointer for the test's duration.
        table = QAccessible::queryAccessibleInterface(view.get());
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->tableInterface(), nullptr);
    }

    ListFormat format = ListFormat::parse(DirectoryListFormat());
    DialogUnits units;
    std::unique_ptr<ListView> view;
    QAccessibleInterface* table = nullptr;
};

TEST_F(ListAccessibleTest, IsATableOfTheRowsItShows)
{
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->tableInterface()->rowCount(), 2);
    // Five column headers plus two rows of five cells: 5 + 2 × 5 = 15 children.
    EXPECT_EQ(table->childCount(), 15);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "BETA.TXT");
    // Children start with the five headers, then row by row, so cell (1, 1) is 5 + 5 + 1 = 11.
    EXPECT_EQ(table->indexOfChild(cell), 5 + 5 + 1);
    // Hit-testing the cell's centre must return the same cell object.
    EXPECT_EQ(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    // Row 2 is past the two rows, so there is no cell.
    EXPECT_EQ(table->tableInterface()->cellAt(2, 0), nullptr);
    // New rows are read afresh, not from cells made for the old ones.
    view->setSnapshot(MakeSnapshot({{"zulu.txt", "ZULU.TXT", 20240101, TimeNumber(8, 0, 0), 1}}));
    EXPECT_EQ(table->tableInterface()->rowCount(), 1);
    EXPECT_EQ(table->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), "zulu.txt");
    EXPECT_EQ(table->tableInterface()->cellAt(1, 1), nullptr);
    // Selecting a row through it selects the row in the view.
    EXPECT_TRUE(table->tableInterface()->selectRow(0));
    EXPECT_EQ(table->tableInterface()->selectedRows(), QList<int>{0});
    EXPECT_TRUE(table->tableInterface()->cellAt(0, 3)->state().selected);
}

TEST_F(ListAccessibleTest, HeaderPressIsRecordedAsAMousePressOnIt)
{
    QSignalSpy recorded(view.get(), &ListView::pressRecorded);
    // Child 3 is the header of section 3; its press records row 0 and the 1-based column "4".
    table->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(recorded.count(), 1);
    EXPECT_EQ(view->clickRow(), 0);
    EXPECT_EQ(view->clickColumn(), "4");
    // Pressed twice, it is recorded twice.
    table->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(recorded.count(), 2);
    EXPECT_EQ(view->clickColumn(), "1");
    // A cell offers no press.
    EXPECT_EQ(table->tableInterface()->cellAt(0, 0)->actionInterface(), nullptr);
}

// A header's description reports the sort arrow only while it is shown, and only for the section
// carrying it.
TEST_F(ListAccessibleTest, HeadersTellTheOrderTheyShow)
{
    struct Case {
        bool shown;
        Qt::SortOrder order;
        QString description;
    };
    const Case cases[] = {
        {false, Qt::AscendingOrder, ""},
        {true, Qt::AscendingOrder, "Sorted ascending"},
        {true, Qt::DescendingOrder, "Sorted descending"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        view->header()->setSortIndicatorShown(c.shown);
        // The indicator sits on section 2, so child 2 carries the description and child 1 stays
        // empty.
        view->header()->setSortIndicator(2, c.order);
        EXPECT_EQ(table->child(2)->text(QAccessible::Description), c.description);
        EXPECT_EQ(table->child(1)->text(QAccessible::Description), "");
    }
}

} // namespace
} // namespace dirdock::test
