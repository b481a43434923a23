#pragma once

#include <QByteArray>
#include <QString>

// Files about the shop are their owner's alone from their first byte, and a file that replaces
// another reaches the disk before it does.
namespace jxc {

/// Owner-only rights of a file (0600) and of a folder (0700).
constexpr unsigned PrivateFileMode = 0600;
constexpr unsigned PrivateFolderMode = 0700;

/// Makes a folder and the missing folders above it, each one the program makes 0700 and flushed
/// into the folder above it; a folder that exists keeps its rights. False when it cannot be made.
bool makePrivateFolder(const QString &folder);

/// Creates a new file (it must not exist) 0600 whatever the umask and opens it for writing (and
/// reading, when `readable`); -1 with errno set when it cannot.
int createPrivateFile(const QString &path, bool readable = false);

/// Opens an existing file for reading only when it is a regular file, in one step with no window
/// between the look and the open: a pipe, a socket or a device is not waited on, and a link is
/// not followed unless `followLink`. -1 with errno set when it cannot: EINVAL for what is not a
/// regular file (EISDIR for a folder), ELOOP for a link not followed.
int openRegularFile(const QString &path, bool followLink = false);
/// Whether the name itself is a symbolic link (dangling or not).
bool isSymbolicLink(const QString &path);

/// Flushes a file's data to the disk; false when the disk refused it.
bool syncFile(int fd);
/// Flushes a folder's entries (a rename, a new file) to the disk.
bool syncFolder(const QString &folder);

/// Renames `from` over `to` in one step, then flushes the folder of `to`. False (errno set) when
/// the rename fails, and (ELOOP) when `to` is a symbolic link: a link is never renamed over.
bool renameAndSync(const QString &from, const QString &to);

/// Writes a whole file under a temporary name beside it, 0600, flushed, then renamed over
/// `path`. False with *error said in words when it fails (nothing is left behind then).
bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error);

/// What a failed read or write of a file means, in words for the user: a full disk names the
/// folder that is full. `errnum` is the errno of the failure.
QString fileErrorText(int errnum, const QString &path);

/// CRC-32C (Castagnoli) of data, continued from `crc` (0 to start).
quint32 crc32c(quint32 crc, const char *data, qsizetype size);

} // namespace jxc
