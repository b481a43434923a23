#include "inventory/xiugaixinxi.h"

namespace jxc {

xiugaixinxi::xiugaixinxi() : NeighbourWindow("xiugaixinxi", QStringLiteral("jxcdesk"), false) {}

} // namespace jxc
