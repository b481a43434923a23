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
    if (!found)
        return {};
    return found.named() + QStringLiteral("，程序将关闭。\n") +
           found.mend(QStringLiteral("启动"), QStringLiteral("，或者用备份恢复数据库"));
}

} // namespace jxc
