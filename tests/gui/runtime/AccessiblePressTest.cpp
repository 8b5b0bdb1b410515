// A header press from assistive technology takes the path of a mouse press:
// the window's procedure is asked first, and only a press it lets through
// is recorded and reported alerted.

#include <QAccessible>
#include <QMdiSubWindow>

#include "RuntimeDriver.h"
#include "runtime/qt/ListView.h"

namespace dirdock {
namespace {

using AccessiblePressTest = RuntimeTest;

// Runs the press twice: with pre-alert flag 1 the procedure lets it through, with flag 0 it drops
// it.
TEST_F(AccessiblePressTest, AHeaderPressIsPutToTheProcedureFirst)
{
    struct Case {
        std::int32_t preAlertFlag;
        bool alerted;
    };
    // Each case gets its own probe and window, closed at the end, so the second case sees no
    // events or notes from the first.
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.preAlertFlag);
        Probe probe;
        probe.onEvent = [](Probe& self, const Seen& seen) {
            if (seen.event == EvKeyAlerted)
                self.note(GetProperty(0, 4, PropClickRow) + "/" + GetProperty(0, 4, PropClickColumn));
        };
        // Only EvKeyPreAlert gets the case's flag; every other event is answered 0.
        probe.flagFor = [&c](const Seen& seen) { return seen.event == EvKeyPreAlert ? c.preAlertFlag : 0; };
        probe.start();
        ASSERT_TRUE(probe.waitOpened());
        auto* list = dynamic_cast<ListView*>(probe.control(4));
        ASSERT_NE(list, nullptr);
        // Child 2 of the list's accessible interface is the header part pressed; the alerted case
        // expects it recorded as row 0, column 3.
        QAccessibleInterface* header = QAccessible::queryAccessibleInterface(list)->child(2);
        ASSERT_NE(header, nullptr);
        ASSERT_NE(header->actionInterface(), nullptr);
        header->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_TRUE(probe.waitFor(EvKeyPreAlert));
        EXPECT_EQ(probe.last(EvKeyPreAlert)->control, 4);
        // A dropped press brings no event to wait for, so the test syncs with the procedure before
        // counting.
        if (c.alerted)
            ASSERT_TRUE(probe.waitFor(EvKeyAlerted));
        else
            ASSERT_TRUE(probe.sync());
        EXPECT_EQ(probe.countOf(EvKeyAlerted), c.alerted ? 1 : 0);
        EXPECT_EQ(probe.notes(), c.alerted ? std::vector<std::string>{"0/3"} : std::vector<std::string>{});
        // The list records the column only when the procedure lets the press through.
        EXPECT_EQ(list->clickColumn(), c.alerted ? "3" : "");
        CloseWindow(probe.ref);
        ASSERT_TRUE(probe.waitFinished());
    }
}

} // namespace
} // namespace dirdock
