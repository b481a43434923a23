#include "maintenance/huifu.h"

namespace jxc {

huifu::huifu() : NeighbourWindow("huifu", QStringLiteral("数据恢复"), false) {}

} // namespace jxc
