#include "app/startcheck.h"

#include "platform/datasource.h"
#include "platform/privatefiles.h"
#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>

namespace jxc {

QString startDatabaseFile()
{
    // A first run registers the folder's own file at the login's load: the checks take that one.
    if (QFileInfo::exists(programPath(QStringLiteral("sn.txt"))))
        return programPath(QStringLiteral("shd.mdb"));
    const QString registered = datasource::databaseOf(QStringLiteral("shd"));
    return registered.isEmpty() ? programPath(QStringLiteral("shd.mdb")) : registered;
}

QString startFileInTheWay()
{
    const QString settingsFile = programPath(QStringLiteral("jxcdesk.ini"));
    if (const QString what = notARegularFile(settingsFile, true); !what.isEmpty())
        return QStringLiteral("设置文件“%1”是%2，不是普通的文件，jxcdesk 不能读取它，程序将关闭。\n"
                              "请删除或者移走它后再启动。")
            .arg(QDir::toNativeSeparators(settingsFile), what);
    // The data-source file is looked at before it is read for the database's name.
    const QString sources = datasource::odbcIniPath();
    if (const QString what = notARegularFile(sources, true); !what.isEmpty())
        return QStringLiteral(
                   "数据源文件“%1”是%2，不是普通的文件，jxcdesk 不能从中读取数据源“shd”，程序将关闭。\n"
                   "请删除或者移走它，再在程序文件夹里放一个空文件 sn.txt，下次启动时就会登记本文件夹的 "
                   "shd.mdb。")
            .arg(QDir::toNativeSeparators(sources), what);
    const QString database = startDatabaseFile();
    if (const QString what = notARegularFile(database, true); !what.isEmpty())
        return QStringLiteral("数据库“%1”是%2，不是普通的文件，jxcdesk 不能打开它，程序将关闭。\n"
                              "请检查数据源“shd”指向的文件，或者用备份恢复数据库。")
            .arg(QDir::toNativeSeparators(database), what);
    // SQLite keeps its journal beside the file a link leads to, and opens it without following a
    // link: one that is a link fails every commit, and a pipe holds the first read for ever.
    const QFileInfo info(database);
    const QString real = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    for (const char *suffix : {"-journal", "-wal"}) {
        const QString beside = real + QLatin1StringView(suffix);
        if (const QString what = notARegularFile(beside, false); !what.isEmpty())
            return QStringLiteral("数据库“%1”的日志文件“%2”是%3，不是普通的文件，jxcdesk 不能使用这个数据库，"
                                  "程序将关闭。\n请删除或者移走它后再启动。")
                .arg(QDir::toNativeSeparators(database), QDir::toNativeSeparators(beside), what);
    }
    return {};
}

} // namespace jxc
