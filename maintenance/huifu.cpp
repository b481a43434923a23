#include "maintenance/huifu.h"

namespace jxc {

huifu::huifu() : NeighbourWindow(QStringLiteral("huifu"), QStringLiteral("数据恢复"), false) {}

} // namespace jxc
