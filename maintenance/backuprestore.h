#pragma once

#include "platform/filecopy.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The database side of backup and restore: a consistent snapshot of the live file with its keyed
// record, the check of a file offered for a restore, and the replacement of the live file.
namespace jxc {

class SqliteFile;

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

/// The live file was written after the restore began: a sale booked meanwhile, by this program or
/// another, would be lost with it, so it stays.
struct LiveDatabaseChanged
{
};

/// Another program holds the live file (a read or a write it has not ended) for longer than the
/// restore waits for it: replacing the file under it would lose what it writes next, so it stays.
struct LiveDatabaseHeld
{
};

/// The restore's wait for another program to let the live file go was stopped by its 取消.
struct LiveDatabaseWaitCancelled
{
};

/// How long the restore waits for another program to let the live file go before it says so.
inline constexpr int HolderWaitMs = 3000;

/// What the words of the wait for another program say, while the dialog shows them.
QString waitingForTheHolderText();

/// The live file as the restore found it at 确定, watched until it is replaced: a connection of
/// its own stays open on it, and what SQLite tells that connection of every other connection's
/// commit (its data version, moved by a commit of any connection, this program's or another's, in
/// the rollback journal's mode and in the write-ahead log's, by a checkpoint and by a change of
/// the mode), the file's change counter and its mode as the header holds them are noted at the
/// start and compared at the replace. Holds no lock meanwhile (in the log's mode, the share of it
/// that every connection there holds).
class LiveFileWatch
{
public:
    LiveFileWatch();
    ~LiveFileWatch();
    LiveFileWatch(const LiveFileWatch &) = delete;
    LiveFileWatch &operator=(const LiveFileWatch &) = delete;

    /// Notes the state of `live` (no file there is noted as none: one made later counts as
    /// written). While another program holds the file so that it cannot be read (a commit under
    /// way), `keepWaiting` (when set) is asked between tries, about every 100 ms; false stops it
    /// (LiveDatabaseWaitCancelled), and after HolderWaitMs it throws LiveDatabaseHeld. Throws
    /// DataError when the file cannot be read.
    void begin(const QString &live, const std::function<bool()> &keepWaiting = {});
    const QString &file() const { return m_live; }
    /// Lets the file go: the connection closes.
    void end();

    struct State
    {
        qint64 dataVersion = 0;
        quint32 changeCounter = 0;
        quint16 modes = 0; // the header's bytes 18 and 19: 1 1 in the journal's mode, 2 2 in the log's
        bool operator==(const State &) const = default;
    };

private:
    friend int replaceDatabase(const QString &, LiveFileWatch &, const std::function<bool()> &);
    QString m_live;
    bool m_existed = false;
    State m_begun;
    std::unique_ptr<SqliteFile> m_file;
};

/// Puts the prepared file in place of the live database, but only while the live file is still
/// as `watch` found it when the restore began. Every connection of the program is closed first
/// (their statements end with them), so that only another program can hold the file. Then the
/// watch's connection takes the file for itself alone, which no other connection then reads or
/// writes: SQLite's exclusive lock of a transaction in the journal's mode, and in the log's mode
/// that lock in the exclusive locking mode (the log's transaction alone keeps out writers only);
/// while another program holds the file it tries again, asking `keepWaiting` between tries
/// (about every 100 ms; false: LiveDatabaseWaitCancelled), and after HolderWaitMs it throws
/// LiveDatabaseHeld. Under that lock the state is compared, what the log holds is put into the
/// file, the journal and the log beside it are removed (one that cannot be removed stops the
/// replace), the single-copy lock moves to the new file and the new file is renamed over the live
/// one in one step, then the folder flushed; the next Connection opens the new file. Throws
/// LiveDatabaseChanged when the live file was written meanwhile; DataError when it cannot be
/// read or locked, the new file cannot be locked, a file beside it cannot be removed or the
/// rename fails (the live file and the checked file stay as they were). The watch has ended
/// however it ends. Gives 0, or the errno of a flush of the folder that failed after the rename:
/// the new file is in place then, but a power cut may bring the old one back.
int replaceDatabase(const QString &checked, LiveFileWatch &watch,
                    const std::function<bool()> &keepWaiting = {});
/// Waits until every file replaceDatabase, removeDatabaseCopy or a copy put aside has been let
/// go (its blocks freed, waitForFilesFreedAside): the release goes on after the replacement or the
/// removal, and a measure of the backup or the restore counts it.
void waitForReleasedDatabases();

/// Removes a temporary copy of a database and the files SQLite keeps beside it, the copy's blocks
/// freed on a thread of their own (FreedAside).
void removeDatabaseCopy(const QString &copy);

} // namespace jxc
