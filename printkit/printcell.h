#pragma once

#include <QString>

namespace jxc {

/// Prints a text in bold at (x, y), in twips, cut to end before `right`, so a long name or
/// remark never prints over its neighbour (the stored text stays whole).
void printClippedCell(double x, double y, double size, const QString &text, double right);

} // namespace jxc
