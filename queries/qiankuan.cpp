#include "queries/qiankuan.h"

namespace jxc {

qiankuan::qiankuan() : NeighbourWindow(QStringLiteral("qiankuan"), QStringLiteral("欠款客户列表"), false) {}

void qiankuan::Form_Load()
{
    rebuildDebtTable();
}

} // namespace jxc
