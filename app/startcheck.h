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

} // namespace jxc
