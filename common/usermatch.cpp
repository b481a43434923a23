#include "common/usermatch.h"

#include "platform/ado.h"
#include "platform/numbertext.h"
#include "platform/password.h"

namespace jxc {

namespace {

// A hash cannot be matched in SQL: the rows of the name are read and each mima is verified here.
QList<UserRow> scan(Connection &db, const QString &typedName, const QString &typedPassword,
                    const QStringList &prefixes, bool firstOnly)
{
    const QString name = Trim(typedName);
    const QString password = Trim(typedPassword);
    QList<UserRow> out;
    Recordset rs = db.Query(
        QStringLiteral(
            "select id, name, mima, beiyong from yonghu where name = ? and mima is not null order by id"),
        {name});
    bool hashed = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString mima = rs.Text(QStringLiteral("mima"));
        bool accepted = false;
        for (const QString &prefix : prefixes) {
            hashed = hashed || (mima.startsWith(prefix) && isPasswordHash(mima.mid(prefix.size())));
            if (mimaAccepts(mima, prefix, password)) {
                accepted = true;
                break;
            }
        }
        if (!accepted)
            continue;
        out << UserRow{rs.Fields(QStringLiteral("id")).toLongLong(), rs.Text(QStringLiteral("name")), mima,
                       rs.Fields(QStringLiteral("beiyong"))};
        if (firstOnly)
            break;
    }
    // A name without a hashed row answers after a hash's work too, so the time a failed login
    // takes does not tell which names exist.
    if (!hashed)
        verifyAgainstNoHash(password);
    return out;
}

} // namespace

QString grantMarker(const QString &name, const QString &mima)
{
    return Trim(name) + Trim(mima);
}

bool hasUsers(Connection &db)
{
    return !db.Query(QStringLiteral("select 1 from yonghu limit 1")).Eof();
}

QList<UserRow> matchingUsers(Connection &db, const QString &typedName, const QString &typedPassword,
                             const QStringList &prefixes)
{
    return scan(db, typedName, typedPassword, prefixes, false);
}

std::optional<UserRow> firstMatchingUser(Connection &db, const QString &typedName,
                                         const QString &typedPassword, const QStringList &prefixes)
{
    const QList<UserRow> rows = scan(db, typedName, typedPassword, prefixes, true);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

} // namespace jxc
