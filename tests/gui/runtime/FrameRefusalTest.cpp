// The frame's procedure runs on the GUI thread; when it refuses a resize or
// a restore, the runtime puts back what the frame had.

#include <QApplication>
#include <QTimer>

#include "RuntimeDriver.h"
#include "runtime/qt/FrameRefusal.h"
#include "runtime/qt/FrameWindow.h"
#include "runtime/qt/WindowRegistry.h"

namespace dirdock {
namespace {

using FrameRefusalTest = RuntimeTest;

// The parameter is the answer to EvSizing: 1 refuses the change and 0 accepts it.
class FrameSizingTest : public RuntimeTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(FrameSizingTest, RefusedSizingPutsTheSizeBackAndAcceptedSizingKeepsIt)
{
    const std::int32_t flag = GetParam();
    FrameWindow* window = frame();
    const QSize before = window->size();
    QSize after;
    // Queued with a zero timer so the resize happens inside runFrameLoop, where the procedure can
    // answer it.
    QTimer::singleShot(0, window, [window, before] { window->resize(before + QSize(40, 30)); });
    // runFrameLoop runs the frame's loop on the GUI thread with this lambda as its procedure and
    // returns every event it was given.
    const auto events = runFrameLoop([&](std::int32_t event) {
        if (event != EvSizing)
            return 0;
        // Read on a later turn of the loop, after the runtime has acted on the answer; closing
        // then ends the loop.
        QTimer::singleShot(0, window, [&after, window] {
            after = window->size();
            window->close();
        });
        return flag;
    });
    ASSERT_EQ(std::count(events.begin(), events.end(), EvSizing), 1);
    // For example, a frame of 400x300 grows to 440x330 when accepted and goes back to 400x300 when
    // refused.
    EXPECT_EQ(after, flag == 1 ? before : before + QSize(40, 30));
    // An accepted change is news the procedure hears of.
    EXPECT_EQ(std::count(events.begin(), events.end(), EvResized), flag == 1 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Flags, FrameSizingTest, ::testing::Values(1, 0));

TEST_F(FrameRefusalTest, RefusedMaximizingKeepsTheFramesSize)
{
    FrameWindow* window = frame();
    const QSize before = window->size();
    QSize after;
    Qt::WindowStates state;
    // Queued the same way so that maximizing happens inside the loop.
    QTimer::singleShot(0, window, [window] { window->showMaximized(); });
    const auto events = runFrameLoop([&](std::int32_t event) {
        if (event != EvSizing)
            return 0;
        QTimer::singleShot(0, window, [&, window] {
            after = window->size();
            state = window->windowState();
            window->close();
        });
        return 1;
    });
    EXPECT_EQ(std::count(events.begin(), events.end(), EvSizing), 1);
    // The runtime puts the size back itself, without raising EvRestoring.
    EXPECT_EQ(std::count(events.begin(), events.end(), EvRestoring), 0) << "undoing is not the user's restore";
    EXPECT_FALSE(state & Qt::WindowMaximized);
    EXPECT_EQ(after, before);
}

TEST_F(FrameRefusalTest, RuntimeWritesToTheFramesSizeAreNoSizing)
{
    // Written before the loop starts; the procedure refuses every event, yet these writes must
    // reach it as no EvSizing at all.
    SetProperty(frameRef, 0, PropWidth, 300);
    SetProperty(frameRef, 0, PropHeight, 200);
    std::string width;
    QTimer::singleShot(0, frame(), [&, this] {
        width = GetProperty(frameRef, 0, PropWidth);
        frame()->close();
    });
    const auto events = runFrameLoop([](std::int32_t) { return 1; });
    EXPECT_EQ(std::count(events.begin(), events.end(), EvSizing), 0);
    EXPECT_EQ(width, "300");
}

TEST_F(FrameRefusalTest, RefusedRestoreFromMaximizedStaysMaximized)
{
    FrameWindow* window = frame();
    Qt::WindowStates after;
    QTimer::singleShot(0, window, [window] { window->showMaximized(); });
    // Maximizing is allowed here; the user's restore that follows is not.
    const auto events = runFrameLoop([&](std::int32_t event) {
        if (event == EvSizing && !(window->windowState() & Qt::WindowMaximized))
            return 0;
        // Once the frame is maximized, a sizing report queues showNormal as the user's restore and
        // is itself accepted.
        if (event == EvSizing) {
            QTimer::singleShot(0, window, [window] { window->showNormal(); });
            return 0;
        }
        if (event != EvRestoring)
            return 0;
        QTimer::singleShot(0, window, [&after, window] {
            after = window->windowState();
            window->close();
        });
        // The restore is refused and the state is read on a later turn, after the runtime has
        // answered.
        return 1;
    });
    ASSERT_EQ(std::count(events.begin(), events.end(), EvRestoring), 1);
    EXPECT_TRUE(after & Qt::WindowMaximized);
}

// Refusing this would leave the frame minimized with no way back.
TEST_F(FrameRefusalTest, RestoreFromMinimizedAlwaysComesBackAtTheDefinedSize)
{
    FrameWindow* window = frame();
    std::shared_ptr<WindowState> state = FindWindow(frameRef);
    // The expected size is width 400 and height 283 run through the frame's own unit conversion to
    // pixels.
    const QSize defined(state->gui.units.toPixelsX(400), state->gui.units.toPixelsY(283));
    // A runtime write just before minimizing shows the restore returns to the defined size and not
    // to this one.
    SetProperty(frameRef, 0, PropWidth, 300);
    window->showMinimized();
    Qt::WindowStates after;
    QSize size;
    QTimer::singleShot(0, window, [window] { window->showNormal(); });
    const auto events = runFrameLoop([&](std::int32_t event) {
        if (event != EvRestoring)
            return 0;
        QTimer::singleShot(0, window, [&, window] {
            after = window->windowState();
            size = window->size();
            window->close();
        });
        // Refused here too, yet the frame must come back.
        return 1;
    });
    ASSERT_EQ(std::count(events.begin(), events.end(), EvRestoring), 1);
    EXPECT_FALSE(after & Qt::WindowMinimized);
    EXPECT_EQ(size, defined);
}

TEST_F(FrameRefusalTest, ActivatingTheFrameGivesFocusGained)
{
    FrameWindow* window = frame();
    // Clearing the active window first makes the later activation a real change.
    QApplication::setActiveWindow(nullptr);
    QTimer::singleShot(0, window, [window] { QApplication::setActiveWindow(window); });
    const auto events = runFrameLoop([window](std::int32_t event) {
        if (event == EvFocusGained)
            QTimer::singleShot(0, window, [window] { window->close(); });
        return 0;
    });
    EXPECT_EQ(std::count(events.begin(), events.end(), EvFocusGained), 1);
    EXPECT_EQ(events.front(), EvOpened);
}

TEST_F(FrameRefusalTest, ClosingTheFrameEndsItsLoopAndEveryChildsLoop)
{
    Probe probe;
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    // Closing the frame, queued so it happens inside its loop, must also end the child probe's
    // thread.
    QTimer::singleShot(0, frame(), [this] { frame()->close(); });
    runFrameLoop([](std::int32_t) { return 0; });
    EXPECT_TRUE(probe.waitFinished());
    // The probe's thread ended because its loop ended, and not some other way.
    EXPECT_TRUE(probe.endedByLoop);
}

// The bookkeeping alone: what each report and each answer puts back.
struct RefusalCase {
    const char* name;
    std::function<FrameRefusal::Outcome(FrameRefusal&)> report;
    std::optional<std::int32_t> posted;
    std::int32_t flag;
    FrameRefusal::Outcome expected;
    QSize acceptedAfter;
};

const QSize Defined(400, 300);
const QSize Larger(500, 360);

class FrameRefusalStateTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(FrameRefusalStateTest, PutsBackWhatWasRefused)
{
    const RefusalCase& c = GetParam();
    FrameRefusal refusal(Defined);
    const FrameRefusal::Outcome reported = c.report(refusal);
    EXPECT_EQ(reported.post, c.posted);
    // A report that posted nothing ends its pass with event 0, and the current size handed in is
    // always Larger.
    const FrameRefusal::Outcome outcome = refusal.passEnded(c.posted.value_or(0), c.flag, Larger);
    EXPECT_EQ(outcome.unmaximize, c.expected.unmaximize);
    EXPECT_EQ(outcome.maximize, c.expected.maximize);
    EXPECT_EQ(outcome.resize, c.expected.resize);
    EXPECT_EQ(outcome.post, c.expected.post);
    EXPECT_EQ(refusal.accepted(), c.acceptedAfter);
    // Every pass, refused or accepted, ends with nothing left pending.
    EXPECT_EQ(refusal.pending(), FrameRefusal::Pending::Nothing);
}

FrameRefusal::Outcome Resized(FrameRefusal& r) { return r.resized(Larger, false); }
FrameRefusal::Outcome Maximized(FrameRefusal& r) { return r.stateChanged(false, false, true, false); }
FrameRefusal::Outcome RestoredFromMaximized(FrameRefusal& r) { return r.stateChanged(true, false, false, false); }
FrameRefusal::Outcome RestoredFromMinimized(FrameRefusal& r)
{
    // The runtime sizes the frame first, so the restore has a size other than Defined that it
    // could wrongly keep.
    r.sizedByRuntime(Larger);
    return r.stateChanged(false, true, false, false);
}
// A resize to 0x0 with the second argument true posts nothing, per the MinimizingIsNoSizing case.
FrameRefusal::Outcome MinimizedResize(FrameRefusal& r) { return r.resized(QSize(0, 0), true); }

// A refused resize or maximize unmaximizes and resizes back to Defined, while an accepted resize
// posts EvResized and makes Larger the accepted size. A refused restore from maximized maximizes
// again. A restore from minimized gives an empty outcome at the end of its pass even when refused.
INSTANTIATE_TEST_SUITE_P(
    Reports, FrameRefusalStateTest,
    ::testing::Values(
        RefusalCase{"RefusedResize", Resized, EvSizing, 1, {.unmaximize = true, .resize = Defined}, Defined},
        RefusalCase{"AcceptedResize", Resized, EvSizing, 0, {.post = EvResized}, Larger},
        RefusalCase{"RefusedMaximize", Maximized, EvSizing, 1, {.unmaximize = true, .resize = Defined}, Defined},
        RefusalCase{"RefusedRestoreFromMaximized", RestoredFromMaximized, EvRestoring, 1, {.maximize = true},
                    Defined},
        RefusalCase{"AcceptedRestoreFromMaximized", RestoredFromMaximized, EvRestoring, 0, {}, Defined},
        RefusalCase{"RestoreFromMinimizedIsNeverUndone", RestoredFromMinimized, EvRestoring, 1, {}, Defined},
        RefusalCase{"MinimizingIsNoSizing", MinimizedResize, std::nullopt, 1, {}, Defined}),
    [](const auto& info) { return std::string(info.param.name); });

// Restoring from maximized changes the size too; the restore is what the
// procedure decides on.
TEST(FrameRefusalStateTest, ASizeThatComesWithARestoreLeavesTheRestoreToDecide)
{
    FrameRefusal refusal(Defined);
    // The restore is reported first and posts EvRestoring.
    EXPECT_EQ(refusal.stateChanged(true, false, false, false).post, EvRestoring);
    EXPECT_EQ(refusal.resized(Larger, false).post, EvSizing);
    // The size change that followed posted EvSizing, yet the pass is judged by the restore:
    // refusing it maximizes again.
    EXPECT_TRUE(refusal.passEnded(EvRestoring, 1, Larger).maximize);
}

TEST(FrameRefusalStateTest, RestoreFromMinimizedComesBackAtTheDefinedSize)
{
    FrameRefusal refusal(Defined);
    refusal.sizedByRuntime(Larger);
    const FrameRefusal::Outcome outcome = refusal.stateChanged(false, true, false, false);
    // The resize to Defined comes with the report itself, and the pending state stays
    // RestoringFromMinimized until the pass ends.
    EXPECT_EQ(outcome.resize, Defined);
    EXPECT_EQ(refusal.pending(), FrameRefusal::Pending::RestoringFromMinimized);
}

} // namespace
} // namespace dirdock
