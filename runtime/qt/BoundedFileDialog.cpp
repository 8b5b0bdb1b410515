/*
 * A file-open dialog whose listing is filled by a DirectoryScan object instead of being read on
 * demand. Each change of directory or filter stops the running scan and starts another; its
 * batches are appended to the FileListModel, and its sorted result reorders the model. A
 * generation counter, captured by every connection to a scan, drops results from scans that have
 * been replaced. Activating an entry, pressing Return and clicking Open all lead to choose. It
 * opens folders, turns patterns into filters, warns of missing files and accepts only a file whose
 * encoded path fits the capacity. done stops the scan, whatever ends the dialog.
 */
#include "BoundedFileDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "DirectoryScan.h"
#include "FileListModel.h"

namespace dirdock {

namespace {

// Rows laid out in each pass of QListView's batched layout.
constexpr int LayoutSlice = 5000;

// The patterns of "Description (pattern pattern)"; none when one of them
// takes every name, so that nothing is matched at all.
QStringList PatternsOf(const QString& filter)
{
    // The last '(' and ')' are used, so "Text (v2) (*.txt)" yields "*.txt". Without such a pair
    // the whole text is split, as for a typed "*.c *.h". "Images (*.png *.jpg)" gives "*.png" and
    // "*.jpg".
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    const QString inside = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    const QStringList patterns = inside.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& pattern : patterns) {
        if (pattern == QLatin1String("*") || pattern == QLatin1String("*.*"))
            return {};
    }
    return patterns;
}

bool IsPattern(const QString& text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

QString ExpandHome(const QString& text)
{
    // Only "~" and "~/..." are expanded: "~/notes" becomes the home path plus "/notes", while
    // "~user" stays as typed.
    if (text == QLatin1String("~") || text.startsWith(QLatin1String("~/")))
        return QDir::homePath() + text.mid(1);
    return text;
}

} // namespace

// The model is parented to the dialog, so Qt deletes it with the dialog.
BoundedFileDialog::BoundedFileDialog(QWidget* parent, std::size_t capacity)
    : QDialog(parent), m_capacity(capacity), m_model(new FileListModel(this))
{
    setUpWidgets();
    setSizeGripEnabled(true);
    resize(620, 400);
}

BoundedFileDialog::~BoundedFileDialog()
{
    stopScan();
}

void BoundedFileDialog::setUpWidgets()
{
    // Row 0 holds the look-in combo and parent button, row 1 the list, and row 2 the hidden status
    // label. Rows 3 and 4 hold the name and type fields, with the vertical button box spanning
    // both rows in column 2.
    auto* grid = new QGridLayout(this);
    setUpLookIn();
    auto* top = new QHBoxLayout;
    top->addWidget(m_lookIn, 1);
    top->addWidget(m_toParent);
    grid->addWidget(new QLabel(tr("Look in:"), this), 0, 0);
    grid->addLayout(top, 0, 1, 1, 2);

    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("listView"));
    m_list->setModel(m_model);
    // Every row the same size, and laid out a slice at a time between
    // other events, so that a million rows never hold the GUI thread up.
    m_list->setUniformItemSizes(true);
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(LayoutSlice);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter is the eventFilter below, which gives the list its Return, Backspace and Alt+Up
    // keys.
    m_list->installEventFilter(this);
    connect(m_list, &QListView::activated, this, &BoundedFileDialog::onActivated);
    // The selection model is the one that setModel made above, so this connection must come after
    // it.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &BoundedFileDialog::onCurrentChanged);
    grid->addWidget(m_list, 1, 0, 1, 3);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_status->hide();
    grid->addWidget(m_status, 2, 0, 1, 3);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("fileNameEdit"));
    auto* nameLabel = new QLabel(tr("File &name:"), this);
    nameLabel->setBuddy(m_name);
    m_fileType = new QComboBox(this);
    m_fileType->setObjectName(QStringLiteral("fileTypeCombo"));
    // QComboBox::activated fires only on a user's choice, so setNameFilters applies its first
    // entry by calling useFilter itself.
    connect(m_fileType, &QComboBox::activated, this, &BoundedFileDialog::useFilter);
    auto* typeLabel = new QLabel(tr("Files of type:"), this);
    typeLabel->setBuddy(m_fileType);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->button(QDialogButtonBox::Open)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &BoundedFileDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &BoundedFileDialog::reject);
    grid->addWidget(nameLabel, 3, 0);
    grid->addWidget(m_name, 3, 1);
    grid->addWidget(typeLabel, 4, 0);
    grid->addWidget(m_fileType, 4, 1);
    grid->addWidget(buttons, 3, 2, 2, 1);
    grid->setColumnStretch(1, 1);
    m_name->setFocus();
}

void BoundedFileDialog::setUpLookIn()
{
    m_lookIn = new QComboBox(this);
    m_lookIn->setObjectName(QStringLiteral("lookInCombo"));
    // Each item's data holds the absolute path; its text holds the native-separator form.
    connect(m_lookIn, &QComboBox::activated, this,
            [this](int index) { setDirectory(m_lookIn->itemData(index).toString()); });
    m_toParent = new QToolButton(this);
    m_toParent->setObjectName(QStringLiteral("toParentButton"));
    m_toParent->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    m_toParent->setToolTip(tr("Parent Directory"));
    m_toParent->setAutoRaise(true);
    connect(m_toParent, &QToolButton::clicked, this, &BoundedFileDialog::goToParent);
}

void BoundedFileDialog::setDirectory(const QString& directory)
{
    // Cleaning the absolute path makes "/a/b/../c" and "/a/c" equal, so re-entering the current
    // directory starts no new scan.
    const QString path = QDir::cleanPath(QDir(directory).absolutePath());
    if (path == m_directory)
        return;
    m_directory = path;
    showLookIn();
    startScan();
}

QDir BoundedFileDialog::directory() const
{
    return QDir(m_directory);
}

void BoundedFileDialog::selectFile(const QString& name)
{
    m_name->setText(name);
}

void BoundedFileDialog::setNameFilters(const QStringList& filters)
{
    // An empty list leaves no item, and useFilter(0) then clears the patterns.
    m_fileType->clear();
    m_fileType->addItems(filters);
    useFilter(0);
}

QStringList BoundedFileDialog::nameFilters() const
{
    QStringList filters;
    for (int i = 0; i < m_fileType->count(); ++i)
        filters << m_fileType->itemText(i);
    return filters;
}

QStringList BoundedFileDialog::selectedFiles() const
{
    return m_chosen;
}

void BoundedFileDialog::useFilter(int index)
{
    // An index out of range, as when there are no filters, lists every name.
    usePatterns(index >= 0 && index < m_fileType->count() ? PatternsOf(m_fileType->itemText(index)) : QStringList());
}

void BoundedFileDialog::usePatterns(const QStringList& patterns)
{
    // Unchanged patterns keep the running scan. Before any directory is set, nothing is scanned;
    // setDirectory starts the scan later.
    if (patterns == m_patterns)
        return;
    m_patterns = patterns;
    if (!m_directory.isEmpty())
        startScan();
}

// The old scan's batches may still be on their way; the generation tells
// them from the new one's.
void BoundedFileDialog::startScan()
{
    stopScan();
    m_model->clear();
    m_status->hide();
    // stopScan has already bumped the counter; this second bump gives the new scan its own number,
    // which each lambda captures.
    const int generation = ++m_scanGeneration;
    m_scan = new DirectoryScan(m_directory, m_patterns);
    connect(m_scan, &DirectoryScan::found, this, [this, generation](const FileEntries& batch) {
        if (generation == m_scanGeneration)
            m_model->append(std::move(*batch));
    });
    connect(m_scan, &DirectoryScan::sorted, this,
            [this, generation](const FileEntries& entries, const QList<int>& newRowOf) {
                if (generation == m_scanGeneration)
                    m_model->reorder(std::move(*entries), newRowOf);
            });
    connect(m_scan, &DirectoryScan::failed, this, [this, generation](const QString& reason) {
        if (generation != m_scanGeneration)
            return;
        m_status->setText(tr("Cannot read %1: %2").arg(QDir::toNativeSeparators(m_directory), reason));
        m_status->show();
    });
    m_scan->start();
}

void BoundedFileDialog::stopScan()
{
    ++m_scanGeneration;
    if (m_scan) {
        // Cutting every connection from the old scan keeps its signals away from this dialog; the
        // bump above also makes any already queued result fail the generation test.
        disconnect(m_scan, nullptr, this, nullptr);
        m_scan->stop();
    }
    // m_scan is a QPointer, so it also reads null once the scan object is destroyed.
    m_scan = nullptr;
}

// The directory and each folder above it, as Qt's dialog shows them.
void BoundedFileDialog::showLookIn()
{
    m_lookIn->clear();
    QDir dir(m_directory);
    // cdUp fails at the root, which ends the loop, so index 0 is the current directory and the
    // last item is the root.
    while (true) {
        m_lookIn->addItem(style()->standardIcon(QStyle::SP_DirIcon), QDir::toNativeSeparators(dir.absolutePath()),
                          dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    m_lookIn->setCurrentIndex(0);
    m_toParent->setEnabled(!QDir(m_directory).isRoot());
}

void BoundedFileDialog::goToParent()
{
    QDir dir(m_directory);
    // At the root cdUp fails and nothing changes.
    if (dir.cdUp())
        setDirectory(dir.absolutePath());
}

void BoundedFileDialog::onActivated(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const FileEntry& entry = m_model->entry(index.row());
    if (entry.isDirectory) {
        setDirectory(directory().filePath(entry.name));
        return;
    }
    // Files go through choose, so activating a file is checked as the Open button is.
    choose(entry.name);
}

void BoundedFileDialog::onCurrentChanged(const QModelIndex& index)
{
    // This runs only while the list has focus, so current changes caused by the model being
    // cleared or reordered do not overwrite a typed name; folders are never copied.
    if (index.isValid() && !m_model->entry(index.row()).isDirectory && m_list->hasFocus())
        m_name->setText(m_model->entry(index.row()).name);
}

// Backspace in the list goes up a folder, as in Qt's dialog. Return opens
// the current entry here, so that it does not also reach the Open button.
bool BoundedFileDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // With no current entry, Return is passed on and reaches the default Open button.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_list->currentIndex().isValid()) {
            onActivated(m_list->currentIndex());
            return true;
        }
        if (key->key() == Qt::Key_Backspace ||
            (key->key() == Qt::Key_Up && key->modifiers() == Qt::AltModifier)) {
            goToParent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Return and Open take the name field's text, or the list's current file
// when the field is empty.
void BoundedFileDialog::accept()
{
    QString typed = m_name->text();
    // A blank field with no current entry does nothing, and the dialog stays open.
    if (typed.trimmed().isEmpty()) {
        const QModelIndex current = m_list->currentIndex();
        if (!current.isValid())
            return;
        if (m_model->entry(current.row()).isDirectory) {
            onActivated(current);
            return;
        }
        typed = m_model->entry(current.row()).name;
    }
    choose(typed);
}

// A folder is opened, a pattern lists what it matches, a missing file is
// reported, and only a file whose path fits ends the dialog.
void BoundedFileDialog::choose(const QString& typed)
{
    // absoluteFilePath keeps a typed absolute path as it is and resolves a relative one against
    // the listed directory; after cleaning, "../x" names a sibling of that directory.
    const QString path = QDir::cleanPath(directory().absoluteFilePath(ExpandHome(typed)));
    const QFileInfo info(path);
    if (info.isDir()) {
        m_name->clear();
        setDirectory(path);
        return;
    }
    // The pattern test comes after the existence test, so a file really named "a*b" is still
    // chosen. "*.txt" sets that filter, and "*" alone clears the filter.
    if (!info.exists() && IsPattern(typed)) {
        usePatterns(PatternsOf(typed));
        return;
    }
    if (!info.exists()) {
        warnNotFound(path);
        return;
    }
    const QByteArray encoded = encodedPath(path);
    if (!fits(encoded)) {
        refuse(encoded);
        return;
    }
    // Set before QDialog::accept, which ends in the done override below.
    m_chosen = {path};
    QDialog::accept();
}

// Whatever ends the dialog ends its scan, so that no thread reads on for
// a dialog nobody sees.
void BoundedFileDialog::done(int result)
{
    // Accept, reject and closing the window all go through done.
    stopScan();
    m_model->clear();
    QDialog::done(result);
}

bool BoundedFileDialog::fits(const QByteArray& path) const
{
    // The terminator takes one byte: with capacity 260, a 259-byte path fits and a 260-byte one
    // does not; with capacity 0, no path fits.
    return static_cast<std::size_t>(path.size()) < m_capacity;
}

QByteArray BoundedFileDialog::encodedPath(const QString& file)
{
    // QFile::encodeName gives the local 8-bit file name encoding, whose byte count can exceed the
    // character count for non-ASCII names.
    return QFile::encodeName(QDir::toNativeSeparators(file));
}

// Shown without a nested event loop, so the caller's loop keeps serving
// other windows.
void BoundedFileDialog::refuse(const QByteArray& path)
{
    // The guard makes capacity 0 report 0 instead of wrapping the unsigned subtraction.
    const std::size_t most = m_capacity > 0 ? m_capacity - 1 : 0;
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                tr("The path of the chosen file is %1 bytes long; at most %2 fit. "
                                   "Choose a file with a shorter path.")
                                    .arg(path.size())
                                    .arg(most),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("pathTooLongMessage"));
    // The box deletes itself when closed; window modality blocks only this dialog, which stays
    // open for another choice.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->show();
}

void BoundedFileDialog::warnNotFound(const QString& path)
{
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                                    .arg(QDir::toNativeSeparators(path)),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("fileNotFoundMessage"));
    // As in refuse, the box frees itself on close and leaves the dialog open.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->show();
}

} // namespace dirdock
