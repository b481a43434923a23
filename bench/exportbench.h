#pragma once

#include <QString>

// The spreadsheet export at the size of a long list, in a child process of jxc-bench so that its
// peak memory is its own.
namespace jxc::bench {

/// Writes `rows` rows of eight cells with a picture for each of the first `pictures` (made in
/// `folder` first, untimed) into an .xlsx in `folder`: through the program's export (standIn) or straight
/// through libxlsxwriter with the same cells and pictures. Prints "<ms> <peak resident kB> <file
/// written>"; 0 when it worked.
int exportChild(bool standIn, const QString &folder, int rows, int pictures);

/// The stock window's export of the whole stock straight through the libraries: the stock list
/// read by code through the sqlite3 C API from `dbFile`, its sheet (letterhead, heads, the rows
/// with a code that is a shorter number padded to six digits, the total line) written through
/// libxlsxwriter into `xlsx`, rows streamed to disk.
void directStockExport(const QString &dbFile, const QString &xlsx);

} // namespace jxc::bench
