/*
 * Takes the page height from the printer, replacing the caller's, and lays out every page before
 * the first is drawn.
 */
#include "printkit/pagedprint.h"

#include "platform/printer.h"

namespace jxc {

void printPagedTable(PagedTableShape shape, int rows, PagedTableParts parts)
{
    shape.pageHeight = printer().printableHeight();
    if (!parts.newPage)
        parts.newPage = [] { printer().NewPage(); };
    drawPagedTable(layOutPagedTable(shape, rows), parts);
}

} // namespace jxc
