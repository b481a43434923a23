/*
 * Splits a table into pages in two passes: layOutPagedTable computes each y without printing, then
 * drawPagedTable calls the parts at those places. Every page opens through beginPage, and the y it
 * returns runs down the page until a row or the totals no longer fit. A position of -1 tells the
 * second pass that a part is absent.
 */
#include "printkit/pagedtable.h"

#include "printkit/printfailure.h"

#include <QString>

namespace jxc {

namespace {

// A page begun at the top: its header (on the first page), title and heads; gives the y of
// its first row.
double beginPage(const PagedTableShape &shape, bool first, PagedTablePage &page)
{
    double y = shape.top;
    if (first) {
        page.headerY = y;
        y += shape.header;
    }
    page.titleY = y;
    y += shape.title;
    page.headsY = y;
    return y + shape.heads;
}

} // namespace

QList<PagedTablePage> layOutPagedTable(const PagedTableShape &shape, int rows)
{
    const double limit = shape.pageHeight - shape.bottom;
    const double tail = shape.totals + shape.foot;
    const double below = shape.title + shape.heads + shape.row + tail;
    // The first page is checked without totals and foot, since these can move on; a later page
    // must hold them together with one row. A row carried to a new page therefore fits there.
    if (shape.top + below > limit || shape.top + shape.header + below - tail > limit)
        throw PrintFailure(QStringLiteral("打印区域太小：一页放不下标题、表头、一行和合计"));

    // A page of row lines is full once its rows take them all.
    const auto linesTaken = [&shape](const PagedTablePage &page) {
        return shape.rowLines > 0 && page.rowY.size() >= shape.rowLines;
    };
    QList<PagedTablePage> pages(1);
    double y = beginPage(shape, true, pages.last());
    for (int i = 0; i < rows; ++i) {
        // A row ending exactly at the limit stays; only one passing it, or a used-up line count,
        // opens a page.
        if (y + shape.row > limit || linesTaken(pages.last())) {
            PagedTablePage next;
            next.firstRow = i;
            y = beginPage(shape, false, next);
            pages.append(next);
        }
        pages.last().rowY.append(y);
        y += shape.row;
    }
    // With the limit at 500, the first row at 100, rows and totals 100 high and no foot, four rows
    // end at 500. The fourth then moves to 100 on page two and the totals stand at 200.
    if (y + tail > limit || linesTaken(pages.last())) {
        PagedTablePage next;
        next.firstRow = rows;
        // The last row keeps the totals company, when its page keeps another row.
        if (!shape.totalsAlone && pages.last().rowY.size() > 1) {
            pages.last().rowY.removeLast();
            next.firstRow = rows - 1;
        }
        y = beginPage(shape, false, next);
        if (next.firstRow < rows) {
            next.rowY.append(y);
            y += shape.row;
        }
        pages.append(next);
    }
    pages.last().totalsY = y;
    pages.last().footY = y + shape.totals;
    return pages;
}

void drawPagedTable(const QList<PagedTablePage> &pages, const PagedTableParts &parts)
{
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const PagedTablePage &page = pages.at(p);
        // Breaking before each later page, not after each page, leaves no blank page at the end.
        if (p > 0 && parts.newPage)
            parts.newPage();
        if (page.headerY >= 0 && parts.header)
            parts.header(page.headerY);
        if (parts.title)
            parts.title(page.titleY, int(p) + 1);
        if (parts.heads)
            parts.heads(page.headsY);
        if (parts.row)
            for (qsizetype r = 0; r < page.rowY.size(); ++r)
                parts.row(page.firstRow + int(r), page.rowY.at(r));
        if (page.totalsY >= 0 && parts.totals)
            parts.totals(page.totalsY);
        if (page.footY >= 0 && parts.foot)
            parts.foot(page.footY);
    }
}

} // namespace jxc
