#include "maintenance/beifen.h"

namespace jxc {

beifen::beifen() : NeighbourWindow("beifen", QStringLiteral("数据备份"), false) {}

} // namespace jxc
