#include "maintenance/databaseclear.h"

#include "platform/ado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace jxc {

void clearDatabase(Connection &db)
{
    // The order of the deletes is the one the administrators know; the statements carry no input.
    static const char *const emptied[] = {"bianhao",       "chaxun",        "danwei",        "fahuoren",
                                          "gonghuodanwei", "guanjian",      "guanjian2",     "jinhuo",
                                          "kehu",          "pinming",       "qiankuan",      "shouhuoren",
                                          "songhuodan",    "songhuodantmp", "songhuodantmp1"};
    static const char *const emptiedLast[] = {"xianjin", "yuangong", "B", "C", "D", "E"};
    Transaction t(db);
    for (const char *table : emptied)
        db.Execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    db.Execute(QStringLiteral("delete from spfl where shouhao is null or shouhao <> '10'"));
    db.Execute(QStringLiteral("delete from spfl2 where yijihao is null or yijihao <> '10'"));
    for (const char *table : emptiedLast)
        db.Execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    t.commit();
}

QStringList deleteFilesIn(const QString &folder)
{
    QStringList kept;
    const QDir dir(folder);
    if (!dir.exists())
        return kept;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // A folder stays with all in it, and so does a link to one; a link to a file goes as a
        // link, never its target.
        if (entry.isDir())
            continue;
        if (!QFile::remove(entry.filePath()))
            kept << entry.fileName();
    }
    return kept;
}

PersonnelGate personnelGate(Connection &db, const QString &userName)
{
    Recordset rs =
        db.Query(QStringLiteral("select beiyong from yonghu where name = ? order by id limit 1"), {userName});
    if (rs.Eof())
        return PersonnelGate::NoUser;
    return rs.Text(QStringLiteral("beiyong")) == u"z" ? PersonnelGate::Open : PersonnelGate::Refused;
}

} // namespace jxc
