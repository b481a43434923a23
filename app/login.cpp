#include "app/login.h"

#include "platform/ado.h"
#include "platform/datasource.h"
#include "platform/numbertext.h"
#include "platform/password.h"
#include "platform/settings.h"

#include <QFile>
#include <QFileInfo>

namespace jxc {

bool registerOnFirstRun(QString *error)
{
    const QString marker = programPath(QStringLiteral("sn.txt"));
    if (!QFileInfo::exists(marker))
        return true;
    if (!datasource::registerDataSource(QStringLiteral("shd"), programPath(QStringLiteral("shd.mdb")), error))
        return false;
    QFile::remove(marker);
    return true;
}

LoginResult checkLogin(Connection &db, const QString &typedName, const QString &typedPassword)
{
    LoginResult result;
    if (!hasUsers(db))
        return result;
    result.outcome = LoginResult::Failed;
    if (const auto row =
            firstMatchingUser(db, typedName, typedPassword, {kAdministratorPrefix, kOperatorPrefix})) {
        result.outcome = LoginResult::Succeeded;
        result.userName = Trim(typedName);
        result.userKey = grantMarker(row->name, row->mima);
    }
    return result;
}

QString managerGrant(Connection &db, const QString &userName)
{
    Recordset rs = db.Query(
        QStringLiteral("select name, mima, yuangong from yonghu where name = ? order by id"), {userName});
    QString grant;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (rs.IsNull(QStringLiteral("yuangong")))
            continue;
        const QString marker = Trim(rs.Text(QStringLiteral("yuangong")));
        if (marker == grantMarker(rs.Text(QStringLiteral("name")), rs.Text(QStringLiteral("mima"))))
            grant = marker;
    }
    return grant;
}

void addSuperAdministrator(Connection &db, const QString &name, const QString &password)
{
    const QString trimmedName = Trim(name);
    const QString mima = kAdministratorPrefix + hashPassword(Trim(password));
    db.Execute(QStringLiteral("insert into yonghu (name, mima, yuangong, beiyong) values (?, ?, ?, ?)"),
               {trimmedName, mima, grantMarker(trimmedName, mima), QStringLiteral("z")});
}

} // namespace jxc
