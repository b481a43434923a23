/*
 * Ties the program folder to the data source "shd" and decides who may log in to the database it
 * names. The registration and its notices compare the registered path with the folder's own
 * shd.mdb. The login half works on the rows of yonghu: a grant marker built from a row's name and
 * mima is written with a new super administrator, handed out by a successful login, and compared
 * again when a manager's grant is looked up.
 */
#include "app/login.h"

#include "platform/ado.h"
#include "platform/datasource.h"
#include "platform/filecopy.h"
#include "platform/numbertext.h"
#include "platform/password.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace jxc {

namespace {

QString replacedRegistrationNotice(const QString &before, const QString &now)
{
    const QFileInfo old(before);
    // The marker's way back registers a folder's shd.mdb, so it leads back only to a file of
    // that name.
    const QString markerWay =
        old.fileName() == u"shd.mdb"
            ? QStringLiteral("在那个数据库所在的文件夹 %1 里放一个空文件 sn.txt，再从那里启动 jxcdesk，"
                             "就会重新登记它；或者")
                  .arg(QDir::toNativeSeparators(old.absolutePath()))
            : QString();
    // All four values go into one arg call, which fills the places in a single pass, so a percent
    // sign inside a path is not taken for a place marker.
    return QStringLiteral("本次启动把数据源“shd”登记为本程序文件夹的数据库：\n%1\n\n"
                          "“shd”原来登记的是另一个数据库：\n%2\n\n"
                          "从现在起，jxcdesk 从各个程序文件夹启动时用的都是本文件夹的这个数据库，"
                          "登录时的用户姓名和密码也是这个数据库里的，原来那个数据库的用户在这里不能登录。\n\n"
                          "要改回原来的数据库：%3把 %4 中 [shd] 的 Database 改回它。")
        .arg(QDir::toNativeSeparators(now), QDir::toNativeSeparators(before), markerWay,
             QDir::toNativeSeparators(datasource::odbcIniPath()));
}

} // namespace

bool registerOnFirstRun(QString *error, QString *notice)
{
    const QString marker = programPath(QStringLiteral("sn.txt"));
    if (!QFileInfo::exists(marker))
        return true;
    const QString own = programPath(QStringLiteral("shd.mdb"));
    // Must be read before registerDataSource, which replaces the entry.
    const QString before = datasource::databaseOf(QStringLiteral("shd"));
    // Every folder's start opens what "shd" names: another folder's shop moves to this file.
    const bool replacesAnother = !before.isEmpty() && QFileInfo::exists(before) && !samePath(before, own);
    if (!datasource::registerDataSource(QStringLiteral("shd"), own, error))
        return false;
    QFile::remove(marker);
    if (notice)
        *notice = replacesAnother ? replacedRegistrationNotice(before, own) : QString();
    return true;
}

QString dataSourceNotice()
{
    const QString registered = datasource::databaseOf(QStringLiteral("shd"));
    const QString own = programPath(QStringLiteral("shd.mdb"));
    if (registered.isEmpty() || !QFileInfo::exists(own))
        return QString();
    const QFileInfo a(registered), b(own);
    // canonicalFilePath is empty for a file that does not exist, so a missing database is compared
    // by its absolute path. Otherwise links are resolved, and two routes to one file count as the
    // same.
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
    // Leaves the outcome at its default, NoUsers, so an empty user table can be told from a wrong
    // password.
    if (!hasUsers(db))
        return result;
    result.outcome = LoginResult::Failed;
    if (const auto row =
            firstMatchingUser(db, typedName, typedPassword, {kAdministratorPrefix, kOperatorPrefix})) {
        result.outcome = LoginResult::Succeeded;
        result.userName = Trim(typedName);
        // The key is built from the stored row, while userName above comes from what was typed.
        result.userKey = grantMarker(row->name, row->mima);
    }
    return result;
}

QString managerGrant(Connection &db, const QString &userName)
{
    Recordset rs = db.Query(
        QStringLiteral("select name, mima, yuangong from yonghu where name = ? order by id"), {userName});
    QString grant;
    // Runs through to the last row instead of stopping at a match, so with several fitting rows
    // the highest id decides.
    for (; !rs.Eof(); rs.MoveNext()) {
        if (rs.IsNull(QStringLiteral("yuangong")))
            continue;
        const QString marker = Trim(rs.Text(QStringLiteral("yuangong")));
        // The marker has to fit the row's present name and mima: if either changes without
        // yuangong being rewritten, the row no longer grants anything.
        if (marker == grantMarker(rs.Text(QStringLiteral("name")), rs.Text(QStringLiteral("mima"))))
            grant = marker;
    }
    return grant;
}

void addSuperAdministrator(Connection &db, const QString &name, const QString &password)
{
    const QString trimmedName = Trim(name);
    // The marker below is computed from this same mima and the trimmed name, exactly as stored;
    // managerGrant recomputes it from those columns.
    const QString mima = kAdministratorPrefix + hashPassword(Trim(password));
    db.Execute(QStringLiteral("insert into yonghu (name, mima, yuangong, beiyong) values (?, ?, ?, ?)"),
               {trimmedName, mima, grantMarker(trimmedName, mima), QStringLiteral("z")});
}

} // namespace jxc
