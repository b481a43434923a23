#include "printkit/printcell.h"

#include "common/sharedroutines.h"
#include "platform/textmetrics.h"

namespace jxc {

void printClippedCell(double x, double y, double size, const QString &text, double right)
{
    prnt1(x, y, size, clipToWidth(text, right - x, size, true));
}

} // namespace jxc
