/*
 * Tests ListView as laid out from the directory window's list format. The areas covered are column
 * widths and resize modes, the delegate's right-edge lines, and how left presses on headers and
 * rows set clickRow and clickColumn and emit pressRecorded. Other tests cover the header arrow,
 * which follows the snapshot's sortKey rather than presses; the current row across snapshots; the
 * copied row text; the first column's own sideways scroll bar; and a 100000-row list formatting
 * only rows in sight. The fixture builds a fresh three-row view per test, and its helpers turn
 * header and cell geometry into press points and grabbed pixels.
 */
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QtPrinting.h"
#include "ListRows.h"
#include "WaitFor.h"
#include "runtime/qt/ListHeader.h"
#include "runtime/qt/ListItemDelegate.h"
#include "runtime/qt/ListModel.h"
#include "runtime/qt/ListView.h"

namespace dirdock::test {
namespace {

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = std::make_unique<ListView>(format, units, DisplayLocale{});
        view->setFont(font);
        view->resize(units.toPixelsX(327) + 4, 300);
        view->setSnapshot(MakeSnapshot({
            {"alpha.txt", "ALPHA.TXT", 20240101, TimeNumber(8, 0, 0), 10},
            {"beta.txt", "BETA.TXT", 20240202, TimeNumber(9, 0, 0), 20},
            {"gamma.txt", "GAMMA.TXT", 20240303, TimeNumber(10, 0, 0), 30},
        }));
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    QHeaderView* header() const { return view->header(); }

    // The centre of a section in header viewport coordinates; sectionViewportPosition accounts for
    // any sideways scroll.
    QPoint headerPoint(int section) const
    {
        return {header()->sectionViewportPosition(section) + header()->sectionSize(section) / 2, header()->height() / 2};
    }

    QPoint cellPoint(int row, int column) const
    {
        return view->visualRect(view->model()->index(row, column)).center();
    }

    // Press and release at one point, so the header sees a click rather than a drag.
    void pressHeader(QPoint at)
    {
        QTest::mousePress(header()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(header()->viewport(), Qt::LeftButton, {}, at);
    }

    // The grab is in device pixels; callers multiply widget coordinates by the image's
    // devicePixelRatio.
    QImage rowsImage() const { return view->viewport()->grab().toImage(); }

    ListFormat format = ListFormat::parse(DirectoryListFormat());
    // The directory window's font, and units that follow it, as the runtime has them.
    QFont font{QStringLiteral("Arial"), 8};
    DialogUnits units{font};
    std::unique_ptr<ListView> view;
};

// One column as the list format should produce it, with its width in dialog units.
struct ColumnCase {
    int width;
    QHeaderView::ResizeMode mode;
    bool rightLine;
};

// The first three columns can be resized by the user, the last two are fixed, and only the last
// has no right line.
const ColumnCase DirectoryColumns[] = {
    {117, QHeaderView::Interactive, true}, {62, QHeaderView::Interactive, true}, {45, QHeaderView::Interactive, true},
    {42, QHeaderView::Fixed, true},        {56, QHeaderView::Fixed, false},
};

TEST_F(ListViewTest, LaysOutColumnsFromTheListFormat)
{
    ASSERT_FALSE(format.error.has_value());
    ASSERT_EQ(header()->count(), 5);
    const auto* delegate = qobject_cast<ListItemDelegate*>(view->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    for (int section = 0; section < 5; ++section) {
        const ColumnCase& c = DirectoryColumns[section];
        EXPECT_EQ(header()->sectionSize(section), units.toPixelsX(c.width)) << section;
        EXPECT_EQ(header()->sectionResizeMode(section), c.mode) << section;
        EXPECT_EQ(delegate->look(section).rightLine, c.rightLine) << section;
        EXPECT_EQ(delegate->look(section).indent, units.toPixelsX(1)) << section;
    }
    EXPECT_FALSE(header()->stretchLastSection());
    EXPECT_FALSE(view->isSortingEnabled());
    EXPECT_FALSE(header()->isSortIndicatorShown());
    EXPECT_FALSE(header()->sectionsMovable());
    EXPECT_FALSE(view->rootIsDecorated());
    EXPECT_TRUE(view->uniformRowHeights());
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(view->alternatingRowColors());
}

TEST_F(ListViewTest, PaintsALineAtTheRightEdgeOfColumnsThatHaveOne)
{
    const QImage image = rowsImage();
    const QColor line = view->palette().color(QPalette::Mid);
    const QColor base = view->palette().color(QPalette::Base);
    ASSERT_NE(line.rgb(), base.rgb());
    // Widget coordinates are scaled by this to index device pixels in the grabbed image.
    const int dpr = static_cast<int>(image.devicePixelRatio());
    // Down the whole row height of a row, and of the empty space below.
    const QRect row = view->visualRect(view->model()->index(1, 0));
    for (int section = 0; section < 5; ++section) {
        // The last pixel column of the section, where its right line is drawn.
        const int x = header()->sectionViewportPosition(section) + header()->sectionSize(section) - 1;
        for (int y : {row.top(), row.center().y(), row.bottom()}) {
            const QColor pixel = image.pixelColor(x * dpr, y * dpr);
            // A pixel in the line colour is expected exactly where the column has a line.
            EXPECT_EQ(pixel.rgb() == line.rgb(), DirectoryColumns[section].rightLine) << "column " << section + 1 << " y " << y;
        }
    }
}

TEST_F(ListViewTest, AHeaderPressRecordsRowZeroAndTheColumn)
{
    for (int section = 0; section < 5; ++section) {
        // clickRow is set to 1 beforehand, so its reset to 0 shows that the header press was
        // recorded.
        view->setClickRow(1);
        QSignalSpy recorded(view.get(), &ListView::pressRecorded);
        pressHeader(headerPoint(section));
        EXPECT_EQ(view->clickRow(), 0) << section;
        // Columns are recorded as 1-based numbers in text.
        EXPECT_EQ(view->clickColumn(), QString::number(section + 1));
        EXPECT_EQ(recorded.count(), 1) << section;
    }
}

TEST_F(ListViewTest, NothingIsRecordedBeforeAnyPress)
{
    EXPECT_EQ(view->clickRow(), 0);
    EXPECT_EQ(view->clickColumn(), QString());
}

struct EdgePressCase {
    int boundary;        // the edge after this section (from 0)
    int offset;          // pixels from the edge's last pixel: negative left, positive right
    int resizedSection;  // the section a drag resizes, -1 for none
    const char* column;  // the column recorded, "" for none
};

// Presses within the grip of an edge: on a resizable column's edge they
// drag it and record nothing; on a fixed column's edge they are presses on
// the section under the pointer.
TEST_F(ListViewTest, PressesOnColumnEdges)
{
    // Edges 0 to 2 follow resizable sections, so pressing within two pixels right of them drags
    // that section. Edge 3 follows fixed section 3: offset 0 still lies on section 3 and records
    // "4", while offset 2 falls on section 4 and records "5".
    const EdgePressCase cases[] = {
        {0, 0, 0, ""},  {0, 2, 0, ""},  {1, 0, 1, ""},  {2, 0, 2, ""},  {2, 2, 2, ""},
        {3, 0, -1, "4"}, {3, 2, -1, "5"}, {4, 0, -1, "5"},
    };
    for (const EdgePressCase& c : cases) {
        view->setClickRow(1);
        const QString columnBefore = view->clickColumn();
        std::vector<int> sizesBefore;
        for (int section = 0; section < 5; ++section)
            sizesBefore.push_back(header()->sectionSize(section));
        QSignalSpy recorded(view.get(), &ListView::pressRecorded);
        const int edge = header()->sectionViewportPosition(c.boundary) + header()->sectionSize(c.boundary) - 1;
        const QPoint at(edge + c.offset, header()->height() / 2);
        QTest::mousePress(header()->viewport(), Qt::LeftButton, {}, at);
        // Moving 20 pixels before release turns the press into a drag wherever a resize grip took
        // it.
        QTest::mouseMove(header()->viewport(), at + QPoint(20, 0));
        QTest::mouseRelease(header()->viewport(), Qt::LeftButton, {}, at + QPoint(20, 0));
        const std::string where = "edge " + std::to_string(c.boundary + 1) + " offset " + std::to_string(c.offset);
        for (int section = 0; section < 5; ++section) {
            if (section == c.resizedSection)
                EXPECT_GT(header()->sectionSize(section), sizesBefore[section]) << where;
            else
                EXPECT_EQ(header()->sectionSize(section), sizesBefore[section]) << where << " section " << section;
        }
        // A drag changes no recorded state and emits nothing.
        if (c.resizedSection >= 0) {
            EXPECT_EQ(view->clickRow(), 1) << where;
            EXPECT_EQ(view->clickColumn(), columnBefore) << where;
            EXPECT_EQ(recorded.count(), 0) << where;
            // The size is restored so later cases start from the original layout.
            header()->resizeSection(c.resizedSection, sizesBefore[c.resizedSection]);
        } else {
            EXPECT_EQ(view->clickRow(), 0) << where;
            EXPECT_EQ(view->clickColumn(), QString::fromUtf8(c.column)) << where;
            EXPECT_EQ(recorded.count(), 1) << where;
        }
    }
}

struct RowPressCase {
    int row;
    int column;
};

TEST_F(ListViewTest, ARowPressRecordsTheRowFromOneAndItsColumn)
{
    const RowPressCase cases[] = {{0, 0}, {1, 2}, {2, 4}, {1, 0}};
    for (const RowPressCase& c : cases) {
        QSignalSpy recorded(view.get(), &ListView::pressRecorded);
        // Stays -1 if pressRecorded never fires.
        int selectedWhenRecorded = -1;
        // Connected per case and disconnected right after the click, so the lambda only sees this
        // case's signal.
        const auto connection = QObject::connect(view.get(), &ListView::pressRecorded, view.get(),
                                        [&] { selectedWhenRecorded = view->currentIndex().row(); });
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellPoint(c.row, c.column));
        QObject::disconnect(connection);
        // Rows are recorded 1-based and columns as 1-based text.
        EXPECT_EQ(view->clickRow(), c.row + 1);
        EXPECT_EQ(view->clickColumn(), QString::number(c.column + 1));
        EXPECT_EQ(recorded.count(), 1);
        // By the time the signal fires, the pressed row is already current.
        EXPECT_EQ(selectedWhenRecorded, c.row);
    }
}

TEST_F(ListViewTest, APressBelowTheRowsRecordsNothing)
{
    // This click leaves column "2"; clickRow is then set to 1, so any change made by the press
    // below the rows would show.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellPoint(1, 1));
    view->setClickRow(1);
    QSignalSpy recorded(view.get(), &ListView::pressRecorded);
    const QRect last = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 40));
    EXPECT_EQ(view->clickRow(), 1);
    EXPECT_EQ(view->clickColumn(), QStringLiteral("2"));
    EXPECT_EQ(recorded.count(), 0);
}

TEST_F(ListViewTest, ARightButtonPressRecordsNothing)
{
    QSignalSpy recorded(view.get(), &ListView::pressRecorded);
    // A right click leaves clickRow at its initial 0.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, cellPoint(1, 1));
    EXPECT_EQ(view->clickRow(), 0);
    EXPECT_EQ(recorded.count(), 0);
}

TEST_F(ListViewTest, HeaderPressesNeverSortTheRows)
{
    // Two presses on one header would reverse the order in a sorting view; the rows must still be
    // in their original order.
    pressHeader(headerPoint(4));
    pressHeader(headerPoint(4));
    pressHeader(headerPoint(0));
    EXPECT_EQ(view->listModel()->cellText(0, 0).trimmed(), QStringLiteral("alpha.txt"));
    EXPECT_EQ(view->listModel()->cellText(2, 0).trimmed(), QStringLiteral("gamma.txt"));
}

struct OrderCase {
    std::int32_t sortKey;
    int section;  // -1 for no arrow
    Qt::SortOrder order;
};

TEST_F(ListViewTest, TheHeaderShowsTheOrderTheSnapshotIsIn)
{
    // The sign of sortKey gives the direction and its magnitude the 1-based column: -3 is section
    // 2 descending. Zero, magnitudes beyond the five columns, and INT32_MIN, whose magnitude has
    // no positive int32 value, show no arrow.
    const OrderCase cases[] = {
        {1, 0, Qt::AscendingOrder},  {-1, 0, Qt::DescendingOrder}, {5, 4, Qt::AscendingOrder},
        {-3, 2, Qt::DescendingOrder}, {0, -1, Qt::AscendingOrder},  {6, -1, Qt::AscendingOrder},
        {-6, -1, Qt::AscendingOrder}, {INT32_MIN, -1, Qt::AscendingOrder},
    };
    auto* listHeader = qobject_cast<ListHeader*>(header());
    ASSERT_NE(listHeader, nullptr);
    for (const OrderCase& c : cases) {
        ListSnapshot snapshot = MakeSnapshot({{"a", "A", 1, 1, 1}});
        snapshot.sortKey = c.sortKey;
        view->setSnapshot(std::move(snapshot));
        EXPECT_EQ(listHeader->orderSection(), c.section) << c.sortKey;
        // Direction is only meaningful while an arrow is shown.
        if (c.section >= 0) {
            EXPECT_EQ(listHeader->order(), c.order) << c.sortKey;
        }
    }
}

TEST_F(ListViewTest, AHeaderPressLeavesTheArrowToTheNextSnapshot)
{
    ListSnapshot snapshot = MakeSnapshot({{"a", "A", 1, 1, 1}});
    snapshot.sortKey = 1;
    view->setSnapshot(std::move(snapshot));
    auto* listHeader = qobject_cast<ListHeader*>(header());
    // Presses after a snapshot with sortKey 1 leave the arrow on section 0 ascending.
    pressHeader(headerPoint(0));
    pressHeader(headerPoint(4));
    EXPECT_EQ(listHeader->orderSection(), 0);
    EXPECT_EQ(listHeader->order(), Qt::AscendingOrder);
}

// Widths of the rows of dark pixels within a rectangle, top to bottom: an
// arrow that points up widens downwards.
std::vector<int> DarkRowWidths(const QImage& image, QRect area, QColor background)
{
    std::vector<int> widths;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int dark = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < qGray(background.rgb()) - 60 ? 1 : 0;
        if (dark > 0)
            widths.push_back(dark);
    }
    return widths;
}

// Column 5's header reads "Size" at its left, so that the right half of
// its section, within its border lines, holds the arrow alone.
TEST_F(ListViewTest, TheArrowPointsUpForAscendingAndDownForDescending)
{
    const int section = 4;
    // The right half of section 4, inset from the top, bottom and right border.
    const QRect area(header()->sectionViewportPosition(section) + header()->sectionSize(section) / 2, 2,
                     header()->sectionSize(section) / 2 - 3, header()->height() - 4);
    const auto arrowOf = [&](std::int32_t key) {
        ListSnapshot snapshot = MakeSnapshot({{"a", "A", 1, 1, 1}});
        snapshot.sortKey = key;
        view->setSnapshot(std::move(snapshot));
        const QImage image = header()->viewport()->grab().toImage();
        const int dpr = static_cast<int>(image.devicePixelRatio());
        const QRect pixels(area.topLeft() * dpr, area.size() * dpr);
        return DarkRowWidths(image, pixels, header()->palette().color(QPalette::Button));
    };
    // Key 0 shows no arrow and key 1 puts it on section 0, so neither leaves dark pixels in
    // section 4's area.
    EXPECT_TRUE(arrowOf(0).empty());
    EXPECT_TRUE(arrowOf(1).empty());
    // Key 5 puts an ascending arrow on section 4 and key -5 a descending one.
    const std::vector<int> up = arrowOf(section + 1);
    const std::vector<int> down = arrowOf(-(section + 1));
    ASSERT_GE(up.size(), 2u);
    ASSERT_GE(down.size(), 2u);
    EXPECT_LT(up.front(), up.back());
    EXPECT_GT(down.front(), down.back());
}

TEST_F(ListViewTest, KeepsTheCurrentRowWhileItExists)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellPoint(1, 0));
    ASSERT_EQ(view->currentIndex().row(), 1);
    view->setSnapshot(MakeSnapshot({{"x", "X", 1, 1, 1}, {"y", "Y", 1, 1, 2}, {"z", "Z", 1, 1, 3}, {"w", "W", 1, 1, 4}}));
    // Row 1 still exists among the four new rows, so it stays current.
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(view->rowCount(), 4);
    view->setSnapshot(MakeSnapshot({{"only", "ONLY", 1, 1, 1}}));
    // The one-row snapshot has no row 1, so the current index is cleared.
    EXPECT_FALSE(view->currentIndex().isValid());
    EXPECT_EQ(view->rowCount(), 1);
}

TEST_F(ListViewTest, CopiesTheCurrentRowTabSeparated)
{
    view->setCurrentIndex(QModelIndex());
    // With no current row the copied text is empty.
    EXPECT_EQ(view->selectedRowText(), QString());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellPoint(1, 3));
    const QStringList cells = view->selectedRowText().split(QLatin1Char('\t'));
    ASSERT_EQ(cells.size(), 5);
    EXPECT_EQ(cells[0].trimmed(), QStringLiteral("beta.txt"));
    EXPECT_EQ(cells[1].trimmed(), QStringLiteral("BETA.TXT"));
    // With the default DisplayLocale, date 20240202 reads 02-02-2024 and TimeNumber(9, 0, 0) reads
    // 09:00:00.
    EXPECT_EQ(cells[2].trimmed(), QStringLiteral("02-02-2024"));
    EXPECT_EQ(cells[3].trimmed(), QStringLiteral("09:00:00"));
    EXPECT_EQ(cells[4].trimmed(), QStringLiteral("20"));
}

TEST_F(ListViewTest, FirstColumnScrollsSidewaysWithinItself)
{
    QScrollBar* bar = view->firstColumnScrollBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(WaitFor([&] { return bar->isVisible(); }));
    const int width = header()->sectionSize(0);
    // The bar's range is 200 dialog units less the column's width, so the column's content is
    // taken as 200 units wide.
    EXPECT_EQ(bar->maximum(), units.toPixelsX(200) - width);
    EXPECT_EQ(bar->geometry().width(), width);
    EXPECT_EQ(bar->geometry().left(), view->viewport()->geometry().left() + header()->sectionViewportPosition(0));
    // The bar sits below the viewport, under section 0 and as wide as it.
    EXPECT_GT(bar->geometry().top(), view->viewport()->geometry().bottom());

    view->setSnapshot(MakeSnapshot({{"a_name_wide_enough_to_be_scrolled_within_its_column.txt", "A", 1, 1, 1}}));
    const QImage before = rowsImage();
    bar->setValue(bar->maximum());
    // The viewport repaints asynchronously after the bar moves.
    ASSERT_TRUE(WaitFor([&] { return rowsImage() != before; }));
    const QImage after = rowsImage();
    const QRect row = view->visualRect(view->model()->index(0, 0));
    const int dpr = static_cast<int>(after.devicePixelRatio());
    const auto columnPixels = [&](const QImage& image, int section) {
        const int left = header()->sectionViewportPosition(section);
        return image.copy(QRect(left * dpr, row.top() * dpr, header()->sectionSize(section) * dpr, row.height() * dpr));
    };
    // Only column 0's pixels may change when its bar scrolls.
    EXPECT_NE(columnPixels(before, 0), columnPixels(after, 0));
    for (int section = 1; section < 5; ++section)
        EXPECT_EQ(columnPixels(before, section), columnPixels(after, section)) << section;
}

TEST_F(ListViewTest, FirstColumnBarGoesWhenTheColumnIsWideEnough)
{
    QScrollBar* bar = view->firstColumnScrollBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(WaitFor([&] { return bar->isVisible(); }));
    header()->resizeSection(0, units.toPixelsX(200));
    EXPECT_TRUE(WaitFor([&] { return !bar->isVisible(); }));
    header()->resizeSection(0, units.toPixelsX(100));
    ASSERT_TRUE(WaitFor([&] { return bar->isVisible(); }));
    // Pixels are converted separately for 200 and 100 units, so rounding matches the view's own
    // conversion.
    EXPECT_EQ(bar->maximum(), units.toPixelsX(200) - units.toPixelsX(100));
    EXPECT_EQ(bar->geometry().width(), units.toPixelsX(100));
}

// Counts the cells formatted for display.
class CountingListModel : public ListModel {
public:
    using ListModel::ListModel;

    // Counts each display-text request and tracks the rows it came for; other roles pass straight
    // through.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole) {
            ++formatted;
            lowestRow = std::min(lowestRow, index.row());
            highestRow = std::max(highestRow, index.row());
            rowsSeen.insert(index.row());
        }
        return ListModel::data(index, role);
    }

    void forget()
    {
        formatted = 0;
        lowestRow = INT_MAX;
        highestRow = -1;
        rowsSeen.clear();
    }

    // Mutable so the const data override can update the counters.
    mutable long formatted = 0;
    mutable int lowestRow = INT_MAX;
    mutable int highestRow = -1;
    mutable std::set<int> rowsSeen;
};

TEST(ListViewLongList, FormatsOnlyTheRowsInSight)
{
    const ListFormat format = ListFormat::parse(DirectoryListFormat());
    auto* model = new CountingListModel(format, DisplayLocale{});
    ListView view(model, format, DialogUnits{});
    view.resize(500, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Counters reset after the first show, so only formatting caused by the new snapshot is
    // counted.
    model->forget();
    view.setSnapshot(MakeNumberedSnapshot(100000));
    ASSERT_EQ(view.rowCount(), 100000);
    view.viewport()->repaint();
    // Rows that fit the viewport plus one partly shown; a 280-pixel viewport with 16-pixel rows
    // gives 18. The max guards against a zero row height.
    const int rowsInSight = view.viewport()->height() / std::max(1, view.sizeHintForRow(0)) + 1;
    EXPECT_GT(model->formatted, 0);
    EXPECT_LE(model->highestRow, rowsInSight);
    EXPECT_LE(static_cast<int>(model->rowsSeen.size()), rowsInSight + 1);

    model->forget();
    view.scrollToBottom();
    view.viewport()->repaint();
    // After scrolling to the bottom, the last row must have been formatted.
    EXPECT_EQ(model->highestRow, 99999);
    // The first row may be asked again for the uniform row height.
    const auto middle = model->rowsSeen.upper_bound(0);
    ASSERT_NE(middle, model->rowsSeen.end());
    EXPECT_GE(*middle, 99999 - rowsInSight);
    // Two more than a screen, allowing for row 0 on top of the partly shown row.
    EXPECT_LE(static_cast<int>(model->rowsSeen.size()), rowsInSight + 2);
}

} // namespace
} // namespace dirdock::test
