#include "app/startcheck.h"

#include "platform/datasource.h"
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

} // namespace jxc
