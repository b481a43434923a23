#include "inventory/jinhuojia.h"

namespace jxc {

jinhuojia::jinhuojia() : NeighbourWindow("jinhuojia", QStringLiteral("修改商品进货价"), false) {}

} // namespace jxc
