/*
 * Three list widgets for choosing a drive, a folder and a file, each reporting a choice through a
 * callback that may be unset. The folder and file lists each read the disk through a
 * QFileSystemModel of their own, which loads in the background. Nothing here links the three: the
 * owner passes a choice on, from its callback to the next list's setPath.
 */
#include "platform/filelists.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QStorageInfo>

namespace jxc {

DriveListBox::DriveListBox(QWidget *parent) : QComboBox(parent)
{
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            addItem(volume.rootPath());
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (Change)
            Change();
    });
}

// A root that is not listed is added, so the box can show a volume that was not ready when it was
// filled. Change runs only when the shown text changes.
void DriveListBox::setDrive(const QString &root)
{
    int at = findText(root);
    if (at < 0) {
        addItem(root);
        at = count() - 1;
    }
    setCurrentIndex(at);
}

DirListBox::DirListBox(QWidget *parent) : QTreeView(parent), m_model(new QFileSystemModel(this))
{
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QString());
    setModel(m_model);
    for (int c = 1; c < m_model->columnCount(); ++c)
        hideColumn(c);
    header()->hide();
    // The model reads folders in the background; once one is read, the open folder is shown
    // again, since the rows read before it move it out of sight.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this] {
        if (currentIndex().isValid())
            scrollTo(currentIndex());
    });
    connect(this, &QTreeView::activated, this,
            [this](const QModelIndex &index) { setPath(m_model->filePath(index)); });
    connect(this, &QTreeView::clicked, this,
            [this](const QModelIndex &index) { setPath(m_model->filePath(index)); });
    setPath(QDir::currentPath());
}

// Clicks, activation and callers all end here. A double click can arrive as both clicked and
// activated; comparing cleaned paths ("/a/b/" equals "/a/b") lets Change run once. A path the
// model cannot find is still kept and reported, with the tree left where it was.
void DirListBox::setPath(const QString &path)
{
    const QString cleaned = QDir::cleanPath(path);
    const QModelIndex index = m_model->index(cleaned);
    if (index.isValid()) {
        setCurrentIndex(index);
        expand(index);
        scrollTo(index);
    }
    if (cleaned == m_path)
        return;
    m_path = cleaned;
    if (Change)
        Change();
}

FileListBox::FileListBox(QWidget *parent) : QListView(parent), m_model(new QFileSystemModel(this))
{
    m_model->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    // Files that do not match the pattern are hidden, not greyed.
    m_model->setNameFilterDisables(false);
    setModel(m_model);
    connect(this, &QListView::clicked, this,
            [this](const QModelIndex &index) { clickName(m_model->fileName(index)); });
    setPattern(m_pattern);
}

void FileListBox::setPath(const QString &path)
{
    m_path = QDir::cleanPath(path);
    setRootIndex(m_model->setRootPath(m_path));
}

// In Qt "*.*" needs a dot, so "README" would be missing; it is passed on as "*".
void FileListBox::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    // The model's name filters ignore case, as the original list did.
    m_model->setNameFilters({pattern == u"*.*" ? QStringLiteral("*") : pattern});
}

QStringList FileListBox::names() const
{
    // The model reads the folder in the background; the same filter read at once.
    QDir dir(m_path);
    dir.setNameFilters(m_model->nameFilters());
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name);
    return dir.entryList();
}

void FileListBox::clickName(const QString &name)
{
    // Stored first, so that Click can already read the new name.
    m_fileName = name;
    if (Click)
        Click();
}

} // namespace jxc
