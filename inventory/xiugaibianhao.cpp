#include "inventory/xiugaibianhao.h"

namespace jxc {

xiugaibianhao::xiugaibianhao() : NeighbourWindow("xiugaibianhao", QStringLiteral("更改商品编号"), false) {}

} // namespace jxc
