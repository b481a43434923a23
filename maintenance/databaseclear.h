#pragma once

#include <QString>
#include <QStringList>

// The administrator's clear of the business data for a new year, and the gate of the personnel
// window.
namespace jxc {

class Connection;

/// Empties every table of the business, all or nothing: documents, ledger, stock and products,
/// customers, suppliers, units, shippers, staff, keywords, the debt summary and the staging
/// tables; the categories other than "10" and those under them. What stays: the users, the print
/// settings, the notice lines, the phone book, category "10" with its second level, and the row
/// that counts the used numbers (its triggers bring it to 0). Throws DataError (and changes
/// nothing) when a statement fails.
void clearDatabase(Connection &db);

/// Deletes every file directly in the folder (a link to a file as a link, never what it points
/// at); folders inside it, and links to folders, stay. A missing or empty folder is nothing to do. Gives the
/// names of the files that could not be deleted.
QStringList deleteFilesIn(const QString &folder);

/// Whether the personnel window opens for a user: by the administrator flag of the first
/// yonghu row of that name (in table order): "z" opens it, another value is refused, no row
/// does nothing. Throws DataError when the users cannot be read.
enum class PersonnelGate { Open, Refused, NoUser };
PersonnelGate personnelGate(Connection &db, const QString &userName);

} // namespace jxc
