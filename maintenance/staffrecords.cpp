#include "maintenance/staffrecords.h"

#include "platform/numbertext.h"

namespace jxc {

void addStaffMember(Connection &db, const QString &name)
{
    db.Execute(QStringLiteral("insert into yuangong (yuangong1) values (?)"), {name});
}

int deleteStaffMembers(Connection &db, const QString &name)
{
    return db.Execute(QStringLiteral("delete from yuangong where yuangong1 = ?"), {name});
}

int deleteShippers(Connection &db, const QString &typed)
{
    return db.Execute(QStringLiteral("delete from fahuoren where fahuoren = ?"), {Trim(typed)});
}

RecordSource staffRecords()
{
    return {QStringLiteral("select id, yuangong1 from yuangong order by id"), {}};
}

RecordSource attributionLedger()
{
    // The id settles the order within a date, so that the grid's reads of further rows, which
    // run the statement again, never skip or repeat a row.
    return {QStringLiteral("select id, bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shijian, "
                           "shoukuanren, yuangong from xianjin order by shijian desc, id desc"),
            {}};
}

} // namespace jxc
