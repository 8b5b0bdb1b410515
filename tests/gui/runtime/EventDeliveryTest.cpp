// Every kind of event that a window raises reaches its procedure's thread.

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

#include <atomic>
#include <future>

#include "RuntimeDriver.h"
#include "runtime/qt/FrameWindow.h"

namespace dirdock {
namespace {

using EventDeliveryTest = RuntimeTest;

// Flag answer for each event the probe sees: 1 for EvKeyPreAlert and 0 for every other event. The
// button tests install it and then expect the click to go on past the pre-alert to EvAccepted and
// EvKeyAlerted.
std::int32_t AllowPresses(const Seen& seen)
{
    return seen.event == EvKeyPreAlert ? 1 : 0;
}

// Types each character as a key press carrying its text, as an input
// method would for characters outside the keyboard's own.
void Type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // Key code 0 with the character as the event's text, so the entry inserts by text and not
        // by key. sendEvent delivers at once, so each character is in the entry before the next
        // press is built.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Flattens the probe's seen list into bare event codes, in the order they arrived, so std::find
// positions can be compared to check order.
std::vector<std::int32_t> EventsOf(const Probe& probe)
{
    std::vector<std::int32_t> events;
    for (const Seen& seen : probe.seen())
        events.push_back(seen.event);
    return events;
}

// Opening the second window takes the active place from the first, so making the first active
// again must raise a fresh EvFocusGained.
TEST_F(EventDeliveryTest, OpeningGivesOpenedAndActivatingGivesFocusGained)
{
    Probe first;
    first.start();
    ASSERT_TRUE(first.waitOpened());
    EXPECT_EQ(first.seen().front().event, EvOpened);
    Probe second;
    second.start();
    ASSERT_TRUE(second.waitOpened());
    // Counted before activating, because opening may already have given the first window a focus
    // event; waiting for one more than this demands a new one.
    const int focusBefore = first.countOf(EvFocusGained);
    mdiArea()->setActiveSubWindow(first.window());
    EXPECT_TRUE(first.waitFor(EvFocusGained, focusBefore + 1));
    // Focus belongs to the window as a whole, so the report names control 0 and not any control
    // inside it.
    EXPECT_EQ(first.last(EvFocusGained)->control, 0);
    CloseWindow(first.ref);
    CloseWindow(second.ref);
}

TEST_F(EventDeliveryTest, ResizingByHandGivesResizedButTheRuntimesOwnWritesDoNot)
{
    Probe probe;
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    SetProperty(probe.ref, 0, PropWidth, 250);
    SetProperty(probe.ref, 0, PropHeight, 120);
    // The probe must catch up with everything the two writes could have raised before the count is
    // read.
    ASSERT_TRUE(probe.sync());
    // Two size writes, yet only one EvResized in total, so the writes do not each add one.
    EXPECT_EQ(probe.countOf(EvResized), 1);
    CloseWindow(probe.ref);
}

// before is put straight into the entry, typed goes in as key presses, and rejected says whether
// the typed part must be refused.
struct RejectCase {
    const char* name;
    QString before;
    QString typed;
    bool rejected;
};

class EntryRejectTest : public RuntimeTest, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(EntryRejectTest, TextLongerThanTheVariableIsRejected)
{
    const RejectCase& c = GetParam();
    Probe probe;
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    // Control 2 is the entry; the cast fails the test at once if that control is not a line edit.
    auto* entry = dynamic_cast<QLineEdit*>(probe.control(2));
    ASSERT_NE(entry, nullptr);
    // setText bypasses typing, so only the typed part goes through the check on length.
    entry->setText(c.before);
    entry->setFocus();
    Type(entry, c.typed);
    ASSERT_TRUE(probe.sync());
    if (c.rejected) {
        EXPECT_EQ(entry->text(), c.before);
        ASSERT_EQ(probe.countOf(EvRejected), 1);
        // The refusal names the entry, control 2, as its control.
        EXPECT_EQ(probe.last(EvRejected)->control, 2);
    } else {
        EXPECT_EQ(entry->text(), c.before + c.typed);
        EXPECT_EQ(probe.countOf(EvRejected), 0);
        // When the text is kept, the latest EvResized report carries the entry's whole text in its
        // path.
        EXPECT_EQ(probe.last(EvResized)->path, (c.before + c.typed).toStdString());
    }
    CloseWindow(probe.ref);
}

const QString e = QString::fromUtf8("\xc3\xa9"); // two bytes in UTF-8

// The limit counts UTF-8 bytes, not characters: 255 a plus b is 256 bytes and is refused, 254 plus
// b is 255 and fits. 127 two-byte characters make 254 bytes, so one more two-byte character gives
// 256 and is refused, while one more a gives 255 and fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryRejectTest,
    ::testing::Values(RejectCase{"FullPlusOne", QString(255, 'a'), "b", true},
                      RejectCase{"OneShortPlusOne", QString(254, 'a'), "b", false},
                      RejectCase{"TwoByteCharacterOverflows", e.repeated(127), e, true},
                      RejectCase{"OneByteFitsAfterTwoByteCharacters", e.repeated(127), "a", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The ways a person puts a whole text into an entry at once.
enum class Insertion { PasteKey, StandardPaste, Drop, InputMethod };

// Each way hands the whole text to the entry in one step, so the check must judge the text as a
// whole and not one key at a time.
void Insert(QLineEdit* entry, Insertion how, const QString& text)
{
    switch (how) {
    // The clipboard is filled first, then Ctrl+V is sent as a key, as a person pastes.
    case Insertion::PasteKey:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        break;
    case Insertion::StandardPaste:
        QGuiApplication::clipboard()->setText(text);
        entry->paste();
        break;
    case Insertion::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint at = entry->rect().center();
        // The drag enter is sent first so the line edit accepts the drag before the drop arrives.
        // Both events point at the same stack QMimeData, which outlives them because sendEvent
        // returns only after handling.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(entry, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(entry, &drop);
        break;
    }
    case Insertion::InputMethod: {
        // A commit with no preedit text, as an input method sends when it finishes a composition.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(entry, &commit);
        break;
    }
    }
}

struct InsertCase {
    const char* name;
    Insertion how;
    QString before;
    QString inserted;
    bool rejected;
};

// Lets GoogleTest print a failing case by its name alone instead of dumping the struct's bytes,
// which can hold a text of 40000 characters.
void PrintTo(const InsertCase& c, std::ostream* os)
{
    *os << c.name;
}

class EntryInsertTest : public RuntimeTest, public ::testing::WithParamInterface<InsertCase> {};

// A text that does not fit leaves the entry as it was and is reported;
// nothing is cut to fit.
TEST_P(EntryInsertTest, TextThatWouldNotFitIsRefusedWhole)
{
    const InsertCase& c = GetParam();
    Probe probe;
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    auto* entry = dynamic_cast<QLineEdit*>(probe.control(2));
    ASSERT_NE(entry, nullptr);
    entry->setFocus();
    // before is typed rather than set, so it goes through the same path as any typing.
    QTest::keyClicks(entry, c.before);
    // The cursor goes to the end so the inserted text is appended after before.
    entry->setCursorPosition(static_cast<int>(c.before.size()));
    Insert(entry, c.how, c.inserted);
    ASSERT_TRUE(probe.sync());
    if (c.rejected) {
        EXPECT_EQ(entry->text(), c.before);
        ASSERT_EQ(probe.countOf(EvRejected), 1);
        EXPECT_EQ(probe.last(EvRejected)->control, 2);
        // A refused insertion leaves the last EvResized still carrying the text from before it.
        EXPECT_EQ(probe.last(EvResized)->path, c.before.toStdString());
    } else {
        EXPECT_EQ(entry->text(), c.before + c.inserted);
        EXPECT_EQ(probe.countOf(EvRejected), 0);
        EXPECT_EQ(probe.last(EvResized)->path, (c.before + c.inserted).toStdString());
    }
    CloseWindow(probe.ref);
}

const QString LongPath = QStringLiteral("/home/person/") + QString(285, 'd'); // 298 bytes
const QString LongAccented = QStringLiteral("/srv/") + e.repeated(130); // 135 characters, 265 bytes

// Sizes against the 255-byte limit: "/a" plus 253 b is 255 bytes and fits, plus 254 is 256 and is
// refused. LongAccented is 265 bytes. 40000 characters is more than a QLineEdit's default maximum
// of 32767, so the whole text must be refused rather than cut by the line edit. "/a" plus 126
// two-byte characters is 254 bytes and fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryInsertTest,
    ::testing::Values(InsertCase{"PasteKeyTooLong", Insertion::PasteKey, "", LongPath, true},
                      InsertCase{"PasteKeyFitsExactly", Insertion::PasteKey, "/a", QString(253, 'b'), false},
                      InsertCase{"PasteKeyOneByteOver", Insertion::PasteKey, "/a", QString(254, 'b'), true},
                      InsertCase{"PasteKeyNonAsciiOver", Insertion::PasteKey, "", LongAccented, true},
                      InsertCase{"PasteKeyLongerThanTheLineEditHolds", Insertion::PasteKey, "/a", QString(40000, 'c'),
                                 true},
                      InsertCase{"StandardPasteTooLong", Insertion::StandardPaste, "/x", LongPath, true},
                      InsertCase{"DropTooLong", Insertion::Drop, "", LongPath, true},
                      InsertCase{"InputMethodTooLong", Insertion::InputMethod, "", LongAccented, true},
                      InsertCase{"InputMethodFits", Insertion::InputMethod, "/a", e.repeated(126), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventDeliveryTest, ButtonClickGivesAcceptedWithTheTypedTextAlreadyInTheVariable)
{
    Probe probe;
    // The flag function must be set before start so that the first pre-alert is already answered
    // with 1.
    probe.flagFor = AllowPresses;
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    auto* entry = dynamic_cast<QLineEdit*>(probe.control(2));
    ASSERT_NE(entry, nullptr);
    entry->setFocus();
    QTest::keyClicks(entry, "/srv/data/");
    // Control 3 is the button; control 2 is the entry that was just typed into.
    QTest::mouseClick(probe.control(3), Qt::LeftButton);
    // EvKeyAlerted is the last of the three events, so once it has arrived the other two are in
    // the list.
    ASSERT_TRUE(probe.waitFor(EvKeyAlerted));
    const std::optional<Seen> accepted = probe.last(EvAccepted);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->control, 3);
    // The click's report already holds the typed text, so the variable was updated before the
    // click was delivered.
    EXPECT_EQ(accepted->path, "/srv/data/");
    const std::vector<std::int32_t> events = EventsOf(probe);
    const auto pre = std::find(events.begin(), events.end(), EvKeyPreAlert);
    const auto acc = std::find(events.begin(), events.end(), EvAccepted);
    const auto alerted = std::find(events.begin(), events.end(), EvKeyAlerted);
    // A missing event gives end(), which makes this ordering check fail.
    EXPECT_TRUE(pre < acc && acc < alerted) << "pre-alert, then the click, then alerted";
    CloseWindow(probe.ref);
}

// Typing goes on while the procedure is busy with an earlier event; a
// redraw from the variable in that pass must not throw the typing away.
TEST_F(EventDeliveryTest, TextTypedWhileTheProcedureRedrawsIsKept)
{
    // The procedure's thread blocks on typedSignal inside its EvAccepted handler until the GUI
    // thread has finished typing. The shared_future lets the handler wait on it by reference.
    std::promise<void> typed;
    std::shared_future<void> typedSignal = typed.get_future().share();
    std::atomic<bool> busy{false};
    Probe probe;
    probe.flagFor = AllowPresses;
    probe.onEvent = [&](Probe&, const Seen& seen) {
        if (seen.event != EvAccepted)
            return;
        // Set before blocking so the test knows the procedure is inside its handler before it
        // starts typing.
        busy = true;
        typedSignal.wait();
        // The redraw from the variable runs only after the typing, in the same pass as the click.
        Redisplay(0, 0);
    };
    probe.start();
    ASSERT_TRUE(probe.waitOpened());
    QTest::mouseClick(probe.control(3), Qt::LeftButton);
    // Typing starts only once the procedure is blocked, so the keys arrive while it is busy.
    ASSERT_TRUE(WaitUntil([&] { return busy.load(); }));
    auto* entry = dynamic_cast<QLineEdit*>(probe.control(2));
    ASSERT_NE(entry, nullptr);
    entry->setFocus();
    QTest::keyClicks(entry, "/typed/meanwhile/");
    // Releases the handler, which then redraws and lets its pass end.
    typed.set_value();
    ASSERT_TRUE(probe.sync());
    EXPECT_EQ(entry->text(), "/typed/meanwhile/");
    // The typed text reached the variable as well as the entry.
    EXPECT_EQ(probe.last(EvResized)->path, "/typed/meanwhile/");
    CloseWindow(probe.ref);
}

// The toolbar: its region reports the pointer coming and going, and the
// button inside it is still inside.
TEST_F(EventDeliveryTest, RegionReportsPointerInAndOutButNotOntoItsButton)
{
    Probe toolbar(ToolbarKey);
    // On opening, the toolbar becomes a strip 1 pixel wide and 150 high at the top left corner.
    // When the pointer comes in, it widens to 35.
    toolbar.onEvent = [](Probe&, const Seen& seen) {
        if (seen.event == EvOpened) {
            SetProperty(0, 0, PropX, 0);
            SetProperty(0, 0, PropY, 0);
            SetProperty(0, 0, PropHeight, 150);
            SetProperty(0, 0, PropWidth, 1);
        } else if (seen.event == EvPointerIn) {
            SetProperty(0, 0, PropWidth, 35);
        }
    };
    toolbar.start();
    ASSERT_TRUE(toolbar.waitOpened());
    ASSERT_TRUE(toolbar.sync());
    QWindow* handle = frame()->windowHandle();
    ASSERT_NE(handle, nullptr);
    QWidget* viewport = mdiArea()->viewport();
    // Maps a point in a widget into frame coordinates, which is what QTest::mouseMove on the
    // frame's QWindow expects.
    const auto at = [&](QWidget* w, QPoint p) { return w->mapTo(frame(), p); };
    // The pointer starts well away from the strip and then moves onto x 0, so it is a real entry
    // into the 1-pixel region.
    QTest::mouseMove(handle, at(viewport, QPoint(200, 60)));
    QTest::mouseMove(handle, at(viewport, QPoint(0, 60)));
    ASSERT_TRUE(toolbar.waitFor(EvPointerIn));
    // Control 2 is the region that reports the pointer; control 1 is the button inside it.
    EXPECT_EQ(toolbar.last(EvPointerIn)->control, 2);
    // The width is read back as text; "35" shows the handler's widening has been applied before
    // the pointer moves onto the button.
    ASSERT_TRUE(WaitUntil([&] { return GetProperty(toolbar.ref, 0, PropWidth) == "35"; }));
    QWidget* button = toolbar.control(1);
    QTest::mouseMove(handle, at(button, button->rect().center()));
    ASSERT_TRUE(toolbar.sync());
    EXPECT_EQ(toolbar.countOf(EvPointerOut), 0) << "the button lies inside the region";
    const QWidget* content = toolbar.window()->widget();
    // Moves to 30 pixels past the right edge of the toolbar's content, at the same height, so the
    // pointer leaves both the button and the widened region.
    QTest::mouseMove(handle, at(viewport, QPoint(content->mapTo(viewport, QPoint(content->width() + 30, 60)).x(), 60)));
    ASSERT_TRUE(toolbar.waitFor(EvPointerOut));
    const std::optional<Seen> out = toolbar.last(EvPointerOut);
    EXPECT_EQ(out->control, 2);
    // The reported x is beyond the widened width of 35, so it is the position where the pointer
    // actually left.
    EXPECT_GT(out->pointerX, 35);
    CloseWindow(toolbar.ref);
}

} // namespace
} // namespace dirdock
