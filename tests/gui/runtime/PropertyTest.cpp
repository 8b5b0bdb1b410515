// Properties read back what was written, in dialog units, and a write moves
// or resizes the widget before it returns.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

#include "RuntimeDriver.h"
#include "runtime/qt/ChildWindow.h"
#include "runtime/qt/FrameWindow.h"
#include "runtime/qt/ListModel.h"
#include "runtime/qt/ListView.h"
#include "runtime/qt/WindowRegistry.h"

namespace dirdock {
namespace {

// One write to check. Control 0 is the window itself and other numbers are its controls. The value
// is compared word for word with what GetProperty returns.
struct PropertyCase {
    int control;
    Property property;
    std::string value;
};

// The first test runs these in order on one window, so each geometry write starts from what the
// earlier ones left. Control 0 gets large and small sizes and a negative X, and one caption is
// written empty.
const std::vector<PropertyCase> DirectoryCases = {
    {0, PropX, "12"},     {0, PropY, "9"},       {0, PropWidth, "250"},  {0, PropHeight, "140"},
    {0, PropWidth, "33"}, {0, PropHeight, "17"}, {0, PropX, "-4"},       {1, PropX, "6"},
    {1, PropWidth, "31"}, {2, PropY, "14"},      {2, PropWidth, "101"},  {3, PropHeight, "13"},
    {4, PropX, "5"},      {4, PropHeight, "99"}, {4, PropWidth, "327"},  {0, PropText, "Elsewhere"},
    {0, PropText, ""},    {1, PropText, "Sti:"}, {2, PropText, "C:\\data\\*.*"}, {3, PropText, "Go"},
};

// The pixels a geometry property shows on the widget itself.
int WidgetPixels(QWidget* widget, int control, Property property)
{
    // For the window itself (control 0) of a ChildWindow, width and height come from clientSize
    // rather than the widget's size. X and Y always come from the widget's own position.
    QSize size = widget->size();
    if (auto* child = dynamic_cast<ChildWindow*>(widget); child != nullptr && control == 0)
        size = child->clientSize();
    // Only geometry properties reach this function, because ExpectWidgetShows handles text itself.
    // Any property other than X, Y or width is treated as height.
    switch (property) {
    case PropX:
        return widget->x();
    case PropY:
        return widget->y();
    case PropWidth:
        return size.width();
    default:
        return size.height();
    }
}

int ExpectedPixels(const DialogUnits& units, Property property, int value)
{
    // X and width use horizontal dialog units, Y and height vertical ones. For example, a width of
    // "250" must show as units.toPixelsX(250) pixels.
    return property == PropX || property == PropWidth ? units.toPixelsX(value) : units.toPixelsY(value);
}

QString WidgetText(QWidget* widget)
{
    // Labels, line edits and buttons report their text. Anything else, including the sub-window
    // for control 0, reports its window title.
    if (auto* label = dynamic_cast<QLabel*>(widget))
        return label->text();
    if (auto* entry = dynamic_cast<QLineEdit*>(widget))
        return entry->text();
    if (auto* button = dynamic_cast<QAbstractButton*>(widget))
        return button->text();
    return widget->windowTitle();
}

void ExpectWidgetShows(Probe& probe, const PropertyCase& c)
{
    // The window's state supplies the dialog units the runtime uses for it. The assert makes the
    // check return early rather than dereference a null state.
    std::shared_ptr<WindowState> state = FindWindow(probe.ref);
    ASSERT_TRUE(state);
    // std::stoi turns the geometry text back into a number, so "-4" becomes -4.
    QWidget* widget = c.control == 0 ? probe.window() : probe.control(c.control);
    ASSERT_NE(widget, nullptr);
    if (c.property == PropText)
        EXPECT_EQ(WidgetText(widget).toStdString(), c.value);
    else
        EXPECT_EQ(WidgetPixels(widget, c.control, c.property),
                  ExpectedPixels(state->gui.units, c.property, std::stoi(c.value)));
}

using PropertyTest = RuntimeTest;

// Writes come from the test thread, which is the GUI thread. Each read and widget check follows at
// once with no waiting, which proves the write took effect before SetProperty returned.
TEST_F(PropertyTest, WritesOnTheGuiThreadReadBackAndShowOnTheWidget)
{
    Probe probe;
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    for (const PropertyCase& c : DirectoryCases) {
        // The trace labels any failure with the case that caused it.
        SCOPED_TRACE(::testing::Message() << "control " << c.control << " property " << c.property << " = " << c.value);
        SetProperty(probe.ref, c.control, c.property, c.value);
        EXPECT_EQ(GetProperty(probe.ref, c.control, c.property), c.value);
        ExpectWidgetShows(probe, c);
    }
    CloseWindow(probe.ref);
}

// A fresh window for every case, because the write happens inside the procedure at its EvOpened
// pass. Each case therefore starts from the window's defined geometry rather than from the
// previous case.
TEST_F(PropertyTest, WritesFromTheProcedureThreadReadBackAndShowOnTheWidget)
{
    for (const PropertyCase& c : DirectoryCases) {
        SCOPED_TRACE(::testing::Message() << "control " << c.control << " property " << c.property << " = " << c.value);
        Probe probe;
        // Capturing c by reference is fine, because the probe is closed and destroyed, waiting for
        // its thread, within this iteration.
        probe.onEvent = [&c](Probe& self, const Seen& seen) {
            if (seen.event != EvOpened)
                return;
            SetProperty(0, c.control, c.property, c.value);
            // The procedure passes window reference 0 rather than probe.ref. run records EvOpened
            // only after onEvent returns, so this note exists by the time waitOpened succeeds.
            self.note(GetProperty(0, c.control, c.property));
        };
        probe.start();
        ASSERT_TRUE(probe.waitOpened());
        // Exactly one note, because the handler acts only on EvOpened.
        ASSERT_EQ(probe.notes().size(), 1u);
        EXPECT_EQ(probe.notes().front(), c.value);
        ExpectWidgetShows(probe, c);
        CloseWindow(probe.ref);
    }
}

// The integer overload of SetProperty is read back as plain decimal text, checked for both 35 and
// 1. A fresh window's PropAcceptSweep reads "0".
TEST_F(PropertyTest, NumbersWrittenAsNumbersReadAsTheirDecimalText)
{
    Probe probe;
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    SetProperty(probe.ref, 0, PropWidth, 35);
    EXPECT_EQ(GetProperty(probe.ref, 0, PropWidth), "35");
    SetProperty(probe.ref, 0, PropWidth, 1);
    EXPECT_EQ(GetProperty(probe.ref, 0, PropWidth), "1");
    EXPECT_EQ(GetProperty(probe.ref, 0, PropAcceptSweep), "0");
    CloseWindow(probe.ref);
}

// The frame is read before any probe starts. Its values, and the directory window's, are the
// defaults the definitions give.
TEST_F(PropertyTest, WindowsStartWithTheirDefinitionsCaptionAndSize)
{
    EXPECT_EQ(GetProperty(frameRef, 0, PropText), "Docking Toolbar and Long Filename directory demo");
    EXPECT_EQ(GetProperty(frameRef, 0, PropWidth), "400");
    EXPECT_EQ(GetProperty(frameRef, 0, PropHeight), "283");
    Probe probe;
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    EXPECT_EQ(GetProperty(probe.ref, 0, PropText), "Directory");
    EXPECT_EQ(GetProperty(probe.ref, 0, PropWidth), "337");
    EXPECT_EQ(GetProperty(probe.ref, 0, PropHeight), "188");
    EXPECT_EQ(GetProperty(probe.ref, 1, PropText), "Path:");
    EXPECT_EQ(GetProperty(probe.ref, 4, PropX), "4");
    EXPECT_EQ(GetProperty(probe.ref, 4, PropY), "27");
    CloseWindow(probe.ref);
}

// Widths go 1, 35, 1, so shrinking after growing is checked too. Each width is compared with the
// pixel width of the sub-window's inner widget.
TEST_F(PropertyTest, ToolbarTakesItsWidthsOfOneAndThirtyFiveUnits)
{
    Probe toolbar(ToolbarKey);
    toolbar.start();
    ASSERT_TRUE(toolbar.waitOpened());
    for (const int width : {1, 35, 1}) {
        SetProperty(toolbar.ref, 0, PropWidth, width);
        EXPECT_EQ(GetProperty(toolbar.ref, 0, PropWidth), std::to_string(width));
        std::shared_ptr<WindowState> state = FindWindow(toolbar.ref);
        EXPECT_EQ(toolbar.window()->widget()->width(), state->gui.units.toPixelsX(width));
        // The region covers the whole client area at every width.
        EXPECT_EQ(toolbar.control(2)->geometry(), toolbar.window()->widget()->rect());
    }
    // The toolbar's sub-window has no frame decorations.
    EXPECT_TRUE(toolbar.window()->windowFlags() & Qt::FramelessWindowHint);
    CloseWindow(toolbar.ref);
}

// sync waits for an EvResized pass, whose Seen carries the trimmed bound variable. So the entry
// write has reached the variable by the time that pass is recorded.
TEST_F(PropertyTest, EntryTextWrittenByPropertyReachesTheBoundVariable)
{
    Probe probe;
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    SetProperty(probe.ref, 2, PropText, "/home/someone/*.*");
    ASSERT_TRUE(probe.sync());
    EXPECT_EQ(probe.last(EvResized)->path, "/home/someone/*.*");
    CloseWindow(probe.ref);
}

// The expected text keeps its leading spaces and drops only the trailing ones.
TEST_F(PropertyTest, RedisplayShowsTheVariablesTrimmedText)
{
    Probe probe;
    probe.onEvent = [](Probe& self, const Seen& seen) {
        if (seen.event == EvOpened) {
            self.path = "  lead and trail   ";
            Redisplay(2, 0);
        }
    };
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    EXPECT_EQ(dynamic_cast<QLineEdit*>(probe.control(2))->text(), "  lead and trail");
    CloseWindow(probe.ref);
}

// A list shows its queue as it was at the last Redisplay: what the procedure
// changes afterwards shows only with the next one.
TEST_F(PropertyTest, ListShowsItsQueueAsItWasAtTheLastRedisplay)
{
    Probe probe;
    // Atomic because the test thread sets the flag and the procedure thread reads it.
    std::atomic<bool> showAgain{false};
    probe.onEvent = [&showAgain](Probe& self, const Seen& seen) {
        if (seen.event == EvOpened) {
            // The list is shown with b and a. The sort and the added c come after that Redisplay,
            // so the first check must still see b, a.
            FillList(self.list, {{"b", 2}, {"a", 1}});
            Redisplay(4, 0);
            QueueSort(self.list, 1);
            AssignFixed(self.listBuffer.FqName, "c");
            QueueAdd(self.list);
        } else if (showAgain.exchange(false)) {
            Redisplay(4, 0);
            QueueFree(self.list);
        }
    };
    // Reads column 0 of every row from the list view's model on the GUI thread.
    const auto shown = [&probe] {
        const ListModel* model = dynamic_cast<ListView*>(probe.control(4))->listModel();
        std::vector<std::string> names;
        for (int row = 0; row < model->rowCount(); ++row)
            names.push_back(model->cellText(row, 0).toStdString());
        return names;
    };
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    EXPECT_EQ(shown(), (std::vector<std::string>{"b", "a"}));
    showAgain = true;
    ASSERT_TRUE(probe.sync());
    // The sort gives a, b, and c follows as the added row.
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b", "c"}));
    CloseWindow(probe.ref);
}

} // namespace
} // namespace dirdock
