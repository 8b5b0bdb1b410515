// The GUI thread's longest stall while a person clicks, again and again, in
// a window whose procedure is busy: real presses through the runtime's
// input handling, as the program benchmark makes them.

#include <QAbstractItemView>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <thread>

#include "BenchProcedure.h"
#include "MachineJitter.h"
#include "Scenarios.h"
#include "StallMeter.h"
#include "lister/ListRecord.h"
#include "runtime/data/RecordDescription.h"

namespace dirdock::bench {

namespace {

constexpr double StallGoalMs = 50;
constexpr int Rows = 40;

void FillRows(ProbeWindow& window)
{
    auto* record = static_cast<ListRecord*>(window.list.buffer());
    for (int i = 0; i < Rows; ++i) {
        ClearRecordBytes(record, ListRecordDescription);
        AssignFixed(record->FqName, "file" + std::to_string(i) + ".txt");
        record->FqSize = i;
        window.list.add();
    }
    Redisplay(ListControl, 0);
}

// Serves the window's passes, letting every press through, until all the
// clicks have come back as EvKeyAlerted or the GUI thread says stop (a
// runtime that drops presses never brings them all back).
void ServePresses(int clicks, std::atomic<int>& alerted, const std::atomic<bool>& stop)
{
    while (alerted.load() < clicks && !stop.load()) {
        const bool preAlert = CurrentEvent() == EvKeyPreAlert;
        if (CurrentEvent() == EvKeyAlerted)
            ++alerted;
        if (alerted.load() == clicks || EndEventPass(preAlert ? 1 : 0))
            return;
    }
}

// How long after the busy time the presses still have to come back. It is
// counted from the end of the busy time, which the last click may come
// close to.
constexpr std::chrono::seconds Grace{3};

// After the grace, tells the procedure to stop serving and wakes it.
void StopServingAfterGrace(QAbstractItemView* view, std::atomic<bool>& stop)
{
    QTimer::singleShot(Grace, view, [&stop, view] {
        stop = true;
        // Any event wakes the procedure to see it.
        QWidget* window = view;
        while (window != nullptr && qobject_cast<QMdiSubWindow*>(window) == nullptr)
            window = window->parentWidget();
        if (window != nullptr)
            window->resize(window->size() + QSize(1, 1));
    });
}

} // namespace

std::vector<ResultRow> MeasureClickStall(int clicks, std::chrono::milliseconds apart, std::chrono::milliseconds busyFor)
{
    StallMeter meter;
    MachineJitter jitter;
    QTimer clicker;
    std::atomic<bool> busy{false};
    std::atomic<bool> stop{false};
    std::atomic<int> alerted{0};
    QAbstractItemView* view = nullptr;
    int clicked = 0;
    double stall = 0;
    double stallBusy = 0;
    double mostBusy = 0;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        // The first click lands while the procedure is busy.
        if (clicked == 0 && (!busy.load() || view == nullptr))
            return;
        if (clicked == 0)
            meter.start();
        const QRect cell = view->visualRect(view->model()->index(clicked % Rows, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        if (++clicked < clicks)
            return;
        clicker.stop();
    });
    clicker.start(apart);
    RunProcedure([&] {
        ProbeWindow window;
        FillRows(window);
        OnGuiThread([&] { view = dynamic_cast<QAbstractItemView*>(window.control(ListControl)); });
        // The procedure's long work: the person clicks meanwhile.
        busy = true;
        std::this_thread::sleep_for(busyFor);
        busy = false;
        OnGuiThread([&] { StopServingAfterGrace(view, stop); });
        ServePresses(clicks, alerted, stop);
        OnGuiThread([&] {
            stall = meter.stop();
            stallBusy = meter.longestBusy();
            mostBusy = meter.mostBusy();
        });
    });
    const double machineStall = jitter.stop();
    return {
        {"longest GUI stall, " + std::to_string(clicks) + " clicks " + std::to_string(apart.count()) +
             " ms apart in a window busy for " + std::to_string(busyFor.count()) + " ms",
         stall, "ms", "goal: < 50 ms", StallGoalMs, true},
        // Far below the stall, the GUI thread was kept waiting rather than busy.
        {"  GUI thread's processor time within it", stallBusy, "ms", "", 0, false},
        {"longest GUI busy stretch meanwhile", mostBusy, "ms", "goal: < 50 ms", StallGoalMs, true},
        {"the machine's own longest stall meanwhile (a sleeping thread)", machineStall, "ms", "", 0, false},
        {"clicks carried out after the busy time", static_cast<double>(alerted.load()), "clicks", "clicks made",
         static_cast<double>(clicked), false},
    };
}

} // namespace dirdock::bench
