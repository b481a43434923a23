#include "inventory/shanchushangpin.h"

namespace jxc {

shanchushangpin::shanchushangpin() : NeighbourWindow("shanchushangpin", QStringLiteral("删除商品"), false) {}

} // namespace jxc
