/*
 * Carries the letterhead between the settings and songhuodantmp, where kehu, dingdan, pinming and
 * bianhao hold it; writer and reader must keep to the same column for each field.
 */
#include "seeder/headerseeder.h"

#include "platform/ado.h"
#include "platform/settings.h"

namespace jxc {

HeaderRow configuredHeaderRow()
{
    return {settings::seederLine1(), settings::seederLine2(), settings::seederLine3(),
            settings::seederPrefix()};
}

void writeHeaderRow(Connection &db, const HeaderRow &row)
{
    Transaction t(db);
    db.Execute(QStringLiteral("delete from songhuodantmp"));
    // bianma, shuliang and jine are left out of the insert on purpose: readHeaderRow takes a row
    // with a value in one of them for a sale line.
    db.Execute(
        QStringLiteral("insert into songhuodantmp (kehu, dingdan, pinming, bianhao) values (?, ?, ?, ?)"),
        {row.line1, row.line2, row.line3, row.prefix});
    t.commit();
}

std::optional<HeaderRow> readHeaderRow(Connection &db)
{
    Recordset rs = db.Query(QStringLiteral("select * from songhuodantmp order by id limit 1"));
    if (rs.Eof())
        return std::nullopt;
    if (!rs.IsNull(QStringLiteral("bianma")) || !rs.IsNull(QStringLiteral("shuliang")) ||
        !rs.IsNull(QStringLiteral("jine")))
        return std::nullopt;
    return HeaderRow{rs.Text(QStringLiteral("kehu")), rs.Text(QStringLiteral("dingdan")),
                     rs.Text(QStringLiteral("pinming")), rs.Text(QStringLiteral("bianhao"))};
}

} // namespace jxc
