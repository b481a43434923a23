#pragma once

#include <QString>

#include <functional>

// The files the program reads to find and use its database are looked at before each read: one
// that is there but is no regular file would hold the program for ever (a pipe, read before any
// window at the start, or in a handler with no repaint after it) or be read without end (a device).
namespace jxc {

/// A file the program reads to find or use its database that is there but is no regular file.
struct FileInTheWay
{
    enum Kind { None, Settings, DataSource, Database, Beside } kind = None;
    QString path;     ///< the file in the way
    QString what;     ///< what stands there, in words ("一个命名管道", see notARegularFile)
    QString database; ///< the database it belongs to (Database, Beside)

    explicit operator bool() const { return kind != None; }
    /// The words that name it and what it keeps the program from, as a message of it begins
    /// ("设置文件“…”是一个命名管道，不是普通的文件，jxcdesk 不能读取它"); what did not happen
    /// because of it and what to do follow. Empty for None.
    QString named() const;
    /// What to do of it, as a message of it ends: remove or move it and then `again` (启动, 备份,
    /// 恢复); for the data-source file, how the next start registers the folder's database; for
    /// the database, look at the file the data source names, and `databaseToo` (what the start
    /// adds). Empty for None.
    QString mend(const QString &again, const QString &databaseToo = {}) const;
};

/// The settings file jxcdesk.ini of the program folder, when it is in the way; a link to a
/// regular file is read as the file.
FileInTheWay settingsFileInTheWay();
/// The data-source file, when it is in the way; a link to a regular file is read as the file.
FileInTheWay dataSourceFileInTheWay();
/// The database file, when it is in the way (a link to a regular file is that file), or SQLite's
/// journal or write-ahead log beside the file it leads to, when one of them is there but is no
/// regular file (not even a link: SQLite does not follow one there, and every commit would fail).
FileInTheWay databaseFileInTheWay(const QString &database);
/// The first of them in the order the program reads them: the settings file, the data-source
/// file, then the database `database` gives, which is asked only once the two before it are found
/// to be files (finding the database reads them). Each is looked at without opening it: a pipe is
/// not waited on, a device not touched.
FileInTheWay fileInTheWay(const std::function<QString()> &database);

} // namespace jxc
