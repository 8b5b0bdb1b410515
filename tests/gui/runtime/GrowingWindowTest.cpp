// A directory window that a person enlarges gives the new room to its list
// and entry, and cannot be made smaller than its definition.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <atomic>

#include "RuntimeDriver.h"
#include "runtime/qt/ChildWindow.h"
#include "runtime/qt/FrameWindow.h"
#include "runtime/qt/WindowContent.h"

namespace dirdock {
namespace {

// Control numbers of the directory window, as the probe's control lookup takes them.
constexpr int Prompt = 1;
constexpr int Entry = 2;
constexpr int Browse = 3;
constexpr int List = 4;

class GrowingWindowTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // Room enough that maximizing makes the window larger.
        frame()->resize(frame()->size() + QSize(300, 200));
        probe.start();
        ASSERT_TRUE(probe.waitOpened());
        // Opened is reported before the sub-window is shown, so geometry is only read once it is
        // visible.
        ASSERT_TRUE(WaitUntil([&] { return probe.window()->isVisible(); }));
    }

    void TearDown() override
    {
        // The probe's window is closed before the base teardown.
        CloseWindow(probe.ref);
        RuntimeTest::TearDown();
    }

    ChildWindow* window() const { return dynamic_cast<ChildWindow*>(probe.window()); }
    QWidget* content() const { return window()->widget(); }
    QRect geometryOf(int control) const { return probe.control(control)->geometry(); }

    // Checks that each of the four controls lies wholly inside the content, and prints its
    // geometry and the content size when one does not.
    void expectEveryControlInside() const
    {
        for (const int control : {Prompt, Entry, Browse, List})
            EXPECT_TRUE(content()->rect().contains(geometryOf(control)))
                << "control " << control << " at " << geometryOf(control).x() << "," << geometryOf(control).y()
                << " " << geometryOf(control).width() << "x" << geometryOf(control).height() << " in "
                << content()->width() << "x" << content()->height();
    }

    Probe probe;
};

struct Growing {
    const char* name;
    std::function<void(QMdiSubWindow*)> grow;
};

class GrowthTest : public GrowingWindowTest, public ::testing::WithParamInterface<Growing> {};

TEST_P(GrowthTest, ListTakesTheRoomEntryWidensAndBrowseKeepsToItsEnd)
{
    expectEveryControlInside();
    const QSize before = content()->size();
    const QRect prompt = geometryOf(Prompt);
    const QRect entry = geometryOf(Entry);
    const QRect browse = geometryOf(Browse);
    const QRect list = geometryOf(List);

    // The window grows either by a plain resize of 120x70 or by maximizing in the frame enlarged
    // in SetUp.
    GetParam().grow(probe.window());
    ASSERT_TRUE(WaitUntil([&] { return content()->size() != before; }));
    const QSize extra = content()->size() - before;
    ASSERT_GT(extra.width(), 0);
    ASSERT_GT(extra.height(), 0);

    EXPECT_EQ(geometryOf(Prompt), prompt);
    EXPECT_EQ(geometryOf(Entry), entry.adjusted(0, 0, extra.width(), 0));
    EXPECT_EQ(geometryOf(Browse), browse.translated(extra.width(), 0));
    EXPECT_EQ(geometryOf(List), list.adjusted(0, 0, extra.width(), extra.height()));
    // The list keeps the same margin to the content's right edge as before.
    EXPECT_EQ(content()->width() - geometryOf(List).right(), before.width() - list.right())
        << "the list's right edge follows the window's";
    // The gap between the entry and the browse button stays the same width.
    EXPECT_EQ(geometryOf(Entry).right() + (browse.left() - entry.right()), geometryOf(Browse).left());
    expectEveryControlInside();
    EXPECT_TRUE(probe.waitFor(EvResized)) << "the procedure hears of the new size";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GrowthTest,
    ::testing::Values(Growing{"Enlarged", [](QMdiSubWindow* sub) { sub->resize(sub->size() + QSize(120, 70)); }},
                      Growing{"Maximized", [](QMdiSubWindow* sub) { sub->showMaximized(); }}),
    [](const ::testing::TestParamInfo<Growing>& info) { return std::string(info.param.name); });

TEST_F(GrowingWindowTest, RestoringAfterMaximizingPutsEveryControlBack)
{
    const QRect list = geometryOf(List);
    const QRect browse = geometryOf(Browse);
    probe.window()->showMaximized();
    // The list changing shows the maximize has been laid out before restoring.
    ASSERT_TRUE(WaitUntil([&] { return geometryOf(List) != list; }));
    probe.window()->showNormal();
    ASSERT_TRUE(WaitUntil([&] { return geometryOf(List) == list; }));
    EXPECT_EQ(geometryOf(Browse), browse);
}

TEST_F(GrowingWindowTest, APersonCannotMakeTheWindowSmallerThanItsDefinition)
{
    const QSize defined = window()->clientSize();
    const QSize outer = probe.window()->size();
    // A direct resize 150x90 smaller must leave the client area at its defined size.
    probe.window()->resize(outer - QSize(150, 90));
    EXPECT_EQ(window()->clientSize(), defined);
    // Dragging the lower right corner towards the upper left.
    QWidget* sub = probe.window();
    // Two pixels in from the lower right corner, on the sub-window's resizing edge.
    const QPoint corner(sub->width() - 2, sub->height() - 2);
    QTest::mousePress(sub, Qt::LeftButton, Qt::NoModifier, corner);
    QTest::mouseMove(sub, corner - QPoint(100, 60));
    QTest::mouseRelease(sub, Qt::LeftButton, Qt::NoModifier, corner - QPoint(100, 60));
    EXPECT_EQ(window()->clientSize(), defined);
    expectEveryControlInside();
}

TEST_F(GrowingWindowTest, TheProcedureMaySizeItBelowTheDefinition)
{
    // Atomic because the handler runs on the procedure's thread while the test reads it here.
    std::atomic<bool> written = false;
    probe.onEvent = [&](Probe&, const Seen& seen) {
        // Written only once, so the EvResized that these writes may cause does not write again.
        if (seen.event == EvResized && !written) {
            SetProperty(0, 0, PropWidth, 100);
            SetProperty(0, 0, PropHeight, 60);
            written = true;
        }
    };
    // Lets the probe catch up, so the handler set after start has the chance to run.
    ASSERT_TRUE(probe.sync());
    ASSERT_TRUE(WaitUntil([&] { return written.load(); }));
    // A size the procedure writes below the definition is kept, unlike a person's drag.
    EXPECT_EQ(GetProperty(probe.ref, 0, PropWidth), "100");
    EXPECT_EQ(GetProperty(probe.ref, 0, PropHeight), "60");
}

TEST_F(GrowingWindowTest, AControlTheProcedurePlacedKeepsThatPlaceAsTheWindowGrows)
{
    // The procedure places the browse button at x 200.
    SetProperty(probe.ref, Browse, PropX, 200);
    const QRect placed = geometryOf(Browse);
    const QSize before = content()->size();
    probe.window()->resize(probe.window()->size() + QSize(80, 0));
    ASSERT_TRUE(WaitUntil([&] { return content()->size() != before; }));
    // The placed button moves right by exactly the growth in width, keeping its offset from the
    // right edge.
    EXPECT_EQ(geometryOf(Browse), placed.translated(content()->width() - before.width(), 0));
}

} // namespace
} // namespace dirdock
