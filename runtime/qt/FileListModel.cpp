#include "FileListModel.h"

#include <QApplication>
#include <QStyle>

namespace dirdock {

FileListModel::FileListModel(QObject* parent)
    : QAbstractListModel(parent),
      m_folderIcon(QApplication::style()->standardIcon(QStyle::SP_DirIcon)),
      m_fileIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon))
{
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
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

void FileListModel::clear()
{
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

void FileListModel::append(const QList<FileEntry>& batch)
{
    if (batch.isEmpty())
        return;
    const int first = static_cast<int>(m_entries.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(batch.size()) - 1);
    m_entries.append(batch);
    endInsertRows();
}

void FileListModel::reorder(const QList<FileEntry>& entries, const QList<int>& newRowOf)
{
    if (entries.size() != m_entries.size() || newRowOf.size() != m_entries.size()) {
        beginResetModel();
        m_entries = entries;
        endResetModel();
        return;
    }
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(createIndex(newRowOf[index.row()], index.column()));
    m_entries = entries;
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

} // namespace dirdock
