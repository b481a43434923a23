#pragma once

#include "platform/ado.h"

#include <QString>

// What the user windows write into yonghu. Typed names and passwords are trimmed of blanks;
// every password is written as its role prefix and a fresh salted hash, never in clear.
// Each function throws DataError when the database fails; nothing of that call is kept then.
namespace jxc {

enum class UserChange {
    Empty,    // the new name or password is empty once trimmed: nothing written
    NotFound, // no row matches the old name and password under the role asked
    Changed,
};

/// Adds an operator ("80" + hash; no grant marker, no flag). Refuses (false, nothing written)
/// when the trimmed name or password is empty; a name that exists may be added again.
bool addOperator(Connection &db, const QString &name, const QString &password);

/// Deletes every operator row that matches the name and password; gives how many.
int deleteOperators(Connection &db, const QString &name, const QString &password);

/// Rewrites the first operator row that matches the old name and password: the new name and
/// "80" + hash with yuangong emptied; or, promoted, "88" + hash with its grant marker from the
/// new values and the flag "y".
UserChange changeOperator(Connection &db, const QString &oldName, const QString &oldPassword,
                          const QString &newName, const QString &newPassword, bool promote);

/// Deletes every administrator row that matches the name and password and carries a flag other
/// than "z" (the super administrator, and rows without a flag, stay); gives how many.
int deleteAdministrators(Connection &db, const QString &name, const QString &password);

/// Rewrites the first administrator row ("88", any flag) that matches the old name and password:
/// the new name, "88" + hash and the grant marker of these, in one statement; the flag stays.
UserChange changeAdministrator(Connection &db, const QString &oldName, const QString &oldPassword,
                               const QString &newName, const QString &newPassword);

/// Rewrites the first operator row that matches the old name and password with the new name and
/// "80" + hash; its grant marker and flag stay.
UserChange changeOwnPassword(Connection &db, const QString &oldName, const QString &oldPassword,
                             const QString &newName, const QString &newPassword);

/// Whether the name and password are those of an administrator ("88"; neither flag nor marker
/// tested). An empty user table gives std::nullopt: there is nobody to log in.
std::optional<bool> administratorAccepted(Connection &db, const QString &name, const QString &password);

/// The operator list: the names of the rows whose mima begins with "80", in table order.
RecordSource operatorList();
/// The administrator list: the names of the rows flagged "y", in table order.
RecordSource administratorList();

} // namespace jxc
