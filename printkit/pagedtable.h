#pragma once

#include <QList>

#include <functional>

// A printed table that may run over several pages: the purchase, stock, quotation, statement,
// debtors and query prints, and a document whose rows pass its page.
namespace jxc {

/// The heights of a table's parts in twips, top down, and the page they are printed on.
/// A part a print does not have is 0 high.
struct PagedTableShape
{
    double pageHeight = 0; ///< the printable height of a page (the printer's)
    double top = 0;        ///< where the first part of every page begins
    double bottom = 0;     ///< kept free above the lower edge of the printable area
    double header = 0;     ///< on the first page only, above the title: a letterhead, a document's head
    double title = 0;      ///< the title, on every page
    double heads = 0;      ///< the column heads, on every page below the title
    double row = 0;        ///< one row
    double totals = 0;     ///< after the last row
    double foot = 0;       ///< after the totals: foot lines, signatures
    /// A page of ruled row lines: at most this many rows on a page (0: as many as fit), and the
    /// totals take the line after the last row, so a page whose lines the rows fill sends the
    /// totals on to the next page.
    int rowLines = 0;
    /// The totals may begin a page of their own, under the title and heads only, instead of
    /// taking the last row over with them.
    bool totalsAlone = false;
};

/// Where the parts of one page stand (y in twips); -1 for a part not on this page.
struct PagedTablePage
{
    double headerY = -1; ///< the first page only
    double titleY = 0;
    double headsY = 0;
    int firstRow = 0;    ///< the index of the page's first row
    QList<double> rowY;  ///< the y of each of its rows, in order
    double totalsY = -1; ///< the last page only
    double footY = -1;   ///< the last page only
};

/// Lays a table of `rows` rows out on pages: each page holds as many rows as fit below its title
/// and heads (the first page below the header too) and above the bottom; the totals and then the
/// foot follow the last row. When they do not fit after it, the last row goes over with them to
/// a new page, so no page holds totals without a row, unless that would leave its page without
/// any or the shape lets the totals stand alone. A table that fits takes one page, placed as on
/// a page of its own. Throws PrintFailure
/// when a page cannot hold its title, heads, one row, the totals and the foot.
QList<PagedTablePage> layOutPagedTable(const PagedTableShape &shape, int rows);

/// What prints each part at the y the layout gives (a part left empty prints nothing), and what
/// ends a page.
struct PagedTableParts
{
    std::function<void(double y)> header;
    std::function<void(double y, int page)> title; ///< page 1, 2, ...
    std::function<void(double y)> heads;
    std::function<void(int row, double y)> row;
    std::function<void(double y)> totals;
    std::function<void(double y)> foot;
    std::function<void()> newPage;
};

/// Prints the pages of a layout through the parts, a new page between two.
void drawPagedTable(const QList<PagedTablePage> &pages, const PagedTableParts &parts);

} // namespace jxc
