/*
 * Backs the open-file dialog's list view with a flat list of FileEntry rows, each shown as its
 * name with a folder or file icon. A scan's results come in through clear, append and reorder,
 * each moving lists rather than copying names and emitting the reset, insert or layout signals
 * views need around the change. A replaced list of a thousand or more entries is freed on a pool
 * thread. match answers type-ahead lookups straight from the names.
 */
#include "FileListModel.h"

#include <QApplication>
#include <QStyle>
#include <QThreadPool>

#include <utility>

namespace dirdock {

FileListModel::FileListModel(QObject* parent)
    : QAbstractListModel(parent),
      m_folderIcon(QApplication::style()->standardIcon(QStyle::SP_DirIcon)),
      m_fileIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon))
{
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows; a row's own index has no children, as in any flat list.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const FileEntry& entry = m_entries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return entry.name;
    case Qt::DecorationRole:
        return entry.isDirectory ? m_folderIcon : m_fileIcon;
    default:
        return {};
    }
}

QModelIndexList FileListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                     Qt::MatchFlags flags) const
{
    const Qt::MatchFlags kind = flags & Qt::MatchTypeMask;
    // Only display-role prefix or whole-name lookups from a valid top-level row are answered here;
    // anything else goes to the base class.
    const bool ours = role == Qt::DisplayRole && (kind == Qt::MatchStartsWith || kind == Qt::MatchFixedString) &&
                      !(flags & Qt::MatchRecursive) && start.isValid() && !start.parent().isValid();
    if (!ours)
        return QAbstractListModel::match(start, role, value, hits, flags);
    const QString text = value.toString();
    const Qt::CaseSensitivity sensitivity = (flags & Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qsizetype count = m_entries.size();
    const qsizetype first = start.row();
    // With wrapping the loop covers count rows from start, each taken modulo count: five rows from
    // row 3 visit 3, 4, 0, 1, 2. A valid start row means count is never zero here.
    const qsizetype last = (flags & Qt::MatchWrap) ? first + count : count;
    QModelIndexList found;
    for (qsizetype i = first; i < last && (hits < 0 || found.size() < hits); ++i) {
        const qsizetype row = i % count;
        const QString& name = m_entries[row].name;
        const bool hit = kind == Qt::MatchStartsWith ? name.startsWith(text, sensitivity)
                                                     : name.compare(text, sensitivity) == 0;
        if (hit)
            found.append(index(static_cast<int>(row)));
    }
    return found;
}

// Letting go of a million names touches each of them, and their memory is
// spread wide: that is a pass the GUI thread does not wait for.
void FileListModel::releaseElsewhere(QList<FileEntry>&& entries)
{
    // A smaller list is not moved out, so it is freed with the caller's own copy.
    if (entries.size() < 1000)
        return;
    QThreadPool::globalInstance()->start([old = std::move(entries)]() mutable { old.clear(); });
}

void FileListModel::clear()
{
    beginResetModel();
    QList<FileEntry> old = std::exchange(m_entries, {});
    endResetModel();
    releaseElsewhere(std::move(old));
}

void FileListModel::append(QList<FileEntry>&& batch)
{
    if (batch.isEmpty())
        return;
    const int first = static_cast<int>(m_entries.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(batch.size()) - 1);
    m_entries.append(std::move(batch));
    endInsertRows();
}

void FileListModel::reorder(QList<FileEntry>&& entries, const QList<int>& newRowOf)
{
    // A list of another size cannot be mapped row for row, so the model resets and persistent
    // indexes are dropped.
    if (entries.size() != m_entries.size() || newRowOf.size() != m_entries.size()) {
        beginResetModel();
        QList<FileEntry> old = std::exchange(m_entries, std::move(entries));
        endResetModel();
        releaseElsewhere(std::move(old));
        return;
    }
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // Each persistent index moves to newRowOf of its old row: an entry found at row 2 and sorted
    // to row 0 keeps its index at row 0.
    for (const QModelIndex& index : before)
        after.append(createIndex(newRowOf[index.row()], index.column()));
    QList<FileEntry> old = std::exchange(m_entries, std::move(entries));
    changePersistentIndexList(before, after);
    emit layoutChanged();
    releaseElsewhere(std::move(old));
}

} // namespace dirdock
