#include "maintenance/databaseclear.h"

#include "common/ledgertotals.h"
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
    // The ledger goes whole with its totals, the triggers that keep them set aside meanwhile: a
    // row's trigger would cost many times what deleting the row costs, only to empty the totals
    // row by row.
    QList<QPair<QString, QString>> ledgerTriggers;
    QStringList totals; // an earlier version's database has none until its upgrade
    {
        // The names dropped and emptied are the system's own, never the file's.
        Recordset rs =
            db.Query(QStringLiteral("select type, name, sql from sqlite_master where (type = "
                                    "'trigger' and tbl_name = 'xianjin') or type = 'table' order by name"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString name = rs.Text(QStringLiteral("name"));
            if (rs.Text(QStringLiteral("type")) == u"trigger") {
                if (ledgerTotalsTriggers().contains(name))
                    ledgerTriggers << qMakePair(name, rs.Text(QStringLiteral("sql")));
            } else if (ledgerTotalsTables().contains(name))
                totals << name;
        }
    }
    for (const auto &[name, sql] : std::as_const(ledgerTriggers))
        db.Execute(QStringLiteral("drop trigger ") + name);
    for (const QString &table : std::as_const(totals))
        db.Execute(QStringLiteral("delete from ") + table);
    for (const char *table : emptiedLast)
        db.Execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    for (const auto &[name, sql] : std::as_const(ledgerTriggers))
        db.Execute(sql);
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
