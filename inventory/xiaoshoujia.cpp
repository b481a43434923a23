#include "inventory/xiaoshoujia.h"

namespace jxc {

xiaoshoujia::xiaoshoujia() : NeighbourWindow("xiaoshoujia", QStringLiteral("修改商品销售价"), false) {}

} // namespace jxc
