#include "maintenance/beifen.h"

namespace jxc {

beifen::beifen() : NeighbourWindow(QStringLiteral("beifen"), QStringLiteral("数据备份"), false) {}

} // namespace jxc
