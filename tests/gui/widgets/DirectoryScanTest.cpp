/*
 * Tests DirectoryScan together with FileListModel. A scan runs after start() and emits found once
 * per batch, then emits either sorted, with the full ordered list and a map from found position to
 * sorted row, or failed. The Scan helper gathers those signals into a ScanResult and waits until
 * one of the last two arrives. The model tests replay a scan's output into FileListModel: batched
 * append, then reorder. They also check that the model's own match returns what the base class's
 * match returns.
 */
#include <QDir>
#include <QFile>
#include <QPersistentModelIndex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include "WaitFor.h"
#include "runtime/qt/DirectoryScan.h"
#include "runtime/qt/FileListModel.h"

namespace dirdock::test {
namespace {

// Everything one scan reported, filled in by the lambdas in Scan.
struct ScanResult {
    QList<FileEntry> found;
    QList<FileEntry> sorted;
    // For each index i into found, the row that entry holds in sorted, so sorted[newRowOf[i]] is
    // found[i].
    QList<int> newRowOf;
    QString failure;
    // Set by sorted or by failed, whichever ends the scan; WaitFor polls it.
    bool ended = false;
};

// Runs one scan to its end; the context object stands for the dialog.
ScanResult Scan(const QString& directory, const QStringList& patterns = {})
{
    // result is declared before context, so context is destroyed first when Scan returns. That
    // drops the connections whose lambdas capture result by reference, so a late signal cannot
    // write to it.
    ScanResult result;
    QObject context;
    auto* scan = new DirectoryScan(directory, patterns);
    QObject::connect(scan, &DirectoryScan::found, &context,
                     [&](const FileEntries& batch) { result.found.append(*batch); });
    QObject::connect(scan, &DirectoryScan::sorted, &context,
                     [&](const FileEntries& entries, const QList<int>& newRowOf) {
                         result.sorted = *entries;
                         result.newRowOf = newRowOf;
                         result.ended = true;
                     });
    QObject::connect(scan, &DirectoryScan::failed, &context, [&](const QString& reason) {
        result.failure = reason;
        result.ended = true;
    });
    scan->start();
    // EXPECT rather than ASSERT because gtest's ASSERT macros can only return from a void
    // function. On a timeout the partial result is returned with ended still false.
    EXPECT_TRUE(WaitFor([&] { return result.ended; }));
    return result;
}

// Folders get a trailing "/", so expectations tell a folder apart from a file of the same name.
QStringList Names(const QList<FileEntry>& entries)
{
    QStringList names;
    for (const FileEntry& entry : entries)
        names << entry.name + (entry.isDirectory ? QStringLiteral("/") : QString());
    return names;
}

// Each test gets a fresh temporary directory holding three folders and seven empty files,
// including the hidden ".git" and ".dot".
class DirectoryScanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* folder : {"m", "B", ".git"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromUtf8(folder)));
        // The names cover case (X1 and x1), numbers of different length (x2 and x10), a hidden
        // file, an extension and a name given as UTF-8 bytes.
        for (const char* file : {"x2", "x10", "x1", "X1", ".dot", "a.txt", "\xc3\xa9t\xc3\xa9.txt"}) {
            QFile f(dir.filePath(QString::fromUtf8(file)));
            // Opening for writing creates the empty file; QFile closes it when f goes out of
            // scope.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    QTemporaryDir dir;
};

TEST_F(DirectoryScanTest, HandsOverEveryEntryThenTheSameInOrder)
{
    // Of the ten entries made in SetUp, the expected list holds eight, with neither dot-named
    // entry. Folders come first, and x2 precedes x10, so digits compare by value.
    const ScanResult result = Scan(dir.path());
    ASSERT_TRUE(result.failure.isEmpty()) << result.failure.toStdString();
    // The user's collation puts an accented letter beside its base letter.
    const QStringList expected{QStringLiteral("B/"), QStringLiteral("m/"), QStringLiteral("a.txt"),
                               QString::fromUtf8("\xc3\xa9t\xc3\xa9.txt"), QStringLiteral("X1"), QStringLiteral("x1"),
                               QStringLiteral("x2"), QStringLiteral("x10")};
    EXPECT_EQ(Names(result.sorted), expected);
    QStringList found = Names(result.found);
    // found comes in batch order rather than final order, so both sides are sorted before
    // comparing as sets.
    found.sort();
    QStringList sorted = expected;
    sorted.sort();
    EXPECT_EQ(found, sorted);
    // One map entry per found entry, each pointing at the sorted row holding the same name.
    ASSERT_EQ(result.newRowOf.size(), result.found.size());
    for (qsizetype i = 0; i < result.found.size(); ++i)
        EXPECT_EQ(result.sorted[result.newRowOf[i]].name, result.found[i].name);
}

// Patterns filter files only; both folders stay in every case, even when no file matches.
TEST_F(DirectoryScanTest, KeepsFoldersAndTheFilesAPatternTakes)
{
    struct Case {
        QStringList patterns;
        QStringList expected;
    };
    const Case cases[] = {
        {{QStringLiteral("*.txt")}, {"B/", "m/", "a.txt", QString::fromUtf8("\xc3\xa9t\xc3\xa9.txt")}},
        {{QStringLiteral("x?"), QStringLiteral("*.none")}, {"B/", "m/", "X1", "x1", "x2"}},
        {{QStringLiteral("nothing")}, {"B/", "m/"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(Scan(dir.path(), c.patterns).sorted), c.expected) << c.patterns.join(' ').toStdString();
}

TEST_F(DirectoryScanTest, SaysWhyAFolderCannotBeRead)
{
    // A folder that does not exist must end in failed with a reason and no batches.
    const ScanResult result = Scan(dir.filePath(QStringLiteral("missing")));
    EXPECT_FALSE(result.failure.isEmpty());
    EXPECT_TRUE(result.found.isEmpty());
}

TEST_F(DirectoryScanTest, ModelKeepsTheCurrentEntryWhenTheOrderComes)
{
    const ScanResult result = Scan(dir.path());
    FileListModel model;
    // Filled in two appends to mimic batches arriving before the order does.
    model.append(result.found.mid(0, 3));
    model.append(result.found.mid(3));
    ASSERT_EQ(model.rowCount(), result.found.size());
    const auto x10 = std::find_if(result.found.begin(), result.found.end(),
                                  [](const FileEntry& entry) { return entry.name == QStringLiteral("x10"); });
    ASSERT_NE(x10, result.found.end());
    // Model rows are still in found order here, so the iterator's distance is x10's row.
    const QPersistentModelIndex kept = model.index(static_cast<int>(x10 - result.found.begin()));
    model.reorder(QList<FileEntry>(result.sorted), result.newRowOf);
    EXPECT_EQ(kept.data().toString(), QStringLiteral("x10"));
    // x10 is last of the eight names in the expected order, so it lands on row 7.
    EXPECT_EQ(kept.row(), 7);
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_EQ(model.index(row).data().toString(), result.sorted[row].name);
}

// The list's type-ahead goes through match; the quick lookup must find what
// the generic one finds.
TEST_F(DirectoryScanTest, MatchFindsWhatTheGenericLookupFinds)
{
    struct Case {
        const char* text;
        int startRow;
        Qt::MatchFlags flags;
    };
    // MatchWrap lets a search that reaches the last row go on from row 0.
    const Qt::MatchFlags typeAhead = Qt::MatchStartsWith | Qt::MatchWrap;
    const Case cases[] = {
        {"x", 0, typeAhead},
        {"x", 5, typeAhead},
        {"X1", 0, typeAhead | Qt::MatchCaseSensitive},
        {"\xc3\xa9", 0, typeAhead},
        {"b", 3, typeAhead},
        {"b", 3, Qt::MatchStartsWith},
        {"zzz", 0, typeAhead},
        {"x1", 0, Qt::MatchFixedString},
        {"x", 0, Qt::MatchStartsWith},
    };
    const ScanResult result = Scan(dir.path());
    FileListModel model;
    // Rows follow the expected order, so row 3 is the UTF-8 name and row 5 is x1. Searching "b"
    // from row 3 reaches folder B only by wrapping, which the case without MatchWrap leaves out.
    model.append(QList<FileEntry>(result.sorted));
    for (const Case& c : cases) {
        const QModelIndex start = model.index(c.startRow);
        const QString text = QString::fromUtf8(c.text);
        // A hit count of 1 asks for the first match; -1 asks for all of them.
        for (int hits : {1, -1}) {
            // The qualified call reaches the base class's generic match, bypassing the model's
            // override.
            EXPECT_EQ(model.match(start, Qt::DisplayRole, text, hits, c.flags),
                      model.QAbstractListModel::match(start, Qt::DisplayRole, text, hits, c.flags))
                << c.text << " from " << c.startRow << " hits " << hits;
        }
    }
}

} // namespace
} // namespace dirdock::test
