#include "app/login.h"

#include "platform/ado.h"
#include "platform/datasource.h"
#include "platform/numbertext.h"
#include "platform/password.h"
#include "platform/settings.h"

#include <QDir>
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

QString dataSourceNotice()
{
    const QString registered = datasource::databaseOf(QStringLiteral("shd"));
    const QString own = programPath(QStringLiteral("shd.mdb"));
    if (registered.isEmpty() || !QFileInfo::exists(own))
        return QString();
    const QFileInfo a(registered), b(own);
    const QString left = a.exists() ? a.canonicalFilePath() : a.absoluteFilePath();
    if (left == b.canonicalFilePath())
        return QString();
    return QStringLiteral("这次使用的数据库是：\n%1\n\n"
                          "数据源“shd”登记的是这个文件，不是本程序文件夹里的\n%2\n"
                          "所以登录时的用户姓名和密码是那个数据库里的，"
                          "本文件夹 jxcdesk.ini 里的管理员密码在这里不能用。\n\n"
                          "要改用本文件夹的数据库：在本文件夹里放一个空文件 sn.txt，"
                          "下次启动时就会登记本文件夹的 shd.mdb；或者把 %3 中 [shd] 的 Database 改为它。")
        .arg(QDir::toNativeSeparators(registered), QDir::toNativeSeparators(own),
             QDir::toNativeSeparators(datasource::odbcIniPath()));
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
