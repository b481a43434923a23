#pragma once

#include <QString>
#include <QStringList>

// The delivered schema (db/schema.sql) as statements, and the upgrade of a database file that an
// earlier version made to it.
namespace jxc {

/// The statements of an SQL script, split at semicolons outside quotes; comments dropped.
QStringList splitSqlScript(const QString &script);

/// The statements of the delivered schema, in its order (read once from the program's resource).
const QStringList &deliveredSchema();

/// What an upgrade did to a database file.
struct SchemaUpgrade
{
    QStringList indexesAdded;  // names of the indexes made
    bool countAdded = false;   // the count of used numbers (table, triggers) made or refilled
    bool totalsAdded = false;  // the ledger's totals (tables, triggers) made or refilled
    bool journalReset = false; // taken from write-ahead logging back to the rollback journal
    QString error;             // why it failed (nothing was changed then); empty on success

    bool ok() const { return error.isEmpty(); }
    bool changed() const { return !indexesAdded.isEmpty() || countAdded || totalsAdded || journalReset; }
};

/// Brings a database file that an earlier version made to the current schema: every index of
/// the delivered schema that it lacks, the count table bianhaoshu with its triggers, filled from
/// the numbers bianhao holds, and the ledger's totals (kehuheji, yuangongheji) with their
/// triggers, filled from xianjin (refilled whenever one of those triggers was missing). A file in
/// write-ahead-log mode goes back to the rollback journal. All in one transaction, so a kill
/// leaves the file as it was; a file that lacks nothing is only read (a few milliseconds). An
/// index whose table the file does not have is left out: that table's absence is the file
/// check's verdict, not the upgrade's. No other connection may have the file open.
SchemaUpgrade upgradeDatabaseFile(const QString &path);

} // namespace jxc
