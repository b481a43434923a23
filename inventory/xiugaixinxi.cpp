#include "inventory/xiugaixinxi.h"

namespace jxc {

xiugaixinxi::xiugaixinxi() : NeighbourWindow(QStringLiteral("xiugaixinxi"), QStringLiteral("jxcdesk"), false)
{
}

} // namespace jxc
