#pragma once

#include <QComboBox>
#include <QListView>
#include <QTreeView>

#include <functional>

class QFileSystemModel;

// The drive, folder and file lists of the backup and restore windows, on Qt's file system model.
namespace jxc {

/// The mounted volumes by their root paths; Change runs when the user or code picks another.
class DriveListBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DriveListBox(QWidget *parent = nullptr);
    /// The root path of the volume chosen.
    QString Drive() const { return currentText(); }
    /// Chooses the volume of that root path (added when it is not listed).
    void setDrive(const QString &root);
    std::function<void()> Change;
};

/// A folder tree; Change runs when another folder is opened in it, by the user or by code.
class DirListBox : public QTreeView
{
    Q_OBJECT

public:
    explicit DirListBox(QWidget *parent = nullptr);
    QString Path() const { return m_path; }
    void setPath(const QString &path);
    std::function<void()> Change;

private:
    QFileSystemModel *m_model;
    QString m_path;
};

/// The files of one folder whose names match a pattern (without regard to case); Click runs
/// with the name clicked.
class FileListBox : public QListView
{
    Q_OBJECT

public:
    explicit FileListBox(QWidget *parent = nullptr);
    QString Path() const { return m_path; }
    void setPath(const QString &path);
    QString Pattern() const { return m_pattern; }
    void setPattern(const QString &pattern);
    /// The names listed, once the folder has been read.
    QStringList names() const;
    /// Clicks the name (as the user's click does); the name need not be listed.
    void clickName(const QString &name);
    QString FileName() const { return m_fileName; }
    std::function<void()> Click;

private:
    QFileSystemModel *m_model;
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
    QString m_fileName;
};

} // namespace jxc
