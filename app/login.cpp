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
    Recordset rs = db.Query(QStringLiteral("select name, mima from yonghu order by id"));
    LoginResult result;
    if (rs.Eof() && rs.Bof())
        return result;
    result.outcome = LoginResult::Failed;
    const QString name = Trim(typedName);
    const QString password = Trim(typedPassword);
    for (; !rs.Eof(); rs.MoveNext()) {
        if (rs.IsNull(QStringLiteral("name")) || rs.IsNull(QStringLiteral("mima")))
            continue;
        const QString rowName = rs.Text(QStringLiteral("name"));
        const QString mima = rs.Text(QStringLiteral("mima"));
        if (rowName != name)
            continue;
        if (mimaAccepts(mima, QStringLiteral("88"), password) ||
            mimaAccepts(mima, QStringLiteral("80"), password)) {
            result.outcome = LoginResult::Succeeded;
            result.userName = name;
            result.userKey = grantMarker(rowName, mima);
            return result;
        }
    }
    return result;
}

QString grantMarker(const QString &name, const QString &mima)
{
    return Trim(name) + Trim(mima);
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
    const QString mima = QStringLiteral("88") + hashPassword(Trim(password));
    db.Execute(QStringLiteral("insert into yonghu (name, mima, yuangong, beiyong) values (?, ?, ?, ?)"),
               {trimmedName, mima, grantMarker(trimmedName, mima), QStringLiteral("z")});
}

} // namespace jxc
