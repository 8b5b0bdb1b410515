#include "DirectoryScan.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QThread>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/data/DirectoryListing.h"
#include "runtime/data/TextCollation.h"
#include "runtime/qt/GuiMailbox.h"
#include "runtime/qt/UserLocale.h"

namespace dirdock {

namespace {

// The first batch goes after this long, later ones when they are half as
// large as all sent before, and none waits longer than BatchAtMostMs.
constexpr qint64 BatchEveryMs = 100;
constexpr qint64 BatchAtMostMs = 1000;

bool TimeToSend(qsizetype waiting, qsizetype sent, qint64 elapsedMs)
{
    if (waiting == 0 || elapsedMs < BatchEveryMs)
        return false;
    return waiting * 2 >= sent || elapsedMs >= BatchAtMostMs;
}

struct RunningScan {
    QPointer<DirectoryScan> scan;
    QPointer<QThread> thread;
};

// GUI thread only: scans are started and stopped there.
std::vector<RunningScan>& runningScans()
{
    static std::vector<RunningScan> scans;
    return scans;
}

// readdir's own type spares a stat for nearly every entry; a link or a file
// system that does not tell is asked with stat, which follows links as the
// dialog does when it opens one.
bool IsDirectory(const QByteArray& directory, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return false;
    struct stat info {};
    const QByteArray path = directory + '/' + entry.d_name;
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

struct SortItem {
    std::string key;
    int found = 0;
    bool isDirectory = false;
};

} // namespace

DirectoryScan::DirectoryScan(const QString& directory, const QStringList& patterns)
    : m_directory(QFile::encodeName(directory))
{
    for (const QString& pattern : patterns)
        m_patterns.push_back(pattern.toUtf8());
}

void DirectoryScan::start()
{
    QThread* thread = QThread::create([this] {
        run();
        // Goes after its last result, the same way; nothing here touches
        // the scan after this.
        hand([](DirectoryScan& scan) { delete &scan; });
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    auto& scans = runningScans();
    std::erase_if(scans, [](const RunningScan& running) { return running.thread.isNull(); });
    scans.push_back({this, thread});
    thread->start(QThread::LowPriority);
}

// Results go to the GUI thread through the runtime's mailbox, the one way
// work reaches it, where the thread checker sees the hand-over; without a
// running runtime (the widget tests) through a queued signal.
void DirectoryScan::hand(std::function<void(DirectoryScan&)> deliver)
{
    QPointer<DirectoryScan> self(this);
    const bool posted = Mailbox().post([self, deliver] {
        if (self != nullptr)
            deliver(*self);
    });
    if (!posted)
        QMetaObject::invokeMethod(this, [this, deliver] { deliver(*this); }, Qt::QueuedConnection);
}

void DirectoryScan::stop()
{
    m_stopped = true;
}

bool DirectoryScan::keeps(const QByteArray& name, bool isDirectory) const
{
    if (name.startsWith('.'))
        return false;
    if (isDirectory || m_patterns.empty())
        return true;
    const std::string_view text(name.constData(), static_cast<std::size_t>(name.size()));
    return std::any_of(m_patterns.begin(), m_patterns.end(), [&](const QByteArray& pattern) {
        return MatchesPattern(std::string_view(pattern.constData(), static_cast<std::size_t>(pattern.size())), text);
    });
}

void DirectoryScan::run()
{
    DIR* directory = ::opendir(m_directory.constData());
    if (directory == nullptr) {
        hand([reason = QString::fromLocal8Bit(std::strerror(errno))](DirectoryScan& scan) { emit scan.failed(reason); });
        return;
    }
    QList<FileEntry> all;
    QList<FileEntry> batch;
    QElapsedTimer sinceSent;
    sinceSent.start();
    while (!m_stopped) {
        const dirent* entry = ::readdir(directory);
        if (entry == nullptr)
            break;
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const bool isDirectory = IsDirectory(m_directory, *entry);
        if (!keeps(name, isDirectory))
            continue;
        batch.append({QFile::decodeName(name), isDirectory});
        if (TimeToSend(batch.size(), all.size(), sinceSent.elapsed())) {
            all.append(batch);
            hand([entries = std::make_shared<QList<FileEntry>>(std::exchange(batch, {}))](DirectoryScan& scan) {
                emit scan.found(entries);
            });
            sinceSent.restart();
        }
    }
    ::closedir(directory);
    if (m_stopped)
        return;
    all.append(batch);
    if (!batch.isEmpty())
        hand([entries = std::make_shared<QList<FileEntry>>(std::move(batch))](DirectoryScan& scan) {
            emit scan.found(entries);
        });
    sortAll(std::move(all));
}

// Sorted in the user's collation, as the directory windows' lists are, on
// byte keys made once a name, not by comparing texts again and again: a
// million names sort in well under a second this way. Ties fall to the
// names' own order, so the order is total.
void DirectoryScan::sortAll(QList<FileEntry> entries)
{
    std::vector<SortItem> items(static_cast<std::size_t>(entries.size()));
    TextCollation::KeyMaker keys(UserCollation());
    for (qsizetype i = 0; i < entries.size() && !m_stopped; ++i) {
        SortItem& item = items[static_cast<std::size_t>(i)];
        keys.append(item.key, entries[i].name.toStdString());
        item.found = static_cast<int>(i);
        item.isDirectory = entries[i].isDirectory;
    }
    if (m_stopped)
        return;
    std::sort(items.begin(), items.end(), [&entries](const SortItem& a, const SortItem& b) {
        if (a.isDirectory != b.isDirectory)
            return a.isDirectory;
        if (a.key != b.key)
            return a.key < b.key;
        return entries[a.found].name < entries[b.found].name;
    });
    auto ordered = std::make_shared<QList<FileEntry>>();
    ordered->reserve(entries.size());
    QList<int> newRowOf(entries.size());
    for (std::size_t row = 0; row < items.size(); ++row) {
        ordered->append(std::move(entries[items[row].found]));
        newRowOf[items[row].found] = static_cast<int>(row);
    }
    if (!m_stopped)
        hand([ordered, newRowOf](DirectoryScan& scan) { emit scan.sorted(ordered, newRowOf); });
}

void StopDirectoryScans()
{
    auto& scans = runningScans();
    for (const RunningScan& running : scans) {
        if (running.scan)
            running.scan->stop();
    }
    for (const RunningScan& running : scans) {
        if (running.thread)
            running.thread->wait();
    }
    scans.clear();
    // Their last results, and their deletion, are queued by now: carried
    // out here, not at a turn of an event loop that may never come.
    Mailbox().runQueued();
}

} // namespace dirdock
