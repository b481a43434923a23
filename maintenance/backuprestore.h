#pragma once

#include "platform/filecopy.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The database side of backup and restore: a consistent snapshot of the live file with its keyed
// record, the check of a file offered for a restore, and the replacement of the live file.
namespace jxc {

/// What a backup records beside a database file of its bytes, as a copy read them back: their
/// length and their HMAC-SHA-256 keyed with this installation's secret (empty without one).
struct BackupRecord
{
    qint64 size = 0;
    QByteArray mac = {};
    bool operator==(const BackupRecord &) const = default;
};

/// A snapshot stopped by its dialogs.
struct SnapshotCancelled
{
};

/// Writes a consistent snapshot of the database file `live` into the new file `target` (which
/// must not exist yet; it is made 0600): a plain copy of the file inside a read transaction of a
/// connection of its own, so a commit of another connection waits until it is done, and rows
/// are in it either whole or not at all. The copy is flushed to the disk (beside this thread, as
/// the copy goes, where the dialogs ask while they wait). Gives the sums of the
/// bytes it wrote (the secret that keys them is made when the settings hold none yet): read back
/// from the target as it is written where the copy goes from the descriptor SQLite holds on the
/// file, and from the finished target in write-ahead-log mode; where SQLite holds the file
/// otherwise (another VFS, a descriptor no longer on the file of that name), summed from the bytes
/// as read from the live file before they are written. Throws DataError when it fails; what it
/// wrote is removed then, and a file that stood at `target` is left as it was. Its `dialogs` (where
/// set) hear the bytes done of all as the copy goes, and the copy waits beside `waiting` as a copy
/// of files does; false stops it: it throws SnapshotCancelled, and what it wrote is removed.
BackupRecord snapshotDatabase(const QString &live, const QString &target, const CopyDialogs &dialogs = {});

/// What asks for the live database, for the words of its refusal.
enum class FileAction { Backup, Restore };

/// The database file the program works on: the one the data source "shd" names, which every
/// connection opens (not necessarily the program folder's); where that name is a link, the file it
/// leads to. Throws DataError when it names none, and when a file that finding or using it reads
/// is there but is no regular file (fileInTheWay: the settings file, the data-source file, the
/// database, its journal or log): the text names that file as the start does, says that the
/// `action` did not go ahead and how to mend it, and nothing of them was opened.
QString liveDatabaseFile(FileAction action);

/// The file beside a backed-up database that holds its record (named "<database>.crc32c", as
/// the first records were).
QString recordFileOf(const QString &database);
/// Records beside a backed-up database (0600, flushed) its length and the HMAC-SHA-256 of its
/// every byte keyed with this installation's secret, so that no one without the secret can
/// write a record that a restore takes, for these bytes or any others. Without a hash (no secret
/// to key it with) no record is written, and any old one goes: a restore then checks the file
/// whole. With `waiting` the record is written beside this thread (runBeside), which asks it
/// about every 100 ms meanwhile; it is written whatever it answers. Throws DataError.
void writeBackupRecord(const QString &database, const BackupRecord &record,
                       const std::function<bool()> &waiting = {});
/// What the restore's copy of an offered file reads back for isOwnBackup: the HMAC keyed with
/// this installation's secret (nothing when it has none).
WrittenSums ownBackupSums();
/// Whether the record beside a database file is one this installation keyed for exactly these
/// bytes (`sum`, read back from the copy of it): the file is, byte for byte, a backup it made.
/// A record of another installation, of an earlier version (a keyed CRC), or of none, is not;
/// nor is one that is not a regular file (a link, a pipe), which is never read.
bool isOwnBackup(const QString &database, const BackupRecord &sum);
/// The same for the restore's copy `copy` of `database`, its sums as the copy read them back
/// (ownBackupSums).
bool isOwnBackup(const QString &database, const QString &copy, const WrittenSums &sums);

/// Why a backup into `folder` must not go ahead, in words that name what is in the way; empty
/// when it may. Its "shd.mdb" must not be, nor lead to, the live file `live` or the file the data
/// source "shd" names (a backup put there would take the place of what the program opens), and
/// its "img1" must not be a link (the backup deletes the old pictures there and writes the new).
QString backupTargetRefusal(const QString &folder, const QString &live);

enum class OfferedDatabase { Restorable, Refused, Cancelled };

struct OfferedCheck
{
    OfferedDatabase verdict = OfferedDatabase::Refused;
    QString reason; // why it is refused, in words for the user; names what was found
};

/// What the check of an offered file sets on its handle before its check of the whole file: the
/// file read through a mapping (a page read without copying it into the cache), and what the
/// mapping does not take goes into a cache of 64 MB.
inline constexpr const char *CheckPragmas = "pragma mmap_size = 2147418112; pragma cache_size = -65536";

/// Whether a file is this system's database, intact, and holds nothing of its own: an SQLite
/// header, the tables and columns of the delivered schema (an earlier version's file may lack
/// its indexes and the number count), no view, no trigger but the system's own, no other
/// table or index, and an index of one of the system's names only on its own table and columns;
/// then, unless `ownBackup` (its keyed record matches), the check of the whole file, all that
/// SQLite's integrity_check finds (checkWholeFile, with the schema's index terms). A file in
/// write-ahead-log mode, or with its log beside it, is taken back to the rollback journal first
/// with what its log holds (the file is written then: check a copy). Every message names
/// `chosen`, the file the user chose. The whole file's check reads every row and index entry,
/// seconds for a large file: `keepGoing` is asked before it and then about every 100 ms while it
/// runs, and false stops it (Cancelled).
OfferedCheck checkOfferedDatabase(const QString &path, const QString &chosen, bool ownBackup,
                                  const std::function<bool()> &keepGoing);

/// The key terms of each index of the delivered schema, by its lowered name, as the schema
/// writes them: what the check of a whole file takes an index on an expression to hold.
const QHash<QString, QStringList> &schemaIndexTerms();

/// The write-ahead log beside a database file, when there is one that holds anything: rows that
/// are not yet in the file itself.
QString writeAheadLogBeside(const QString &database);

/// Brings a checked copy to the current schema (indexes, number count, the ledger's totals),
/// empties its staging tables (lines staged when the backup was made belong to no window now)
/// and flushes it to the disk, so that it can take the live file's place. Unless the copy is this
/// installation's own backup, the count and the totals are rebuilt from their rows: nothing
/// vouches for what another file holds in them. `keepGoing`, when set, is asked as the upgrade
/// asks it (the words of its step); false when it said stop, the copy as it was. Throws
/// DataError; the live file is untouched either way.
bool prepareRestoredDatabase(const QString &checked, bool ownBackup,
                             const std::function<bool(const QString &step)> &keepGoing = {});

/// What the commits of every connection have made of a database file so far: SQLite's file
/// change counter, which each commit moves in the rollback journal the program keeps (read under
/// SQLite's shared lock, so a commit under way is seen whole or not at all). No value when there
/// is no file there. Throws DataError when the file cannot be read.
std::optional<quint32> databaseChangeCount(const QString &database);

/// The live file was written after the restore began: a sale booked meanwhile, by this program or
/// another, would be lost with it, so it stays.
struct LiveDatabaseChanged
{
};

/// Puts the prepared file in place of the live database, but only while the live file is still
/// the file it was when the restore began (`asBegun`, from databaseChangeCount): under SQLite's
/// exclusive lock on it, which no connection's commit passes, its count is compared and the new
/// file renamed over it. Every shared connection is closed, the live file's journal goes with it,
/// the single-copy lock moves to the new file, and the file is renamed over the live one in one
/// step, then the folder flushed; the next Connection opens the new file. Throws
/// LiveDatabaseChanged when the live file was written meanwhile, or another connection writes it
/// still past the busy timeout; DataError when it cannot be locked, the new file cannot be locked
/// or the rename fails (the live file and the checked file stay as they were either way). Gives
/// 0, or the errno of a flush of the folder that failed after the rename: the new file is in place
/// then, but a power cut may bring the old one back.
int replaceDatabase(const QString &checked, const QString &live, std::optional<quint32> asBegun);
/// Waits until every file replaceDatabase, removeDatabaseCopy or a copy put aside has been let
/// go (its blocks freed, waitForFilesFreedAside): the release goes on after the replacement or the
/// removal, and a measure of the backup or the restore counts it.
void waitForReleasedDatabases();

/// Removes a temporary copy of a database and the files SQLite keeps beside it, the copy's blocks
/// freed on a thread of their own (FreedAside).
void removeDatabaseCopy(const QString &copy);

} // namespace jxc
