#pragma once

#include <QString>

namespace jxc {

/// Lays out a program folder: img/, the settings file with its defaults, and a fresh
/// database shd.mdb with the first-run marker sn.txt beside it. Nothing that already
/// exists is touched. Returns false and fills *error when a step fails.
bool prepareProgramFolder(const QString &folder, QString *error = nullptr);

/// Makes a new database file from the delivered schema (tables, indexes, delivered rows) with
/// the super administrator of the settings.
/// The file is written under a temporary name and moved into place when complete.
bool createDatabase(const QString &path, QString *error = nullptr);

} // namespace jxc
