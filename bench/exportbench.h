#pragma once

#include <QString>

// The spreadsheet export at the size of a long list, in a child process of jxc-bench so that its
// peak memory is its own.
namespace jxc::bench {

/// Writes `rows` rows of eight cells with a picture for each of the first `pictures` (made in
/// `folder` first, untimed) into an .xlsx in `folder`: through the program's export (standIn) or straight
/// through libxlsxwriter with the same cells and pictures. Prints "<ms> <peak resident kB>"; 0 when it
/// worked.
int exportChild(bool standIn, const QString &folder, int rows, int pictures);

} // namespace jxc::bench
