/*
 * Looks at the paths of the settings file, the data-source file and the database for something
 * that is no regular file, and words the message about it. Each check returns a FileInTheWay that
 * tests false when nothing was found, and fileInTheWay runs them in order and stops at the first
 * hit. named() and mend() give the beginning and end of the message; the caller puts its own words
 * between.
 */
#include "platform/filesintheway.h"

#include "platform/datasource.h"
#include "platform/privatefiles.h"
#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>

namespace jxc {

QString FileInTheWay::named() const
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (kind) {
    case None:
        break;
    case Settings:
        // One arg call with all the values fills the places in a single pass, so a path that
        // itself contains "%2" is shown unchanged.
        return QStringLiteral("设置文件“%1”是%2，不是普通的文件，jxcdesk 不能读取它").arg(shown, what);
    case DataSource:
        return QStringLiteral("数据源文件“%1”是%2，不是普通的文件，jxcdesk 不能从中读取数据源“shd”")
            .arg(shown, what);
    case Database:
        return QStringLiteral("数据库“%1”是%2，不是普通的文件，jxcdesk 不能打开它").arg(shown, what);
    case Beside:
        return QStringLiteral("数据库“%1”的日志文件“%2”是%3，不是普通的文件，jxcdesk 不能使用这个数据库")
            .arg(QDir::toNativeSeparators(database), shown, what);
    }
    return {};
}

QString FileInTheWay::mend(const QString &again, const QString &databaseToo) const
{
    // Only Settings and Beside use `again`: with 启动 they give "请删除或者移走它后再启动。".
    switch (kind) {
    case None:
        break;
    case Settings:
    case Beside:
        return QStringLiteral("请删除或者移走它后再%1。").arg(again);
    case DataSource:
        return QStringLiteral(
            "请删除或者移走它，再在程序文件夹里放一个空文件 sn.txt，下次启动时就会登记本文件夹的 "
            "shd.mdb。");
    case Database:
        return QStringLiteral("请检查数据源“shd”指向的文件%1。").arg(databaseToo);
    }
    return {};
}

FileInTheWay settingsFileInTheWay()
{
    const QString file = programPath(QStringLiteral("jxcdesk.ini"));
    if (const QString what = notARegularFile(file, true); !what.isEmpty())
        return {FileInTheWay::Settings, file, what, {}};
    return {};
}

FileInTheWay dataSourceFileInTheWay()
{
    const QString file = datasource::odbcIniPath();
    if (const QString what = notARegularFile(file, true); !what.isEmpty())
        return {FileInTheWay::DataSource, file, what, {}};
    return {};
}

FileInTheWay databaseFileInTheWay(const QString &database)
{
    // With an empty name the suffixes alone would be looked up as files in the working directory.
    if (database.isEmpty())
        return {};
    if (const QString what = notARegularFile(database, true); !what.isEmpty())
        return {FileInTheWay::Database, database, what, database};
    // SQLite keeps its journal beside the file a link leads to, and opens it without following a
    // link: one that is a link fails every commit, and a pipe holds the first read for ever.
    const QFileInfo info(database);
    // canonicalFilePath() is empty for a file that does not exist, hence the absolute path then. A
    // link /a/x.mdb to /b/y.mdb gives /b/y.mdb-journal and /b/y.mdb-wal.
    const QString real = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    for (const char *suffix : {"-journal", "-wal"}) {
        const QString beside = real + QLatin1StringView(suffix);
        if (const QString what = notARegularFile(beside, false); !what.isEmpty())
            return {FileInTheWay::Beside, beside, what, database};
    }
    return {};
}

FileInTheWay fileInTheWay(const std::function<QString()> &database)
{
    if (FileInTheWay found = settingsFileInTheWay())
        return found;
    // The data-source file is looked at before it is read for the database's name.
    if (FileInTheWay found = dataSourceFileInTheWay())
        return found;
    return databaseFileInTheWay(database());
}

} // namespace jxc
