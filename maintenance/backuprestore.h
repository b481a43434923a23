#pragma once

#include <QString>

#include <functional>

// The database side of backup and restore: a consistent snapshot of the live file, the check of
// a file offered for a restore, and the replacement of the live file.
namespace jxc {

/// Writes a consistent snapshot of the database file `live` into the new file `target` (which
/// must not exist yet) through SQLite's backup API, from a read-only connection of its own: rows
/// another connection is writing are in it either whole or not at all. Throws DataError when it
/// fails; a partly written target is removed then.
void snapshotDatabase(const QString &live, const QString &target);

enum class OfferedDatabase { Restorable, Refused, Cancelled };

/// Whether a file is this system's database, intact: the start's check of the file (SQLite
/// header and the counter's tables), then SQLite's integrity_check. Opens it read-only. The
/// check reads every row and index entry, seconds for a large file: `keepGoing` is asked before
/// it and then about every 100 ms while it runs, and false stops it (Cancelled).
OfferedDatabase checkOfferedDatabase(const QString &path, const std::function<bool()> &keepGoing);
bool isRestorableDatabase(const QString &path);

/// Puts the checked file in place of the live database: every shared connection is closed, the
/// live file's journal goes with it, and the file is renamed over the live one in one step; the
/// next Connection opens the new file. Throws DataError when the rename fails (the live file and
/// the checked file stay as they were).
void replaceDatabase(const QString &checked, const QString &live);

} // namespace jxc
