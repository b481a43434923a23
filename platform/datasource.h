#pragma once

#include <QString>

// Data sources by name, in place of the original's ODBC registration: a section of the
// user's ODBC data-source file ($ODBCINI, else ~/.odbc.ini) names the database file.
namespace jxc::datasource {

/// The data-source file in use.
QString odbcIniPath();

/// Writes (or rewrites) the section [name] with Driver=SQLite3 and Database=databasePath,
/// keeping every other section of the file. The file is its owner's alone (0600) from its first
/// byte, and replaced in one step. Returns false when the file cannot be written.
bool registerDataSource(const QString &name, const QString &databasePath, QString *error = nullptr);

/// The database file of a registered data source, or an empty text when it is not registered.
QString databaseOf(const QString &name);

} // namespace jxc::datasource
