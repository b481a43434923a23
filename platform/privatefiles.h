#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files about the shop are their owner's alone from their first byte, and a file that replaces
// another reaches the disk before it does.
namespace jxc {

/// Owner-only rights of a file (0600) and of a folder (0700).
constexpr unsigned PrivateFileMode = 0600;
constexpr unsigned PrivateFolderMode = 0700;

/// Makes a folder and the missing folders above it, each one the program makes 0700 and flushed
/// into the folder above it; a folder that exists keeps its rights. False (errno set: EEXIST for
/// a file or a link of that name, which stays as it is) when it cannot be made, or when the flush
/// of the folder above fails (a file system that cannot flush a folder, EINVAL or ENOTSUP, is no
/// failure): the folder it made then goes again.
bool makePrivateFolder(const QString &folder);

/// Creates a new file (it must not exist) 0600 whatever the umask and opens it for writing (and
/// reading, when `readable`); -1 with errno set when it cannot.
int createPrivateFile(const QString &path, bool readable = false);

/// A new file that goes again unless it is kept: made as createPrivateFile makes it, and removed
/// on every way out that did not keep it (a failed write, a cancel, an exception): its name goes,
/// and then its descriptor, on a thread of its own (FreedAside). It removes only what it made:
/// when the name is taken already, nothing is made and nothing is removed (`created()` is false,
/// errno says why).
class RemovedUnlessKept
{
public:
    explicit RemovedUnlessKept(const QString &path, bool readable = false);
    ~RemovedUnlessKept();
    RemovedUnlessKept(const RemovedUnlessKept &) = delete;
    RemovedUnlessKept &operator=(const RemovedUnlessKept &) = delete;

    bool created() const { return m_created; }
    const QString &path() const { return m_path; }
    /// The open file; -1 once closed, or when it was not made.
    int fd() const { return m_fd; }
    /// Closes the file (it stays until the guard goes): 0, or the errno of a close that failed.
    int close();
    /// The files SQLite keeps beside a database (-journal, -wal, -shm) go with it too, those of
    /// them that are not there yet.
    void withSqliteFiles();
    void keep() { m_kept = true; }

private:
    QString m_path;
    int m_fd = -1;
    bool m_created = false;
    bool m_kept = false;
    QStringList m_besides;
};

/// A file's blocks are freed when its last name and its last descriptor are gone: seconds for a
/// large file on a disk that discards what it frees, and the thread that drops the last of them
/// waits that long (a rename over it, its removal, the close after one). A FreedAside holds the
/// file open while its name goes and, when it goes itself, lets the file go on a thread of its
/// own, so the thread that took the name (the window's) goes on at once; when the system has no
/// thread left to start, it lets it go where it is.
class FreedAside
{
public:
    /// Holds the regular file at `path`, when one is there (a link is not followed, and nothing
    /// but a regular file is opened); nothing otherwise.
    explicit FreedAside(const QString &path);
    /// Takes `fd`, an open descriptor of a file (-1 for none).
    explicit FreedAside(int fd) : m_fd(fd) {}
    ~FreedAside();
    FreedAside(const FreedAside &) = delete;
    FreedAside &operator=(const FreedAside &) = delete;

private:
    int m_fd = -1;
};

/// Removes a file (a link itself, not what it leads to), its blocks freed aside (FreedAside).
/// False (errno set) when it could not be removed; a file that is not there is no failure.
bool removeFreeingAside(const QString &path);

/// Waits until every file that a FreedAside let go on its own thread has been let go (its blocks
/// freed): a measure of what a replacement or a removal takes counts it.
void waitForFilesFreedAside();

/// Opens an existing file for reading only when it is a regular file, in one step with no window
/// between the look and the open: a pipe, a socket or a device is not waited on, and a link is
/// not followed unless `followLink`. -1 with errno set when it cannot: EINVAL for what is not a
/// regular file (EISDIR for a folder), ELOOP for a link not followed.
int openRegularFile(const QString &path, bool followLink = false);
/// Whether the name itself is a symbolic link (dangling or not).
bool isSymbolicLink(const QString &path);
/// What stands at a path that is there but is no regular file, in words: "一个命名管道",
/// "一个文件夹", "一个设备", "一个套接字", or "一个链接" for a link that is not followed. Empty for
/// a regular file, for nothing there (a link followed that leads nowhere) and for what cannot be
/// looked at. It looks without opening: a pipe is not waited on, a device not touched.
QString notARegularFile(const QString &path, bool followLink);

/// Flushes a file's data to the disk; false when the disk refused it.
bool syncFile(int fd);
/// Flushes a folder's entries (a rename, a new file) to the disk; false (errno set) when it fails.
bool syncFolder(const QString &folder);

/// Renames `from` over `to` in one step, then flushes the folder of `to`. False (errno set) when
/// the rename fails, when `to` is a symbolic link (ELOOP: a link is never renamed over), or when
/// the folder's flush fails after it (a file system that cannot flush a folder, EINVAL or
/// ENOTSUP, is no failure): *renamed (when given) says whether `to` now is the file, flushed or
/// not.
bool renameAndSync(const QString &from, const QString &to, bool *renamed = nullptr);

/// Writes a whole file under a temporary name beside it, 0600, flushed, then renamed over
/// `path`. False with *error said in words when it fails (nothing is left behind then).
bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error);

/// What a failed read or write of a file means, in words for the user: a full disk names the
/// folder that is full. `errnum` is the errno of the failure; a read that fails (`reading`)
/// names the file it could not read. Never the system's own English words.
QString fileErrorText(int errnum, const QString &path, bool reading = false);

/// CRC-32C (Castagnoli) of data, continued from `crc` (0 to start).
quint32 crc32c(quint32 crc, const char *data, qsizetype size);

} // namespace jxc
