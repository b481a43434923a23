#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace jxc {

/// One running copy per database file: an advisory lock on the file itself (its inode), held
/// while the program runs, so that no second name for it (a link, another program folder's data
/// source, another mount path of one share) starts a second copy on it. The lock lies on a byte
/// that SQLite's own locks never use. The earlier versions' lock, the file beside the database
/// named as it with ".lock" (QLockFile's), is taken too: a running earlier copy refuses this one,
/// and one started later is refused by its own check. Once the database is locked, whatever at
/// that name is no lock an earlier copy holds (a link, a pipe, a socket, a device, a file that
/// names no running process) is removed by its name; a folder, or a file that cannot be read or
/// removed, is said (EarlierLockInTheWay), with its path.
class SingleCopyLock
{
public:
    enum Outcome { Acquired, AlreadyRunning, FolderNotWritable, DatabaseReadOnly, EarlierLockInTheWay };
    explicit SingleCopyLock(const QString &databaseFile);
    ~SingleCopyLock();
    SingleCopyLock(const SingleCopyLock &) = delete;
    SingleCopyLock &operator=(const SingleCopyLock &) = delete;

    Outcome outcome() const { return m_outcome; }
    /// The folder that could not be written (FolderNotWritable).
    QString folder() const { return m_folder; }
    /// The database file.
    QString file() const { return m_file; }
    /// The message a refused start shows; empty when acquired.
    QString message() const;

private:
    friend bool moveSingleCopyLock(const QString &, const QString &);
    friend void settleSingleCopyLock(bool);
    int m_fd = -1;
    int m_next = -1; // the lock on a file about to replace the locked one
    std::unique_ptr<QLockFile> m_earlierLock;
    Outcome m_outcome = AlreadyRunning;
    QString m_folder;
    QString m_file;
    int m_error = 0; // why the folder took no lock file (FolderNotWritable), when known
    QString m_earlierLockName;
    int m_earlierLockState = 0;
};

/// Before `file` is renamed over `replaced`: when this process's lock lies on `replaced`, `file`
/// is locked too, so no second copy starts on it once it has the name. False when it cannot
/// be locked (another copy holds it: EAGAIN; or it does not open: out of descriptors, ...), with
/// errno saying why; the rename must not go ahead then.
bool moveSingleCopyLock(const QString &replaced, const QString &file);
/// After that rename (`renamed`) the lock on the old file goes; after a failed one the lock
/// taken on the new file goes.
void settleSingleCopyLock(bool renamed);

/// Whether a folder takes a new file (a file is created there and removed again).
bool folderIsWritable(const QString &folder);

} // namespace jxc
