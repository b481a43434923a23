#include "inventory/fenxi.h"

namespace jxc {

fenxi::fenxi() : NeighbourWindow("fenxi", QStringLiteral("jxcdesk"), false) {}

} // namespace jxc
