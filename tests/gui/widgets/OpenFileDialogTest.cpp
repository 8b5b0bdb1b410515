/*
 * Drives the open-file dialog through Qt as a user would and checks what StartOpenFileDialog
 * delivers to its callback. Each fixture test gets a temporary folder holding alpha.txt and
 * sub/beta.txt, plus a shown frame with the owner and a sibling widget. A test calls start() to
 * open a dialog and find it among the visible top-level widgets, then types names or presses keys
 * and waits for the callback to append to outcomes, where an empty optional means nothing was
 * chosen. TearDown closes any dialog still open and checks that the process's current directory
 * did not move. A separate suite checks how filter strings become Qt name filters.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "QtPrinting.h"
#include "TestHome.h"
#include "WaitFor.h"
#include "runtime/qt/BoundedFileDialog.h"
#include "runtime/qt/OpenFileDialog.h"

namespace dirdock::test {
namespace {

using Outcome = std::optional<QByteArray>;

// Returns the first visible BoundedFileDialog among the top-level widgets, or null. A dialog that
// is hidden but not yet deleted is not counted, so tests can wait for null to know a dialog has
// closed.
BoundedFileDialog* openDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<BoundedFileDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Does the same search as openDialog but collects every visible dialog, for tests that open more
// than one at a time.
std::vector<BoundedFileDialog*> openDialogs()
{
    std::vector<BoundedFileDialog*> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<BoundedFileDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible())
            dialogs.push_back(dialog);
    }
    return dialogs;
}

// A frame window holding the owner, as a directory window sits in the frame.
class OpenFileDialogTest : public ::testing::Test {
protected:
    // The files are written before any dialog opens, so its listings include them. The frame is
    // shown and exposed before any test starts a dialog, and the tests expect that dialog's parent
    // to be this frame.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("sub")));
        writeFile(QStringLiteral("alpha.txt"));
        writeFile(QStringLiteral("sub/beta.txt"));
        frame = std::make_unique<QWidget>();
        owner = new QWidget(frame.get());
        other = new QWidget(frame.get());
        auto* layout = new QVBoxLayout(frame.get());
        layout->addWidget(owner);
        layout->addWidget(other);
        frame->resize(300, 200);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // Recorded so TearDown can check that no dialog changed the process's current directory,
        // including one that navigated into sub.
        currentBefore = QDir::currentPath();
    }

    void TearDown() override
    {
        // Closes any dialog a test left open, which also delivers its outcome while the fixture
        // and outcomes still exist, then waits until no dialog is visible.
        CloseAllOpenFileDialogs();
        WaitFor([] { return openDialog() == nullptr; });
        EXPECT_EQ(QDir::currentPath(), currentBefore);
    }

    // Writes one byte so the file exists and has content. The name is relative to the temporary
    // folder and may go through a subfolder made earlier.
    void writeFile(const QString& name)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    // Opens a dialog for owner with a fixed title and the all-files filter. Capacity is the byte
    // limit for the delivered path, terminator included, as the limit tests show. Every outcome is
    // appended to outcomes. Returns the visible dialog once it appears; if none appears while
    // WaitFor polls, dialog stays null.
    BoundedFileDialog* start(const QByteArray& initialName, std::size_t capacity = 80)
    {
        StartOpenFileDialog(owner, OpenFileRequest{QStringLiteral("Choose a File"), QStringLiteral("All Files|*.*"),
                                                   initialName, capacity},
                            [this](Outcome outcome) { outcomes.push_back(std::move(outcome)); });
        BoundedFileDialog* dialog = nullptr;
        WaitFor([&] { return (dialog = openDialog()) != nullptr; });
        return dialog;
    }

    // Finds the file list by its object name. The result is null if the dialog has no such child,
    // and waitUntilListed checks for that.
    static QAbstractItemView* listOf(BoundedFileDialog* dialog)
    {
        return dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    }

    // The rows' texts, in the order shown.
    static QStringList shownNames(BoundedFileDialog* dialog)
    {
        QStringList names;
        const QAbstractItemModel* model = listOf(dialog)->model();
        // Only column 0 is read, so the result compares directly against plain lists of file
        // names.
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    }

    // The dialog lists a folder in the background; wait as a person waits
    // for the name to show.
    static bool waitUntilListed(BoundedFileDialog* dialog, const QString& name)
    {
        QAbstractItemView* list = listOf(dialog);
        if (list == nullptr)
            return false;
        // list->model() is read again on every poll, so a model the view gets later is still
        // searched. match starts at row 0 and stops at the first exact hit on the display text.
        return WaitFor([&] {
            QAbstractItemModel* model = list->model();
            return !model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly).isEmpty();
        });
    }

    static void typeAndOpen(BoundedFileDialog* dialog, const QString& name)
    {
        // A missing field fails the test, but ASSERT only returns from this helper and the caller
        // carries on.
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        // Typed as a user types: into the focused field of the active dialog.
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        field->setFocus();
        ASSERT_TRUE(WaitFor([&] { return field->hasFocus(); }));
        // Return on the field is what submits. As the tests below show, the dialog then decides
        // whether the text is a folder to enter, a file to deliver, a pattern to filter by, or a
        // name that does not exist.
        field->setText(name);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Gives the bytes the dialog is expected to deliver: the absolute path with native separators,
    // encoded as a local file name. On a system that uses slashes, alpha.txt gives the folder's
    // path followed by /alpha.txt.
    QByteArray pathOf(const QString& name) const { return QFile::encodeName(QDir::toNativeSeparators(folder.filePath(name))); }

    QTemporaryDir folder;
    // Because the frame is owned here, a test can destroy the whole window, together with owner
    // and other, by resetting it.
    std::unique_ptr<QWidget> frame;
    // The dialog's owner, which is disabled while its dialog is open. other is its sibling and
    // shows that only the owner is disabled.
    QWidget* owner = nullptr;
    QWidget* other = nullptr;
    // Holds one entry per callback call, in order. nullopt means the dialog was cancelled or
    // closed without a file.
    std::vector<Outcome> outcomes;
    QString currentBefore;
};

// The filter "All Files|*.*" becomes Qt's "All Files (*)". The dialog is a separate non-modal
// window whose parent is the owner's top-level frame, not the owner itself, and opening it
// delivers nothing.
TEST_F(OpenFileDialogTest, IsAWindowOverTheOwnersWindow)
{
    BoundedFileDialog* dialog = start(QFile::encodeName(folder.path()));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose a File"));
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("All Files (*)")});
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->currentText(), QStringLiteral("All Files (*)"));
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->parentWidget(), frame.get());
    EXPECT_TRUE(outcomes.empty());
}

// Only the owner is disabled; its sibling and the frame stay enabled. The owner is enabled again
// once the outcome arrives.
TEST_F(OpenFileDialogTest, DisablesOnlyTheOwnerWhileOpen)
{
    BoundedFileDialog* dialog = start(QFile::encodeName(folder.path()));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(owner->isEnabled());
    EXPECT_TRUE(other->isEnabled());
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_TRUE(dialog->isEnabled());
    typeAndOpen(dialog, QStringLiteral("alpha.txt"));
    ASSERT_TRUE(WaitFor([&] { return outcomes.size() == 1; }));
    EXPECT_TRUE(owner->isEnabled());
}

TEST_F(OpenFileDialogTest, DeliversTheChosenFilesFullPath)
{
    BoundedFileDialog* dialog = start(QFile::encodeName(folder.path()));
    ASSERT_NE(dialog, nullptr);
    typeAndOpen(dialog, QStringLiteral("alpha.txt"));
    ASSERT_TRUE(WaitFor([&] { return outcomes.size() == 1; }));
    ASSERT_TRUE(outcomes[0].has_value());
    EXPECT_EQ(*outcomes[0], pathOf(QStringLiteral("alpha.txt")));
    // After delivery the dialog no longer shows.
    EXPECT_TRUE(WaitFor([] { return openDialog() == nullptr; }));
}

// Typing a folder name and Return enters that folder without delivering anything. The file then
// chosen there is delivered with its full path, and the process's current directory stays
// unchanged.
TEST_F(OpenFileDialogTest, DeliversAFileChosenInAnotherDirectoryWithoutChangingTheCurrentOne)
{
    BoundedFileDialog* dialog = start(QFile::encodeName(folder.path()));
    ASSERT_NE(dialog, nullptr);
    typeAndOpen(dialog, QStringLiteral("sub"));
    ASSERT_TRUE(WaitFor([&] { return dialog->directory().absolutePath() == folder.filePath(QStringLiteral("sub")); }));
    EXPECT_TRUE(outcomes.empty());
    // Typing only after beta.txt is listed keeps the test from submitting before the dialog has
    // read the new folder.
    ASSERT_TRUE(waitUntilListed(dialog, QStringLiteral("beta.txt")));
    typeAndOpen(dialog, QStringLiteral("beta.txt"));
    ASSERT_TRUE(WaitFor([&] { return outcomes.size() == 1; }));
    ASSERT_TRUE(outcomes[0].has_value());
    EXPECT_EQ(*outcomes[0], pathOf(QStringLiteral("sub/beta.txt")));
    EXPECT_EQ(QDir::currentPath(), currentBefore);
}

// With an empty initial name, Escape cancels: there is exactly one outcome, it is empty, and the
// owner is enabled again.
TEST_F(OpenFileDialogTest, CancellingDeliversNothing)
{
    BoundedFileDialog* dialog = start(QByteArray());
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return outcomes.size() == 1; }));
    EXPECT_FALSE(outcomes[0].has_value());
    EXPECT_TRUE(owner->isEnabled());
}

TEST_F(OpenFileDialogTest, RefusesAPathThatDoesNotFitAndStaysOpen)
{
    const QByteArray path = pathOf(QStringLiteral("alpha.txt"));
    // The path's bytes and the terminator need one byte more than this.
    BoundedFileDialog* dialog = start(QFile::encodeName(folder.path()), static_cast<std::size_t>(path.size()));
    ASSERT_NE(dialog, nullptr);
    typeAndOpen(dialog, QStringLiteral("alpha.txt"));
    QMessageBox* message = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        message = dialog->findChild<QMessageBox*>(QStringLiteral("pathTooLongMessage"));
        return message != nullptr && message->isVisible();
    }));
    // With a 40-byte path and a capacity of 40, the message reads "40 bytes long; at most 39 fit",
    // because one byte of the capacity is kept for the terminator.
    EXPECT_TRUE(message->text().contains(QStringLiteral("%1 bytes long; at most %2 fit").arg(path.size()).arg(path.size() - 1)))
        << message->text().toStdString();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(owner->isEnabled());
    // Dismissing the message returns to the dialog, which is still open with nothing delivered.
    // Only the later Escape produces the single empty outcome.
    message->accept();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return outcomes.size() == 1; }));
    EXPECT_FALSE(outcomes[0].has_value());
}

TEST_F(OpenFileDialogTest, AcceptsAPathThatJustFits)
{
    const QByteArray path = pathOf(QStringLiteral("alpha.txt"));
    // This is the smallest capacity that is accepted: a 40-byte path plus its terminator fits in
    // 41.
    BoundedFileDialog* dialog = start(QFile::encodeName(folder.path()), static_cast<std::size_t>(path.size()) + 1);
    ASSERT_NE(dialog, nullptr);
    typeAndOpen(dialog, QStringLiteral("alpha.txt"));
    ASSERT_TRUE(WaitFor([&] { return outcomes.size() == 1; }));
    ASSERT_TRUE(outcomes[0].has_value());
    EXPECT_EQ(*outcomes[0], path);
}

TEST_F(OpenFileDialogTest, StartsFromTheInitialName)
{
    struct Case {
        QByteArray initial;
        QString directory;
        QString selected; // the name field's text
    };
    const QString file = folder.filePath(QStringLiteral("sub/beta.txt"));
    // The rows, in order: a folder opens in itself with an empty name field; trailing spaces after
    // a folder are ignored; a file's path opens its folder with the file's name filled in; a bare
    // name that does not exist opens the current directory and keeps the name; a wildcard pattern
    // opens its folder with the pattern as the name; a path under a missing folder falls back to
    // the current directory with the whole path as the name; an empty name opens the current
    // directory.
    const Case cases[] = {
        {QFile::encodeName(folder.path()), folder.path(), QString()},
        {QFile::encodeName(folder.path()) + "   ", folder.path(), QString()},
        {QFile::encodeName(file), folder.filePath(QStringLiteral("sub")), QStringLiteral("beta.txt")},
        {QByteArray("no-such-file.txt"), QDir::currentPath(), QStringLiteral("no-such-file.txt")},
        {QFile::encodeName(folder.filePath(QStringLiteral("sub/*.*"))), folder.filePath(QStringLiteral("sub")),
         QStringLiteral("*.*")},
        {QFile::encodeName(folder.filePath(QStringLiteral("gone/x.txt"))), QDir::currentPath(),
         folder.filePath(QStringLiteral("gone/x.txt"))},
        {QByteArray(), QDir::currentPath(), QString()},
    };
    for (const Case& c : cases) {
        BoundedFileDialog* dialog = start(c.initial);
        ASSERT_NE(dialog, nullptr);
        // Both sides are made canonical, so a temporary or current directory reached through a
        // symlink still compares equal.
        EXPECT_EQ(QFileInfo(dialog->directory().absolutePath()).canonicalFilePath(), QFileInfo(c.directory).canonicalFilePath())
            << c.initial.toStdString();
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), c.selected) << c.initial.toStdString();
        // Each dialog is cancelled and gone before the next one opens, because openDialog returns
        // only the first visible dialog.
        QTest::keyClick(dialog, Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([] { return openDialog() == nullptr; }));
    }
    // Expects one cancelled outcome per case.
    EXPECT_EQ(outcomes.size(), std::size(cases));
}

TEST_F(OpenFileDialogTest, ReportsCancelledOnceWhenTheOwnerGoesAway)
{
    // The QPointer becomes null when the dialog is deleted, so the test can wait for the dialog's
    // destruction without holding a dangling pointer.
    QPointer<BoundedFileDialog> dialog = start(QFile::encodeName(folder.path()));
    ASSERT_NE(dialog, nullptr);
    // Deleting the owner while its dialog is open must deliver one empty outcome and destroy the
    // dialog.
    delete owner;
    owner = nullptr;
    ASSERT_TRUE(WaitFor([&] { return outcomes.size() == 1; }));
    EXPECT_FALSE(outcomes[0].has_value());
    EXPECT_TRUE(WaitFor([&] { return dialog.isNull(); }));
    // Checked after the dialog is gone, so a second report made during its destruction would be
    // caught.
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(OpenFileDialogTest, ReportsCancelledOnceWhenTheOwnersWindowGoesAway)
{
    QPointer<BoundedFileDialog> dialog = start(QFile::encodeName(folder.path()));
    ASSERT_NE(dialog, nullptr);
    // Destroying the frame deletes owner and other with it, so the fixture's pointer is cleared.
    // The dialog is already gone by the time the outcome has arrived.
    frame.reset();
    owner = nullptr;
    ASSERT_TRUE(WaitFor([&] { return outcomes.size() == 1; }));
    EXPECT_FALSE(outcomes[0].has_value());
    EXPECT_TRUE(dialog.isNull());
    // Flushing posted events and deferred deletions gives any late callback a chance to run before
    // the count is checked again.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(OpenFileDialogTest, ClosingDownCancelsEveryOpenDialog)
{
    start(QFile::encodeName(folder.path()));
    QWidget secondOwner;
    secondOwner.show();
    // Seeded with a value, so the check can tell a delivered empty outcome apart from a callback
    // that never ran.
    Outcome second = QByteArray("untouched");
    bool secondDone = false;
    StartOpenFileDialog(&secondOwner, OpenFileRequest{QStringLiteral("Second"), QStringLiteral("All Files|*.*"), {}, 80},
                        [&](Outcome outcome) {
                            second = std::move(outcome);
                            secondDone = true;
                        });
    ASSERT_TRUE(WaitFor([] { return openDialogs().size() == 2; }));
    EXPECT_FALSE(secondOwner.isEnabled());
    // There is no wait after this call, so both empty outcomes must be delivered, and both owners
    // re-enabled, before it returns.
    CloseAllOpenFileDialogs();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].has_value());
    EXPECT_TRUE(secondDone);
    EXPECT_FALSE(second.has_value());
    EXPECT_TRUE(secondOwner.isEnabled());
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_TRUE(WaitFor([] { return openDialogs().empty(); }));
}

// A folder of its own, so the fixture's files do not mix in.
struct ListedFolder {
    QTemporaryDir dir;
    // Folders are created first, then empty files. A failed creation returns only from make, and
    // the caller carries on.
    void make(const QStringList& files, const QStringList& folders)
    {
        for (const QString& name : folders)
            ASSERT_TRUE(QDir(dir.path()).mkpath(name));
        for (const QString& name : files) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        }
    }
};

TEST_F(OpenFileDialogTest, ListsFoldersFirstThenNamesInNaturalOrderWithoutHiddenOnes)
{
    struct Case {
        const char* filter;
        QString typed; // a pattern typed into the name field, then Return
        QStringList expected;
    };
    const QStringList files{QStringLiteral("b10.txt"), QStringLiteral("b9.txt"), QStringLiteral("B9.txt"),
                            QStringLiteral("a.log"), QStringLiteral(".hidden"), QStringLiteral("noext")};
    const QStringList folders{QStringLiteral("zeta"), QStringLiteral("Alpha"), QStringLiteral(".cache")};
    ListedFolder listed;
    listed.make(files, folders);
    const QString B9 = QStringLiteral("B9.txt"), b9 = QStringLiteral("b9.txt"), b10 = QStringLiteral("b10.txt");
    // Folders come first, then files, ordered without regard to case and with numbers compared by
    // value: b9 comes before b10, and B9 just before b9. Names starting with a dot never appear,
    // whether files or folders. "*.*" also matches noext. A pattern typed into the name field
    // narrows the file list but keeps the folders and does not close the dialog.
    const Case cases[] = {
        {"All Files|*.*", {}, {"Alpha", "zeta", "a.log", B9, b9, b10, "noext"}},
        {"Text|*.txt", {}, {"Alpha", "zeta", B9, b9, b10}},
        {"Text|*.txt;*.log", {}, {"Alpha", "zeta", "a.log", B9, b9, b10}},
        {"All Files|*.*", QStringLiteral("*.log"), {"Alpha", "zeta", "a.log"}},
        {"All Files|*.*", QStringLiteral("b?.txt"), {"Alpha", "zeta", B9, b9}},
    };
    for (const Case& c : cases) {
        StartOpenFileDialog(owner, OpenFileRequest{QStringLiteral("Choose a File"), QString::fromUtf8(c.filter),
                                                   QFile::encodeName(listed.dir.path()), 80},
                            [this](Outcome outcome) { outcomes.push_back(std::move(outcome)); });
        BoundedFileDialog* dialog = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (dialog = openDialog()) != nullptr; }));
        if (!c.typed.isEmpty()) {
            // Waiting for noext means the listing is present before the pattern is typed.
            ASSERT_TRUE(waitUntilListed(dialog, QStringLiteral("noext")));
            typeAndOpen(dialog, c.typed);
        }
        // Polled because listing happens in the background. On failure the message shows the
        // filter, the typed pattern and what was shown.
        EXPECT_TRUE(WaitFor([&] { return shownNames(dialog) == c.expected; }))
            << c.filter << " " << c.typed.toStdString() << ": " << shownNames(dialog).join(' ').toStdString();
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClick(dialog, Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([] { return openDialog() == nullptr; }));
    }
}

// Return on a folder row enters it at once, as the immediate directory check shows, and Backspace
// in the list goes back up to the parent. Nothing is delivered.
TEST_F(OpenFileDialogTest, OpensAFolderFromTheListAndGoesBackUpWithBackspace)
{
    BoundedFileDialog* dialog = start(QFile::encodeName(folder.path()));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitUntilListed(dialog, QStringLiteral("sub")));
    QAbstractItemView* list = listOf(dialog);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    list->setFocus();
    // Waiting for sub to be row 0 makes index(0, 0) that folder, since folders are listed first.
    ASSERT_TRUE(WaitFor([&] { return shownNames(dialog).value(0) == QStringLiteral("sub"); }));
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(dialog->directory().absolutePath(), folder.filePath(QStringLiteral("sub")));
    EXPECT_TRUE(WaitFor([&] { return shownNames(dialog) == QStringList{QStringLiteral("beta.txt")}; }));
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_EQ(dialog->directory().absolutePath(), folder.path());
    EXPECT_TRUE(waitUntilListed(dialog, QStringLiteral("alpha.txt")));
    EXPECT_TRUE(outcomes.empty());
}

// A typed name that does not exist raises a message and leaves the dialog open with nothing
// delivered.
TEST_F(OpenFileDialogTest, SaysSoAndStaysOpenForAFileThatIsNotThere)
{
    BoundedFileDialog* dialog = start(QFile::encodeName(folder.path()));
    ASSERT_NE(dialog, nullptr);
    typeAndOpen(dialog, QStringLiteral("missing.txt"));
    ASSERT_TRUE(WaitFor([&] {
        auto* message = dialog->findChild<QMessageBox*>(QStringLiteral("fileNotFoundMessage"));
        return message != nullptr && message->isVisible();
    }));
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(dialog->isVisible());
}

// The dialog does not list through Qt's file system model, whose filtering
// and sorting run on the GUI thread; a large folder fills in and the dialog
// still closes on the first Escape.
TEST_F(OpenFileDialogTest, ListsAFolderOfManyFilesOffTheGuiThreadAndCancelsAtOnce)
{
    // Makes names from "file 0.txt" to "file 19999.txt". Creation order equals natural order here
    // because numbers compare by value, so names is also the expected list.
    constexpr int Files = 20000;
    ListedFolder listed;
    QStringList names;
    for (int i = 0; i < Files; ++i)
        names << QStringLiteral("file %1.txt").arg(i);
    listed.make(names, {});
    BoundedFileDialog* dialog = start(QFile::encodeName(listed.dir.path()));
    ASSERT_NE(dialog, nullptr);
    // Requires that the dialog has no QFileSystemModel child and that its list uses the
    // FileListModel class.
    EXPECT_TRUE(dialog->findChildren<QFileSystemModel*>().isEmpty());
    EXPECT_EQ(std::string(listOf(dialog)->model()->metaObject()->className()), "dirdock::FileListModel");
    ASSERT_TRUE(WaitFor([&] { return shownNames(dialog) == names; }));
    QTest::keyClick(dialog, Qt::Key_Escape);
    // ASSERT_EQ with no wait: Escape must deliver the cancel before keyClick returns, even with a
    // large listing behind it.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].has_value());
}

// Paths and sizes and contents of every file under a folder.
std::map<QString, QByteArray> filesUnder(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Hidden entries, system entries and subfolders are all included. An entry that cannot be
        // opened for reading, such as a folder, maps to a marker, so any new, changed or removed
        // entry makes the two maps differ.
        files[path] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<folder>");
    }
    return files;
}

TEST_F(OpenFileDialogTest, LeavesNoSettingsFileBehind)
{
    const QString home = TestHome::home();
    ASSERT_FALSE(home.isEmpty());
    // Confirms that the configuration location Qt uses points inside the test home, so any
    // settings file written there falls within the compared tree.
    ASSERT_EQ(qgetenv("XDG_CONFIG_HOME"), QFile::encodeName(home + QStringLiteral("/.config")));
    const auto before = filesUnder(home);
    QPointer<BoundedFileDialog> dialog = start(QFile::encodeName(folder.path()));
    ASSERT_NE(dialog, nullptr);
    typeAndOpen(dialog, QStringLiteral("sub"));
    ASSERT_TRUE(WaitFor([&] { return dialog->directory().absolutePath() == folder.filePath(QStringLiteral("sub")); }));
    ASSERT_TRUE(waitUntilListed(dialog, QStringLiteral("beta.txt")));
    typeAndOpen(dialog, QStringLiteral("beta.txt"));
    // Waits for both the delivered path and the dialog's deletion, so anything written on close is
    // already on disk when the trees are compared.
    ASSERT_TRUE(WaitFor([&] { return outcomes.size() == 1 && dialog.isNull(); }));
    EXPECT_EQ(filesUnder(home), before);
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/.config/QtProject.conf")));
}

struct FilterCase {
    const char* filter;
    QStringList expected;
};

TEST(OpenFileDialogFilters, TurnsPairsIntoQtNameFilters)
{
    // Filters are name|patterns pairs separated by "|". Patterns split on ";", have spaces trimmed
    // and are joined with spaces, and "*.*" becomes "*". A trailing "|" is dropped, a name with no
    // patterns gets "*", an empty name takes its patterns as the name, and an empty string gives
    // All Files.
    const FilterCase cases[] = {
        {"All Files|*.*", {QStringLiteral("All Files (*)")}},
        {"Text|*.txt;*.log|All Files|*.*", {QStringLiteral("Text (*.txt *.log)"), QStringLiteral("All Files (*)")}},
        {"All Files|*.*|", {QStringLiteral("All Files (*)")}},
        {"Pictures|*.png; *.bmp", {QStringLiteral("Pictures (*.png *.bmp)")}},
        {"Lonely", {QStringLiteral("Lonely (*)")}},
        {"|*.txt", {QStringLiteral("*.txt (*.txt)")}},
        {"", {QStringLiteral("All Files (*)")}},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(ToQtNameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

} // namespace
} // namespace dirdock::test
