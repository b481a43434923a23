/*
 * Adapts a RuledList to printPagedTable: the texts go out as the paging calls for them, while the
 * rules of a page are drawn only when it is left or the totals come, since their length depends on
 * the rows it got. pageRows carries that count between the callbacks.
 */
#include "printkit/ruledlist.h"

#include "platform/printer.h"
#include "printkit/pagedprint.h"

#include <QtGlobal>

namespace jxc {

namespace {

constexpr double kPitch = 400;
constexpr int kLeastRows = 5;

} // namespace

void printRuledList(const RuledList &list)
{
    PagedTableShape shape;
    shape.title = list.tableTop;
    shape.heads = list.bodyTop - list.tableTop;
    shape.row = kPitch;
    shape.totals = list.totalsHeight;

    int pageRows = 0; // body rows on the page being drawn
    const auto rule = [&list, &pageRows] {
        Printer &p = printer();
        p.Line(list.left, list.tableTop, list.right, list.tableTop);
        const double bottom = list.bodyTop + kPitch * pageRows;
        const auto horizontals = [&] {
            for (int j = 0; j <= pageRows; ++j)
                p.Line(list.left, list.bodyTop + kPitch * j, list.right, list.bodyTop + kPitch * j);
        };
        const auto verticals = [&] {
            for (double x : list.rules)
                p.Line(x, list.tableTop, x, bottom);
        };
        if (list.horizontalsFirst) {
            horizontals();
            verticals();
        } else {
            verticals();
            horizontals();
        }
    };

    PagedTableParts parts;
    parts.title = [&list](double, int) {
        if (list.above)
            list.above();
    };
    parts.heads = [&list](double) {
        if (list.heads)
            list.heads();
    };
    parts.row = [&](int i, double y) {
        // Counted for an empty row too, so the rules enclose it: a list of three rows gets five
        // bands, 2000 twips in all.
        ++pageRows;
        if (i < list.rows && list.row)
            list.row(i, y + list.rowTextDy);
    };
    parts.newPage = [&] {
        // The rules must be drawn before NewPage, while pageRows still holds the old page's count.
        rule();
        printer().NewPage();
        pageRows = 0;
    };
    parts.totals = [&](double y) {
        rule();
        if (list.totals)
            list.totals(y + list.totalsDy, y);
    };
    printPagedTable(shape, qMax(list.rows, kLeastRows), parts);
}

} // namespace jxc
