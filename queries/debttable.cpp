/*
 * Empties qiankuan and fills it again with one row of sums per customer, all in one transaction.
 * The sums come from the kept totals in kehuheji when ledgerTotalsKept reports them, and otherwise
 * from grouping the whole ledger xianjin. Both ways write the same four columns in the same
 * two-decimal form, so a change to one needs the same change in the other.
 */
#include "queries/debttable.h"

#include "common/ledgertotals.h"
#include "platform/ado.h"

namespace jxc {

void rebuildDebtTable(Connection &db)
{
    Transaction t(db);
    const bool kept = ledgerTotalsKept(db);
    db.Execute(QStringLiteral("delete from qiankuan"));
    if (kept) {
        const QString due = keptSum(QStringLiteral("yingshou"));
        const QString paid = keptSum(QStringLiteral("yishou"));
        // The two-argument arg() fills every %1 and %2 in one pass. The '%.2f' formats survive it,
        // because a percent sign followed by a point is no place marker.
        db.Execute(
            QStringLiteral("insert into qiankuan (\"客户\", \"应收款\", \"已收款\", \"欠款\") "
                           "select kehu, printf('%.2f', %1), printf('%.2f', %2), printf('%.2f', %1 - %2) "
                           "from kehuheji order by kehu")
                .arg(due, paid));
    } else {
        // Amounts are summed first and rounded once. Receivables of 100 and 50 with 30 received
        // give 150.00, 30.00 and 120.00.
        db.Execute(QStringLiteral("insert into qiankuan (\"客户\", \"应收款\", \"已收款\", \"欠款\") "
                                  "select kehu, printf('%.2f', sum(coalesce(cast(yingshou as real), 0))), "
                                  "printf('%.2f', sum(coalesce(cast(yishou as real), 0))), "
                                  "printf('%.2f', sum(coalesce(cast(yingshou as real), 0)) - "
                                  "sum(coalesce(cast(yishou as real), 0))) "
                                  // The covering index of (kehu, yingshou, yishou) holds every column read,
                                  // in group order: no sort and no visit of the ledger's rows.
                                  "from xianjin group by kehu order by kehu"));
    }
    t.commit();
}

} // namespace jxc
