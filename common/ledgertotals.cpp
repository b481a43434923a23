/*
 * Names the tables and triggers behind the ledger's running totals, checks that a database has
 * them, and builds the SQL that reads a sum.
 */
#include "common/ledgertotals.h"

#include "platform/ado.h"

namespace jxc {

const QStringList &ledgerTotalsTables()
{
    static const QStringList tables{QStringLiteral("kehuheji"), QStringLiteral("yuangongheji")};
    return tables;
}

const QStringList &ledgerTotalsTriggers()
{
    static const QStringList triggers{
        QStringLiteral("xianjin_totals_insert"), QStringLiteral("xianjin_totals_delete"),
        QStringLiteral("xianjin_debt_update"), QStringLiteral("xianjin_profit_update")};
    return triggers;
}

bool ledgerTotalsKept(Connection &db)
{
    QVariantList names;
    // The order must match the placeholders below: two tables, then four triggers. A name added to
    // either list needs another "?" there.
    for (const QString &name : ledgerTotalsTables() + ledgerTotalsTriggers())
        names << name;
    return db.Query(QStringLiteral(
                        "select count(*) as n from sqlite_master where (type = 'table' and name in "
                        "(?, ?)) or (type = 'trigger' and tbl_name = 'xianjin' and name in (?, ?, ?, ?))"),
                    names)
               .Text(QStringLiteral("n")) == QString::number(names.size());
}

// Both markers take the column, so "total" gives "(total + coalesce(totalbu, 0.0))". The name
// enters the SQL unquoted and must be a plain column name.
QString keptSum(const QString &column)
{
    // A sum that went infinite leaves no compensation (its NaN is stored as Null).
    return QStringLiteral("(%1 + coalesce(%1bu, 0.0))").arg(column);
}

} // namespace jxc
