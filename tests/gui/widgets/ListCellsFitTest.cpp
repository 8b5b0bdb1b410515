#include <QFontMetricsF>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ListRows.h"
#include "WaitFor.h"
#include "runtime/qt/ListItemDelegate.h"
#include "runtime/qt/ListModel.h"
#include "runtime/qt/ListView.h"
#include "runtime/qt/UserLocale.h"

namespace dirdock::test {
namespace {

// Rows whose values are as wide as a directory's get: sizes from one digit
// to the saturated top, afternoon times in a 12-hour locale, short names
// with generated tails.
std::vector<ListRow> WideRows(int count)
{
    const std::int32_t sizes[] = {0, 7, 42, 3472, 127015968, INT32_MAX, 999999999, 1999999999};
    const std::int32_t times[] = {TimeNumber(12, 58, 58), TimeNumber(23, 59, 59), TimeNumber(0, 0, 1),
                                  TimeNumber(10, 10, 10)};
    const char* const shortNames[] = {"GR__E~1.TXT", "PHOTOA~1.JPG", "README.TXT", "DOCUM~10.TXT", "ZETANO~1.MAR"};
    std::vector<ListRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({"file number " + std::to_string(i) + ".txt", shortNames[i % 5], i % 2 ? 20241231 : 20000101,
                        times[i % 4], sizes[i % 8]});
    return rows;
}

// The directory window's list at the definition's size, font and units.
class ListCellsFit : public ::testing::Test {
protected:
    void SetUp() override { makeView(DisplayLocaleOf(QLocale(QStringLiteral("en_US")))); }

    void makeView(const DisplayLocale& locale)
    {
        view = std::make_unique<ListView>(format, units, locale);
        view->setFont(font);
        view->resize(units.toPixelsX(327), units.toPixelsY(157));
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    bool barShown() const { return view->verticalScrollBar()->isVisible(); }

    // Every section ends inside the viewport, and every cell's text, as
    // the delegate lays it out, lies within the visible part of its cell.
    void expectEveryCellFits() const
    {
        const QRect visible = view->viewport()->rect();
        const QHeaderView* header = view->header();
        ASSERT_EQ(view->horizontalScrollBar()->value(), 0);
        for (int section = 0; section < header->count(); ++section)
            EXPECT_LE(header->sectionViewportPosition(section) + header->sectionSize(section), visible.width())
                << "column " << section + 1;
        const auto* delegate = static_cast<const ListItemDelegate*>(view->itemDelegate());
        const QFontMetricsF metrics(view->font());
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            for (int column = 0; column < header->count(); ++column) {
                const QModelIndex index = view->model()->index(row, column);
                const QRect cell = view->visualRect(index);
                if (!cell.intersects(visible))
                    continue;
                const QRectF inSight = QRectF(cell.intersected(visible)).adjusted(0, 0, delegate->look(column).rightLine ? -1 : 0, 0);
                EXPECT_GE(inSight.left(), cell.left()) << "column " << column + 1;
                EXPECT_LE(cell.right(), visible.right()) << "row " << row << " column " << column + 1;
                if (column == 0)
                    continue; // scrolls within itself
                const QString text = index.data().toString().trimmed();
                const qreal width = metrics.horizontalAdvance(text);
                const qreal indent = delegate->look(column).indent;
                const bool right = index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight;
                const qreal left = right ? cell.left() + cell.width() - indent - width : cell.left() + indent;
                EXPECT_GE(left, inSight.left()) << text.toStdString() << " row " << row << " column " << column + 1;
                EXPECT_LE(left + width, inSight.right()) << text.toStdString() << " row " << row << " column " << column + 1;
            }
        }
    }

    QFont font{QStringLiteral("Arial"), 8};
    DialogUnits units{font};
    ListFormat format = ListFormat::parse(DirectoryListFormat());
    std::unique_ptr<ListView> view;
};

// Run at scale 1 with the other tests and again at scale 2 on its own: the
// scale it runs at is the one the environment asks for.
TEST_F(ListCellsFit, RunsAtTheScaleAsked)
{
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    EXPECT_EQ(view->devicePixelRatioF(), scale.isEmpty() ? 1.0 : scale.toDouble());
}

TEST_F(ListCellsFit, WithTheVerticalScrollBar)
{
    view->setSnapshot(MakeSnapshot(WideRows(60)));
    ASSERT_TRUE(WaitFor([&] { return barShown(); }));
    expectEveryCellFits();
    view->scrollToBottom();
    expectEveryCellFits();
}

TEST_F(ListCellsFit, WithoutTheBarAndAgainWhenItComesAndGoes)
{
    view->setSnapshot(MakeSnapshot(WideRows(3)));
    ASSERT_TRUE(WaitFor([&] { return view->visualRect(view->model()->index(2, 0)).isValid(); }));
    ASSERT_FALSE(barShown());
    expectEveryCellFits();
    const int firstColumn = view->header()->sectionSize(0);

    view->setSnapshot(MakeSnapshot(WideRows(60)));
    ASSERT_TRUE(WaitFor([&] { return barShown(); }));
    expectEveryCellFits();

    view->setSnapshot(MakeSnapshot(WideRows(3)));
    ASSERT_TRUE(WaitFor([&] { return !barShown(); }));
    expectEveryCellFits();
    EXPECT_EQ(view->header()->sectionSize(0), firstColumn);
}

// A locale whose times are wider than the time column: the column, which
// the user cannot widen, takes what they need from column 1.
TEST_F(ListCellsFit, WideTimesWidenTheTimeColumn)
{
    DisplayLocale locale;
    locale.timeFormat = "h:mm:ss AP";
    locale.pmText = "nachmittags";
    makeView(locale);
    view->setSnapshot(MakeSnapshot(WideRows(60)));
    ASSERT_TRUE(WaitFor([&] { return barShown(); }));
    EXPECT_GT(view->header()->sectionSize(3), units.toPixelsX(42));
    expectEveryCellFits();
}

// A column the user widened stays as wide when the bar comes: the view
// then scrolls sideways, as it did without the bar.
TEST_F(ListCellsFit, AColumnTheUserWidenedKeepsItsWidthLessTheBar)
{
    const int widened = units.toPixelsX(160);
    view->header()->resizeSection(1, widened);
    const int firstColumn = view->header()->sectionSize(0);
    view->setSnapshot(MakeSnapshot(WideRows(60)));
    ASSERT_TRUE(WaitFor([&] { return barShown(); }));
    EXPECT_EQ(view->header()->sectionSize(1), widened);
    EXPECT_EQ(view->header()->sectionSize(0), firstColumn - view->verticalScrollBar()->width());
}

} // namespace
} // namespace dirdock::test
