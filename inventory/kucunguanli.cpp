#include "inventory/kucunguanli.h"

namespace jxc {

kucunguanli::kucunguanli() : NeighbourWindow("kucunguanli", QStringLiteral("库存管理"), true) {}

} // namespace jxc
