// A press in a directory window is put to its procedure first: flag 1 lets
// it through and EvKeyAlerted follows, flag 0 drops it. A window whose
// procedure is busy holds the press until the procedure answers, and the
// GUI thread never waits for it.

#include <QHeaderView>
#include <QMdiSubWindow>
#include <QTest>

#include <algorithm>
#include <future>

#include "RuntimeDriver.h"
#include "runtime/qt/FrameWindow.h"
#include "runtime/qt/ListView.h"

namespace dirdock {
namespace {

const std::vector<std::pair<std::string, std::int32_t>> ThreeRows = {{"alpha.txt", 30}, {"beta.txt", 10}, {"gamma.txt", 20}};

// Fills the list when the window opens and notes the list's press at every
// EvKeyAlerted, as the column sort reads it.
void ListProbe(Probe& probe, std::int32_t preAlertFlag)
{
    probe.onEvent = [](Probe& self, const Seen& seen) {
        if (seen.event == EvOpened) {
            FillList(self.list, ThreeRows);
            Redisplay(4, 0);
        } else if (seen.event == EvKeyAlerted) {
            self.note(GetProperty(0, 4, PropClickRow) + "/" + GetProperty(0, 4, PropClickColumn));
        }
    };
    probe.flagFor = [preAlertFlag](const Seen& seen) { return seen.event == EvKeyPreAlert ? preAlertFlag : 0; };
}

ListView* ListOf(Probe& probe)
{
    return dynamic_cast<ListView*>(probe.control(4));
}

QPoint RowCentre(ListView* list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

QPoint HeaderCentre(ListView* list, int column)
{
    QHeaderView* header = list->header();
    return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
}

using ConsultedEventTest = RuntimeTest;

TEST_F(ConsultedEventTest, FlagOneLetsARowPressThroughBeforeKeyAlerted)
{
    Probe probe;
    ListProbe(probe, 1);
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    ListView* list = ListOf(probe);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 1));
    ASSERT_TRUE(probe.waitFor(EvKeyAlerted));
    EXPECT_EQ(probe.last(EvKeyPreAlert)->control, 4);
    EXPECT_EQ(probe.last(EvKeyAlerted)->control, 4);
    ASSERT_EQ(probe.notes().size(), 1u);
    EXPECT_EQ(probe.notes().front().substr(0, 2), "2/");
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(LastKeyCode(), KeyLeftButton);
    CloseWindow(probe.ref);
}

TEST_F(ConsultedEventTest, FlagOneLetsAHeaderPressThroughAsRowZero)
{
    Probe probe;
    ListProbe(probe, 1);
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    ListView* list = ListOf(probe);
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, HeaderCentre(list, 4));
    ASSERT_TRUE(probe.waitFor(EvKeyAlerted));
    ASSERT_EQ(probe.notes().size(), 1u);
    EXPECT_EQ(probe.notes().front(), "0/5");
    CloseWindow(probe.ref);
}

TEST_F(ConsultedEventTest, FlagZeroDropsThePress)
{
    Probe probe;
    ListProbe(probe, 0);
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    ListView* list = ListOf(probe);
    const std::int32_t rowBefore = list->clickRow();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 2));
    ASSERT_TRUE(probe.waitFor(EvKeyPreAlert));
    ASSERT_TRUE(probe.sync());
    EXPECT_EQ(probe.countOf(EvKeyAlerted), 0);
    EXPECT_EQ(list->clickRow(), rowBefore);
    EXPECT_NE(list->currentIndex().row(), 2);
    CloseWindow(probe.ref);
}

// A procedure kept busy until released: the GUI thread goes on meanwhile.
class BusyProbe {
public:
    explicit BusyProbe(Probe& probe)
    {
        ListProbe(probe, 1);
        const auto fill = probe.onEvent;
        probe.onEvent = [this, fill](Probe& self, const Seen& seen) {
            fill(self, seen);
            if (seen.event == EvOpened) {
                busy = true;
                released.wait();
                busy = false;
            }
        };
    }
    void release() { m_release.set_value(); }

    std::atomic<bool> busy{false};

private:
    std::promise<void> m_release;
    std::shared_future<void> released = m_release.get_future().share();
};

struct HeldPressCase {
    const char* name;
    bool onHeader;
    int place; // the row or the column pressed
    const char* note;
};

class HeldPressTest : public RuntimeTest, public ::testing::WithParamInterface<HeldPressCase> {};

// A press on a busy window is held, not lost: once the procedure answers,
// it is carried out where it was meant to go.
TEST_P(HeldPressTest, APressOnABusyWindowIsCarriedOutAfterTheAnswer)
{
    const HeldPressCase& c = GetParam();
    Probe probe;
    BusyProbe busy(probe);
    probe.start();
    ASSERT_TRUE(WaitUntil([&] { return busy.busy.load(); }));
    ListView* list = ListOf(probe);
    if (c.onHeader)
        QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, HeaderCentre(list, c.place));
    else
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, c.place));
    // The GUI thread came back at once: the procedure is still busy.
    EXPECT_TRUE(busy.busy.load());
    EXPECT_EQ(list->clickRow(), 0);
    busy.release();
    ASSERT_TRUE(probe.waitFor(EvKeyAlerted));
    const std::vector<Seen> seen = probe.seen();
    const auto preAlert = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.event == EvKeyPreAlert; });
    ASSERT_NE(preAlert, seen.end());
    ASSERT_NE(preAlert + 1, seen.end());
    EXPECT_EQ((preAlert + 1)->event, EvKeyAlerted);
    EXPECT_EQ(preAlert->control, 4);
    ASSERT_EQ(probe.notes().size(), 1u);
    EXPECT_EQ(probe.notes().front().substr(0, std::string(c.note).size()), c.note);
    if (!c.onHeader) {
        EXPECT_EQ(list->currentIndex().row(), c.place);
    }
    CloseWindow(probe.ref);
}

INSTANTIATE_TEST_SUITE_P(Places, HeldPressTest,
                         ::testing::Values(HeldPressCase{"Row", false, 2, "3/"},
                                           HeldPressCase{"Header", true, 4, "0/5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsultedEventTest, PressesOnABusyWindowArePutOneAtATimeInOrder)
{
    Probe probe;
    BusyProbe busy(probe);
    probe.start();
    ASSERT_TRUE(WaitUntil([&] { return busy.busy.load(); }));
    ListView* list = ListOf(probe);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 0));
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, HeaderCentre(list, 2));
    busy.release();
    ASSERT_TRUE(probe.waitFor(EvKeyAlerted, 2));
    std::vector<std::int32_t> order;
    for (const Seen& seen : probe.seen()) {
        if (seen.event == EvKeyPreAlert || seen.event == EvKeyAlerted)
            order.push_back(seen.event);
    }
    EXPECT_EQ(order, (std::vector<std::int32_t>{EvKeyPreAlert, EvKeyAlerted, EvKeyPreAlert, EvKeyAlerted}));
    EXPECT_EQ(probe.notes(), (std::vector<std::string>{"1/1", "0/3"}));
    CloseWindow(probe.ref);
}

TEST_F(ConsultedEventTest, APressOnAWindowThatClosesWhileBusyIsDroppedQuietly)
{
    Probe probe;
    BusyProbe busy(probe);
    probe.start();
    ASSERT_TRUE(WaitUntil([&] { return busy.busy.load(); }));
    ListView* list = ListOf(probe);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 1));
    probe.window()->close();
    busy.release();
    // Checked before the released window's widgets go.
    EXPECT_EQ(list->clickRow(), 0);
    ASSERT_TRUE(probe.waitFinished());
    EXPECT_EQ(probe.countOf(EvKeyPreAlert), 0);
    EXPECT_EQ(probe.countOf(EvKeyAlerted), 0);
}

// Only the busy window shows the busy pointer, and only while it is busy.
TEST_F(ConsultedEventTest, ABusyWindowAloneShowsTheBusyPointer)
{
    Probe idle;
    idle.start();
    ASSERT_TRUE(idle.waitOpened());
    Probe probe;
    BusyProbe busy(probe);
    probe.start();
    ASSERT_TRUE(WaitUntil([&] { return busy.busy.load(); }));
    QWidget* busyWindow = probe.window();
    ASSERT_TRUE(WaitUntil([&] { return busyWindow->cursor().shape() == Qt::BusyCursor; }));
    EXPECT_NE(idle.window()->cursor().shape(), Qt::BusyCursor);
    EXPECT_NE(frame()->cursor().shape(), Qt::BusyCursor);
    busy.release();
    ASSERT_TRUE(probe.waitOpened());
    EXPECT_TRUE(WaitUntil([&] { return busyWindow->cursor().shape() != Qt::BusyCursor; }));
    CloseWindow(probe.ref);
    CloseWindow(idle.ref);
}

// A procedure busy for a moment gets the press once it is back in its loop.
TEST_F(ConsultedEventTest, APressWhileBrieflyBusyIsPutToTheProcedureOnceItIsFree)
{
    SetLastKeyCode(0);
    Probe probe;
    ListProbe(probe, 1);
    const auto fill = probe.onEvent;
    std::atomic<bool> busy{false};
    probe.onEvent = [&, fill](Probe& self, const Seen& seen) {
        fill(self, seen);
        if (seen.event != EvOpened)
            return;
        busy = true;
        // Busy with runtime calls until the press has been seen: the GUI
        // thread serves them while it holds the press.
        while (LastKeyCode() != KeyLeftButton)
            GetProperty(0, 4, PropClickRow);
    };
    probe.start();
    ASSERT_TRUE(WaitUntil([&] { return busy.load(); }));
    ListView* list = ListOf(probe);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 2));
    ASSERT_TRUE(probe.waitFor(EvKeyAlerted));
    EXPECT_EQ(list->clickRow(), 3);
    CloseWindow(probe.ref);
}

TEST_F(ConsultedEventTest, APressOnAnotherControlIsAlertedToo)
{
    Probe probe;
    ListProbe(probe, 1);
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    QTest::mouseClick(probe.control(2), Qt::LeftButton);
    ASSERT_TRUE(probe.waitFor(EvKeyAlerted));
    EXPECT_EQ(probe.last(EvKeyPreAlert)->control, 2);
    // The press reached the entry: a click gives it the focus.
    EXPECT_EQ(probe.control(2)->window()->focusWidget(), probe.control(2));
    CloseWindow(probe.ref);
}

TEST_F(ConsultedEventTest, RightPressIsNotAlertedButRecordedAsKeyTwo)
{
    Probe probe;
    ListProbe(probe, 1);
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    QTest::mouseClick(ListOf(probe)->viewport(), Qt::RightButton, {}, RowCentre(ListOf(probe), 0));
    EXPECT_EQ(LastKeyCode(), KeyRightButton);
    ASSERT_TRUE(probe.sync());
    EXPECT_EQ(probe.countOf(EvKeyPreAlert), 0);
    CloseWindow(probe.ref);
}

} // namespace
} // namespace dirdock
