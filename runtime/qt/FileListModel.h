#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QList>

#include "runtime/qt/DirectoryScan.h"

namespace dirdock {

// The open-file dialog's rows: the entries of one directory as its scan
// hands them over. Taking a batch or the sorted whole costs the GUI thread
// the batch or a swap, never a pass over names: entries are moved in, and
// a list let go of is freed on a pool thread.
class FileListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit FileListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The list's type-ahead asks this for a name that starts with what was
    // typed; looked up in the names themselves, a million rows take a few
    // milliseconds instead of a value made for each row.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

    void clear();
    void append(QList<FileEntry>&& batch);
    // The same entries in a new order; newRowOf[row] is each row's new row.
    // Rows that were selected or current stay so.
    void reorder(QList<FileEntry>&& entries, const QList<int>& newRowOf);
    const FileEntry& entry(int row) const { return m_entries[row]; }

private:
    static void releaseElsewhere(QList<FileEntry>&& entries);

    QList<FileEntry> m_entries;
    QIcon m_folderIcon;
    QIcon m_fileIcon;
};

} // namespace dirdock
