#pragma once

#include <QString>

#include <functional>
#include <optional>

// The database side of backup and restore: a consistent snapshot of the live file with its
// checksum, the check of a file offered for a restore, and the replacement of the live file.
namespace jxc {

/// A database file's checksum as a backup records it: CRC-32C of every byte, and the length.
struct FileChecksum
{
    quint32 crc = 0;
    qint64 size = 0;
    bool operator==(const FileChecksum &) const = default;
};

/// Writes a consistent snapshot of the database file `live` into the new file `target` (which
/// must not exist yet; it is made 0600): a plain copy of the file inside a read transaction of a
/// connection of its own, so a commit of another connection waits until it is done, and rows
/// are in it either whole or not at all. The copy is flushed to the disk. Gives the checksum of
/// the bytes it wrote. Throws DataError when it fails; a partly written target is removed then.
FileChecksum snapshotDatabase(const QString &live, const QString &target);

/// The file beside a backed-up database that records its checksum.
QString checksumFileOf(const QString &database);
/// Records the checksum beside a backed-up database (0600, flushed). Throws DataError.
void recordChecksum(const QString &database, const FileChecksum &sum);
/// The checksum recorded beside a database file, if there is a readable record.
std::optional<FileChecksum> recordedChecksum(const QString &database);

enum class OfferedDatabase { Restorable, Refused, Cancelled };

struct OfferedCheck
{
    OfferedDatabase verdict = OfferedDatabase::Refused;
    QString reason; // why it is refused, in words for the user; names what was found
};

/// Whether a file is this system's database, intact, and holds nothing of its own: an SQLite
/// header, the tables and columns of the delivered schema (an earlier version's file may lack
/// its indexes and the number count), no view, no trigger but the system's own, no other
/// table or index; then, unless `ownBackup` (its checksum matches the one a backup recorded),
/// SQLite's integrity_check. A file in write-ahead-log mode is taken back to the rollback
/// journal first (the file is written then: check a copy). The integrity check reads every row
/// and index entry, seconds for a large file: `keepGoing` is asked before it and then about
/// every 100 ms while it runs, and false stops it (Cancelled).
OfferedCheck checkOfferedDatabase(const QString &path, bool ownBackup,
                                  const std::function<bool()> &keepGoing);
bool isRestorableDatabase(const QString &path);

/// Brings a checked copy to the current schema (indexes, number count) and flushes it to the
/// disk, so that it can take the live file's place. Throws DataError.
void prepareRestoredDatabase(const QString &checked);

/// Puts the prepared file in place of the live database: every shared connection is closed, the
/// live file's journal goes with it, the single-copy lock moves to the new file, and the file is
/// renamed over the live one in one step, then the folder flushed; the next Connection opens the
/// new file. Throws DataError when the rename fails (the live file and the checked file stay as
/// they were).
void replaceDatabase(const QString &checked, const QString &live);

/// Removes a temporary copy of a database and the files SQLite keeps beside it.
void removeDatabaseCopy(const QString &copy);

} // namespace jxc
