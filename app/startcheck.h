#pragma once

#include "common/databasefile.h"
#include "common/singlecopylock.h"

#include <QString>

// What the program checks before it shows its first window.
namespace jxc {

/// The database file this start works on: the one the data source "shd" names, or the program
/// folder's shd.mdb when nothing is registered or the first-run marker sn.txt is there (the
/// login's load registers it then).
QString startDatabaseFile();

/// What the start says when one of the files it reads is there but is no regular file, naming
/// it; empty when none is. A pipe there would hold the start for ever, before any window, and a
/// device would be read without end. They are the settings file, the data-source file, the
/// database (each of these may be a link to a regular file) and SQLite's journal and write-ahead
/// log beside the database (not even a link: SQLite does not follow one there). Each is looked
/// at without opening it, in the order the start reads them (fileInTheWay, the check that every
/// later read of them takes too).
QString startFileInTheWay();

} // namespace jxc
