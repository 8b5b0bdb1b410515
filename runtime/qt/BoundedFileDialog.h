#pragma once

#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QStringList>

#include <cstddef>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QToolButton;

namespace dirdock {

class DirectoryScan;
class FileListModel;

// The open-file dialog: the look and keys of Qt's own, over a listing made
// on a thread of its own, so that a directory of a million files neither
// freezes the program nor keeps the dialog from closing at once. Qt's
// dialog lists and sorts through a model on the GUI thread instead.
// It refuses, inside itself, a file whose path does not fit the caller's
// buffer, instead of letting the path be cut: it says why and stays open.
class BoundedFileDialog : public QDialog {
    Q_OBJECT
public:
    // capacity: bytes of the caller's buffer, terminator included.
    BoundedFileDialog(QWidget* parent, std::size_t capacity);
    ~BoundedFileDialog() override;

    void setDirectory(const QString& directory);
    QDir directory() const;
    // Puts a name into the name field.
    void selectFile(const QString& name);
    // "Description (pattern pattern)" entries; the first one is in use.
    void setNameFilters(const QStringList& filters);
    QStringList nameFilters() const;
    // The chosen file's full path once accepted; empty before.
    QStringList selectedFiles() const;

    void accept() override;
    void done(int result) override;

    // The path's bytes and a terminator fit the buffer.
    bool fits(const QByteArray& path) const;
    // A chosen file's path as the caller gets it.
    static QByteArray encodedPath(const QString& file);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpWidgets();
    void setUpLookIn();
    void startScan();
    void stopScan();
    void showLookIn();
    void goToParent();
    void useFilter(int index);
    void usePatterns(const QStringList& patterns);
    void onActivated(const QModelIndex& index);
    void onCurrentChanged(const QModelIndex& index);
    void choose(const QString& typed);
    void refuse(const QByteArray& path);
    void warnNotFound(const QString& path);

    std::size_t m_capacity;
    QString m_directory;
    QStringList m_patterns;
    QStringList m_chosen;
    FileListModel* m_model = nullptr;
    QPointer<DirectoryScan> m_scan;
    int m_scanGeneration = 0;
    QComboBox* m_lookIn = nullptr;
    QToolButton* m_toParent = nullptr;
    QListView* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_fileType = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace dirdock
