/*
 * Prints a list by mapping its callbacks onto a paged table with fixed row spacing, leaving page
 * breaks and the place of the totals to printPagedTable.
 */
#include "printkit/linedlist.h"

#include "common/sharedroutines.h"
#include "printkit/pagedprint.h"

namespace jxc {

namespace {

constexpr double kHeadsY = 1550;
constexpr double kLine = 300;
constexpr int kRowLines = 47;
constexpr double kSize = 10;

} // namespace

void printLinedList(const LinedList &list)
{
    // The header height stays 0, so the first page's rows also begin at 1850.
    PagedTableShape shape;
    shape.top = kHeadsY;
    shape.heads = kLine;
    shape.row = kLine;
    shape.totals = kLine;
    shape.rowLines = kRowLines;
    // On a page high enough, 46 rows put the totals at 15650; a 47th sends them to the next page.
    shape.totalsAlone = true;

    PagedTableParts parts;
    // The first page's head stands above the heads at places of its own.
    parts.header = [&list](double) {
        if (list.above)
            list.above();
    };
    parts.heads = list.heads;
    parts.row = list.row;
    parts.totals = list.totals;
    printPagedTable(shape, list.rows, parts);
}

void printListCell(const LinedListColumn &column, double y, const QString &text, CellText kind)
{
    printCell(kind, column.valueX, y, kSize, text, column.end);
}

} // namespace jxc
