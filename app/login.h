#pragma once

#include "common/usermatch.h"

#include <QString>

namespace jxc {

class Connection;

/// The first-run registration: when the marker sn.txt is in the program folder, the data
/// source "shd" is registered for the folder's shd.mdb and the marker is deleted. The marker
/// stays when the registration fails, so the next start tries again. When the registration
/// replaces one of another existing database file, *notice (when given) says so: which file
/// "shd" named, which it names now, that the logins are now that file's, and the way back; else
/// it is emptied.
bool registerOnFirstRun(QString *error = nullptr, QString *notice = nullptr);

/// What the start says when the data source "shd" names a database other than the program
/// folder's shd.mdb while the folder has one of its own: which file is used and why, that the
/// logins are that file's, and how to use the folder's own (an empty sn.txt, or the data-source
/// file). "" when "shd" names the folder's file, names none, or the folder has none.
QString dataSourceNotice();

struct LoginResult
{
    enum Outcome { NoUsers, Failed, Succeeded } outcome = NoUsers;
    QString userName; // CurrentUserName: the trimmed typed name
    QString userKey;  // CurrentUserKey: the matched row's trimmed name and trimmed mima joined
};

/// Compares the typed name and password (each trimmed of blanks) with the rows of yonghu in
/// table order; the first row whose name equals the name and whose mima accepts the
/// password under "88" or "80" decides.
LoginResult checkLogin(Connection &db, const QString &typedName, const QString &typedPassword);

/// The ManagerGrant of a user: the trimmed yuangong of the last row of that name whose
/// yuangong equals its own grant marker; "" when no row fits.
QString managerGrant(Connection &db, const QString &userName);

/// Adds the super administrator row ('z', "88" + hashed password, with its grant marker).
void addSuperAdministrator(Connection &db, const QString &name, const QString &password);

} // namespace jxc
