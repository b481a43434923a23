#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Matching a typed name and password with the users of yonghu, as the login and the user
// windows do: one rule for all of them.
namespace jxc {

class Connection;

/// Role prefixes of yonghu.mima.
inline const QString kOperatorPrefix = QStringLiteral("80");
inline const QString kAdministratorPrefix = QStringLiteral("88");

/// A row of yonghu as matched. mima is never shown or logged.
struct UserRow
{
    qint64 id = 0;
    QString name;
    QString mima;
    QVariant beiyong; // "y", "z", other text, or invalid for Null
};

/// The grant marker of a yonghu row: its trimmed name followed by its trimmed mima.
QString grantMarker(const QString &name, const QString &mima);

/// Whether yonghu has any row at all.
bool hasUsers(Connection &db);

/// The rows, in table order, whose name equals the trimmed typed name and whose mima begins with
/// one of the prefixes and accepts the trimmed typed password (a hash form verified, any other
/// remainder compared as text). A row without name or mima never matches. Throws DataError.
QList<UserRow> matchingUsers(Connection &db, const QString &typedName, const QString &typedPassword,
                             const QStringList &prefixes);

/// The first of those rows, read in table order; the scan stops there.
std::optional<UserRow> firstMatchingUser(Connection &db, const QString &typedName,
                                         const QString &typedPassword, const QStringList &prefixes);

} // namespace jxc
