#pragma once

#include "printkit/pagedtable.h"

namespace jxc {

/// Prints a paged table into the open job of the program's printer: the page height is the
/// printer's printable height, and a new page is the printer's NewPage unless the parts bring
/// their own. Throws PrintFailure as layOutPagedTable does (nothing is printed then).
void printPagedTable(PagedTableShape shape, int rows, PagedTableParts parts);

} // namespace jxc
