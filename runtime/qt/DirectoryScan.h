#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

namespace dirdock {

struct FileEntry {
    QString name;
    bool isDirectory = false;
};

} // namespace dirdock

// Moved as bytes when a list of a million of them grows.
Q_DECLARE_TYPEINFO(dirdock::FileEntry, Q_RELOCATABLE_TYPE);

namespace dirdock {

// Handed over whole, so that the one receiver moves the entries out rather
// than copying them name by name on the GUI thread.
using FileEntries = std::shared_ptr<QList<FileEntry>>;

// Lists one directory for the open-file dialog on a thread of its own, so
// that a directory of a million files costs the GUI thread only the rows it
// is handed: entries arrive in batches as they are read, then once more in
// order, sorted on the scan's thread. A view lays all its rows out again
// for every batch, so each batch is at least half as large as what was
// sent before: a million rows are laid out a few times, not a hundred. Hidden entries are left out; a file
// is kept only when it matches one of the patterns, if there are any.
class DirectoryScan : public QObject {
    Q_OBJECT
public:
    // Made with new and connected to, then started; from then on the scan
    // deletes itself when its thread ends.
    DirectoryScan(const QString& directory, const QStringList& patterns);
    void start();

    // Asks the thread to end soon; nothing more is emitted after it returns
    // to a receiver that disconnects at the same time.
    void stop();

signals:
    void found(const dirdock::FileEntries& batch);
    // Every entry in order: folders first, then the user's collation of the
    // names. newRowOf[i] is where the i-th entry found went.
    void sorted(const dirdock::FileEntries& entries, const QList<int>& newRowOf);
    void failed(const QString& reason);

private:
    void run();
    bool keeps(const QByteArray& name, bool isDirectory) const;
    void sortAll(QList<FileEntry> entries);

    QByteArray m_directory;
    std::vector<QByteArray> m_patterns;
    // Scan thread: delivers a result on the GUI thread.
    void hand(std::function<void(DirectoryScan&)> deliver);

    std::atomic<bool> m_stopped{false};

};

// Stops every scan still running and waits for their threads, so that none
// outlives the application object.
void StopDirectoryScans();

} // namespace dirdock
