#include "queries/debttable.h"

#include "platform/ado.h"

namespace jxc {

void rebuildDebtTable(Connection &db)
{
    Transaction t(db);
    db.Execute(QStringLiteral("delete from qiankuan"));
    db.Execute(QStringLiteral(
        "insert into qiankuan (\"客户\", \"应收款\", \"已收款\", \"欠款\") "
        "select kehu, printf('%.2f', sum(coalesce(cast(yingshou as real), 0))), "
        "printf('%.2f', sum(coalesce(cast(yishou as real), 0))), "
        "printf('%.2f', sum(coalesce(cast(yingshou as real), 0)) - sum(coalesce(cast(yishou as real), 0))) "
        // The covering index of (kehu, yingshou, yishou) holds every column read, in group order:
        // no sort and no visit of the ledger's rows.
        "from xianjin group by kehu order by kehu"));
    t.commit();
}

} // namespace jxc
