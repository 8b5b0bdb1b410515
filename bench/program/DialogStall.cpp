// The GUI thread's longest stall while the open-file dialog shows a large
// directory, a person scrolls its list page by page, types a letter now
// and then, and cancels.

#include <QAbstractItemView>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "PersonSteps.h"
#include "ProgramScenarios.h"
#include "bench/runtime/StallMeter.h"
#include "tests/gui/program/ProgramDriver.h"
#include "tests/gui/program/ProgramWidgets.h"

namespace dirdock::bench {

namespace {

// Pause between page steps. With 6 s of scrolling this gives at most about 60 steps, fewer because
// each GUI call also takes time.
constexpr std::chrono::milliseconds PageEvery{100};
// How long the wait lasts for the dialog to disappear after Escape before it is reported as still
// open.
constexpr std::chrono::seconds GoneTimeout{600};

// The dialog's list: the visible item view holding the most rows.
QAbstractItemView* DialogList()
{
    // Returns null when no dialog is open.
    QWidget* dialog = test::OpenDialog();
    if (dialog == nullptr)
        return nullptr;
    QAbstractItemView* best = nullptr;
    for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
        // Hidden views and views without a model are skipped. A tie keeps the view found first.
        if (!view->isVisible() || view->model() == nullptr)
            continue;
        // Rows are counted under each view's root index, so the count covers the directory shown
        // and not the whole file-system model.
        if (best == nullptr || view->model()->rowCount(view->rootIndex()) > best->model()->rowCount(best->rootIndex()))
            best = view;
    }
    return best;
}

int RowsShown()
{
    QAbstractItemView* view = DialogList();
    // Zero when there is no dialog or no usable view.
    return view == nullptr ? 0 : view->model()->rowCount(view->rootIndex());
}

// Goes to the directory as a person does: its path typed into the name
// field and Return pressed.
void GoTo(const QString& path)
{
    // The name field is found by its object name.
    auto* field = test::OpenDialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    field->setText(path);
    QTest::keyClick(field, Qt::Key_Return);
}

// Pages down, and now and then types a letter, which makes the list look
// for the next name starting with it.
void PageDown(bool typeALetter)
{
    // If no list is found, the step does nothing.
    if (QAbstractItemView* view = DialogList()) {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_PageDown);
        if (typeALetter)
            QTest::keyClick(view, Qt::Key_F);
    }
}

} // namespace

// The shown-and-scrolled phase and the cancel phase are measured separately with one meter, which
// is restarted between them.
std::vector<ResultRow> MeasureDialogStall(ProgramDriver& driver, const std::string& directory, int count,
                                          std::chrono::milliseconds scrolling)
{
    const std::string files = std::to_string(count);
    QMdiSubWindow* window = driver.openDirectoryWindow();
    if (window == nullptr || !PressBrowse(driver, window)) {
        std::printf("FAULT: no dialog for %s files\n", files.c_str());
        return {};
    }
    // The meter is created, read and deleted only inside GUI-thread calls. Its last reading
    // deletes it.
    StallMeter* meter = driver.onGui([] { return new StallMeter(5); });
    const QString path = QString::fromStdString(directory);
    // The clock starts before the path is entered, so the fill time includes navigating to the
    // directory.
    const auto start = BenchClock::now();
    // Starting the meter and entering the path happen in one GUI call, so no other GUI work falls
    // between them.
    driver.onGui([meter, path] {
        meter->start();
        GoTo(path);
    });
    std::optional<double> filledMs;
    const int expected = count;
    // The loop is bounded by elapsed time, not by a step count. Since step starts at 1, steps 5,
    // 10, 15 and so on also type a letter.
    for (int step = 1; BenchClock::now() - start < scrolling; ++step) {
        std::this_thread::sleep_for(PageEvery);
        const int rows = driver.onGui([step] {
            PageDown(step % 5 == 0);
            return RowsShown();
        });
        // Only the first step at which the rows reach the count is recorded. If that never
        // happens, filledMs stays empty and the printout says so.
        if (!filledMs && rows >= expected)
            filledMs = MicrosecondsBetween(start, BenchClock::now()) / 1000;
    }
    const int rowsAtCancel = driver.onGui([] { return RowsShown(); });
    const double shownStall = driver.onGui([meter] { return meter->stop(); });
    const double shownBusy = driver.onGui([meter] { return meter->longestBusy(); });
    const double shownMostBusy = driver.onGui([meter] { return meter->mostBusy(); });

    // The meter is restarted so that the cancel figures cover only the time from Escape to the
    // dialog closing.
    driver.onGui([meter] { meter->start(); });
    const auto cancelled = BenchClock::now();
    driver.onGui([] { QTest::keyClick(test::OpenDialog(), Qt::Key_Escape); });
    // A dialog that never closes is reported as STILL OPEN, but its rows are still returned.
    const bool gone = driver.waitUntil([] { return test::OpenDialog() == nullptr; }, GoneTimeout);
    const double cancelMs = MicrosecondsBetween(cancelled, BenchClock::now()) / 1000;
    const double cancelStall = driver.onGui([meter] { return meter->stop(); });
    const double cancelBusy = driver.onGui([meter] { return meter->longestBusy(); });
    const double cancelMostBusy = driver.onGui([meter] {
        const double busy = meter->mostBusy();
        delete meter;
        return busy;
    });
    CloseDirectoryWindow(driver, window);
    std::printf("  %s files: %d rows shown at cancel, filled after %s ms, dialog %s\n", files.c_str(), rowsAtCancel,
                filledMs ? std::to_string(*filledMs).c_str() : "(not within the scrolling)",
                gone ? "gone" : "STILL OPEN");
    std::fflush(stdout);
    const std::string what = files + " files: ";
    // Stall and busy-stretch rows carry a 50 ms goal. The processor-time, row-count and
    // Escape-time rows are informational.
    return {
        {what + "longest GUI stall while shown and scrolled", shownStall, "ms", "goal", 50, true},
        {what + "  GUI thread's processor time within it", shownBusy, "ms", "", 0, false},
        {what + "longest GUI busy stretch while shown and scrolled", shownMostBusy, "ms", "goal", 50, true},
        {what + "rows shown at cancel", static_cast<double>(rowsAtCancel), "rows", "", 0, false},
        {what + "Escape -> dialog gone", cancelMs, "ms", "", 0, false},
        {what + "longest GUI stall from Escape to gone", cancelStall, "ms", "goal", 50, true},
        {what + "  GUI thread's processor time within it", cancelBusy, "ms", "", 0, false},
        {what + "longest GUI busy stretch from Escape to gone", cancelMostBusy, "ms", "goal", 50, true},
    };
}

} // namespace dirdock::bench
