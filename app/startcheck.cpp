#include "app/startcheck.h"

#include "platform/datasource.h"
#include "platform/filesintheway.h"
#include "platform/settings.h"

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
    const FileInTheWay found = fileInTheWay(startDatabaseFile);
    QString mend;
    switch (found.kind) {
    case FileInTheWay::None:
        return {};
    case FileInTheWay::Settings:
    case FileInTheWay::Beside:
        mend = QStringLiteral("请删除或者移走它后再启动。");
        break;
    case FileInTheWay::DataSource:
        mend = QStringLiteral(
            "请删除或者移走它，再在程序文件夹里放一个空文件 sn.txt，下次启动时就会登记本文件夹的 "
            "shd.mdb。");
        break;
    case FileInTheWay::Database:
        mend = QStringLiteral("请检查数据源“shd”指向的文件，或者用备份恢复数据库。");
        break;
    }
    return found.named() + QStringLiteral("，程序将关闭。\n") + mend;
}

} // namespace jxc
