#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct sqlite3;

// The delivered schema (db/schema.sql) as statements, and the upgrade of a database file that an
// earlier version made to it.
namespace jxc {

class SqliteFile;

/// The statements of an SQL script, split at semicolons outside quotes; comments dropped.
QStringList splitSqlScript(const QString &script);

/// The statements of the delivered schema, in its order (read once from the program's resource).
const QStringList &deliveredSchema();

/// A statement without its comments, blanks and case, so that two spellings of one definition
/// compare equal. AUTOINCREMENT is left out: the first versions' staging table lacked it, and it
/// changes no column.
QString normalisedSql(QString sql);

/// Whether `sql` is the schema's trigger `schemaSql`, or a form an earlier version delivered it
/// in (one let a sum run past the largest number, an older one also read such an amount as
/// infinite); the upgrade makes that one again as the schema has it.
bool isSystemTriggerForm(const QString &sql, const QString &schemaSql);

/// Defines jxc_fsum(x) on a handle of SQLite's own: the accurate sum (Neumaier's compensated
/// sum, held at the largest number) that the ledger's totals are filled with. False when SQLite
/// refuses it.
bool defineCompensatedSum(sqlite3 *handle);

/// What an upgrade did to a database file.
struct SchemaUpgrade
{
    QStringList indexesAdded;  // names of the indexes made
    bool countAdded = false;   // the count of used numbers (table, triggers) made or refilled
    bool totalsAdded = false;  // the ledger's totals (tables, triggers) made or refilled
    bool journalReset = false; // left with the rollback journal where it had a write-ahead log
    QString error;             // why it failed (what it leaves: upgradeDatabaseFile); empty on success
    bool cancelled = false;    // it failed because keepGoing said stop

    bool ok() const { return error.isEmpty(); }
    bool changed() const { return !indexesAdded.isEmpty() || countAdded || totalsAdded || journalReset; }
};

struct UpgradeOptions
{
    /// The count and the ledger's totals are refilled from their own rows whatever they hold: a
    /// file from outside, whose derived rows nothing vouches for.
    bool rebuildDerived = false;
    /// Called once, when the file lacks something, before the upgrade writes (a notice for the
    /// seconds a long ledger's totals take).
    std::function<void()> beforeWriting;
    /// When set, asked with the words of each step of the writing ("正在升级数据文件：…") as it
    /// begins and then about every 100 ms while it runs; false stops the upgrade as a failure
    /// does (`cancelled` says so), all it wrote rolled back.
    std::function<bool(const QString &step)> keepGoing;
};

/// Brings a database file that an earlier version made to the current schema: every index of
/// the delivered schema that it lacks, the count table bianhaoshu with its triggers, filled from
/// the numbers bianhao holds, and the ledger's totals (kehuheji, yuangongheji) with their
/// triggers, filled from xianjin (refilled whenever one of those triggers was missing, or a kept
/// sum is no longer a finite number). It first reads what the file lacks, then brings it all in
/// one transaction; a file with the rollback journal that lacks nothing is only read (a few
/// milliseconds). A file in write-ahead-log mode goes back to the rollback journal before that
/// transaction: what its log holds is written into the file itself, and the log removed. A
/// failure, or a kill, rolls the transaction back, so the rows and the schema are as they were;
/// the change of journal stays. After a kill the file has the rollback journal. After a failure
/// it is set back to write-ahead logging, with its log's commits now in the file (its bytes
/// differ); should that fail too, it keeps the rollback journal and journalReset says so.
/// An index whose table the file does not have is left out: that table's absence is the file
/// check's verdict, not the upgrade's. No other connection may have the file open. A failure is
/// said in words (a full disk names its folder).
SchemaUpgrade upgradeDatabaseFile(const QString &path, const UpgradeOptions &options = {});
/// The same on a handle the caller opened for work (SqliteFile::openForWork) and goes on using.
SchemaUpgrade upgradeDatabase(const SqliteFile &h, const UpgradeOptions &options = {});

} // namespace jxc
