#pragma once

#include <QString>

#include <memory>

class QLockFile;

// What the program checks before it shows its first window.
namespace jxc {

/// The database file this start works on: the one the data source "shd" names, or the program
/// folder's shd.mdb when nothing is registered or the first-run marker sn.txt is there (the
/// login's load registers it then).
QString startDatabaseFile();

/// One running copy per database file: a lock file beside the database. Two program folders
/// whose data source names one database share the lock.
class SingleCopyLock
{
public:
    enum Outcome { Acquired, AlreadyRunning, FolderNotWritable };
    explicit SingleCopyLock(const QString &databaseFile);
    ~SingleCopyLock();

    Outcome outcome() const { return m_outcome; }
    /// The folder that could not be written (FolderNotWritable).
    QString folder() const { return m_folder; }
    /// The message a refused start shows; empty when acquired.
    QString message() const;

private:
    std::unique_ptr<QLockFile> m_lock;
    Outcome m_outcome = AlreadyRunning;
    QString m_folder;
};

/// Whether a folder takes a new file (a file is created there and removed again).
bool folderIsWritable(const QString &folder);

struct DatabaseCheck
{
    enum State { Ok, Missing, Foreign, Damaged } state = Ok;
    QString message; // what the start says, for Foreign and Damaged
};

/// Checks, without writing, that the file is this system's database: an SQLite header whose page
/// count fits the file's length, and the tables of the sales counter. A few milliseconds, whatever
/// the file's size. A missing file is left to the login window, which says so.
DatabaseCheck checkDatabaseFile(const QString &path);

/// The message of a database file that SQLite reports damaged.
QString damagedDatabaseMessage(const QString &path);

} // namespace jxc
