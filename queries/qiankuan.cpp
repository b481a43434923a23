#include "queries/qiankuan.h"

#include "platform/ado.h"
#include "queries/debttable.h"

namespace jxc {

qiankuan::qiankuan() : NeighbourWindow("qiankuan", QStringLiteral("欠款客户列表"), false) {}

void qiankuan::Form_Load()
{
    Connection db;
    db.Open();
    rebuildDebtTable(db);
}

} // namespace jxc
