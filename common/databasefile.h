#pragma once

#include <QString>

// Whether a file is this system's database, read without writing.
namespace jxc {

struct DatabaseCheck
{
    // Busy: another program holds the file to write it past the busy timeout; no verdict.
    enum State { Ok, Missing, Foreign, Damaged, Busy } state = Ok;
    QString message; // what the start says, for Foreign, Damaged and Busy
};

/// Checks, without writing, that the file is this system's database: an SQLite header whose page
/// count fits the file's length, and the tables of the sales counter. A few milliseconds, whatever
/// the file's size. A missing file is left to the login window, which says so.
DatabaseCheck checkDatabaseFile(const QString &path);

/// The message of a database file that SQLite reports damaged.
QString damagedDatabaseMessage(const QString &path);

} // namespace jxc
