/*
 * Adds, changes, deletes and lists the accounts in yonghu. The start of mima tells the two kinds
 * apart, kOperatorPrefix or kAdministratorPrefix, followed by the hash of the trimmed password.
 * Changes and deletions first find their rows by name and password through matchingUsers or
 * firstMatchingUser, then write by id. The change functions test the new credentials before that
 * search, so Empty takes precedence over NotFound.
 */
#include "maintenance/useraccounts.h"

#include "common/usermatch.h"
#include "platform/numbertext.h"
#include "platform/password.h"

namespace jxc {

namespace {

// Tests the trimmed text because that is what gets stored: a name or password of blanks alone
// counts as empty.
bool emptyCredentials(const QString &name, const QString &password)
{
    return Trim(name).isEmpty() || Trim(password).isEmpty();
}

// Deletes all rows in one transaction, so a DataError on a later row leaves before the commit. An
// empty list gives 0.
int deleteRows(Connection &db, const QList<UserRow> &rows)
{
    Transaction t(db);
    int deleted = 0;
    for (const UserRow &row : rows)
        deleted += db.Execute(QStringLiteral("delete from yonghu where id = ?"), {row.id});
    t.commit();
    return deleted;
}

} // namespace

bool addOperator(Connection &db, const QString &name, const QString &password)
{
    if (emptyCredentials(name, password))
        return false;
    db.Execute(QStringLiteral("insert into yonghu (name, mima) values (?, ?)"),
               {Trim(name), kOperatorPrefix + hashPassword(Trim(password))});
    return true;
}

int deleteOperators(Connection &db, const QString &name, const QString &password)
{
    return deleteRows(db, matchingUsers(db, name, password, {kOperatorPrefix}));
}

UserChange changeOperator(Connection &db, const QString &oldName, const QString &oldPassword,
                          const QString &newName, const QString &newPassword, bool promote)
{
    if (emptyCredentials(newName, newPassword))
        return UserChange::Empty;
    // Takes a single row, so if several accounts match the old credentials, only one is changed.
    const auto row = firstMatchingUser(db, oldName, oldPassword, {kOperatorPrefix});
    if (!row)
        return UserChange::NotFound;
    const QString name = Trim(newName);
    if (promote) {
        const QString mima = kAdministratorPrefix + hashPassword(Trim(newPassword));
        // The marker is computed from the very name and mima stored beside it, so a change to
        // either needs a new one. Setting beiyong to "y" is what brings the account into
        // administratorList.
        db.Execute(
            QStringLiteral("update yonghu set name = ?, mima = ?, yuangong = ?, beiyong = ? where id = ?"),
            {name, mima, grantMarker(name, mima), QStringLiteral("y"), row->id});
    } else {
        db.Execute(QStringLiteral("update yonghu set name = ?, mima = ?, yuangong = ? where id = ?"),
                   {name, kOperatorPrefix + hashPassword(Trim(newPassword)), QStringLiteral(""), row->id});
    }
    return UserChange::Changed;
}

int deleteAdministrators(Connection &db, const QString &name, const QString &password)
{
    QList<UserRow> rows = matchingUsers(db, name, password, {kAdministratorPrefix});
    // Rows whose beiyong is null or "z" are taken out of the list and so survive, even when name
    // and password match.
    rows.removeIf([](const UserRow &row) {
        return row.beiyong.isNull() || row.beiyong.toString() == QStringLiteral("z");
    });
    return deleteRows(db, rows);
}

UserChange changeAdministrator(Connection &db, const QString &oldName, const QString &oldPassword,
                               const QString &newName, const QString &newPassword)
{
    if (emptyCredentials(newName, newPassword))
        return UserChange::Empty;
    const auto row = firstMatchingUser(db, oldName, oldPassword, {kAdministratorPrefix});
    if (!row)
        return UserChange::NotFound;
    const QString name = Trim(newName);
    const QString mima = kAdministratorPrefix + hashPassword(Trim(newPassword));
    // beiyong is not written, so the account stays in administratorList or out of it as before.
    db.Execute(QStringLiteral("update yonghu set name = ?, mima = ?, yuangong = ? where id = ?"),
               {name, mima, grantMarker(name, mima), row->id});
    return UserChange::Changed;
}

// Searches operators only, so an administrator's credentials give NotFound. yuangong and beiyong
// stay as they are.
UserChange changeOwnPassword(Connection &db, const QString &oldName, const QString &oldPassword,
                             const QString &newName, const QString &newPassword)
{
    if (emptyCredentials(newName, newPassword))
        return UserChange::Empty;
    const auto row = firstMatchingUser(db, oldName, oldPassword, {kOperatorPrefix});
    if (!row)
        return UserChange::NotFound;
    db.Execute(QStringLiteral("update yonghu set name = ?, mima = ? where id = ?"),
               {Trim(newName), kOperatorPrefix + hashPassword(Trim(newPassword)), row->id});
    return UserChange::Changed;
}

// Has three answers: nullopt while there are no users, otherwise true or false. A caller must look
// at the value too, since testing the optional alone also passes for a rejected login.
std::optional<bool> administratorAccepted(Connection &db, const QString &name, const QString &password)
{
    if (!hasUsers(db))
        return std::nullopt;
    return firstMatchingUser(db, name, password, {kAdministratorPrefix}).has_value();
}

RecordSource operatorList()
{
    // SQL counts characters from 1, so this compares the first two of mima; kOperatorPrefix has to
    // be two characters long to match.
    return {QStringLiteral("select id, name from yonghu where substr(mima, 1, 2) = ? order by id"),
            {kOperatorPrefix}};
}

RecordSource administratorList()
{
    // Goes by beiyong and not by the prefix, so an administrator row without "y" is not listed.
    return {QStringLiteral("select id, name from yonghu where beiyong = ? order by id"),
            {QStringLiteral("y")}};
}

} // namespace jxc
