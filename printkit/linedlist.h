#pragma once

#include "printkit/printcell.h"

#include <QString>

#include <functional>

namespace jxc {

/// A list printed on row lines, as the purchase and stock lists print: what stands above the
/// heads on the first page, the column heads at y 1550 on every page, 47 rows a page from 1850,
/// 300 apart, and the totals on the line after the last row (after a full page: at 1850 of a
/// page of its own, under the heads).
struct LinedList
{
    int rows = 0;
    std::function<void()> above;                ///< the first page only
    std::function<void(double y)> heads;        ///< every page
    std::function<void(int row, double y)> row; ///< the texts of a row at y
    std::function<void(double y)> totals;
};

/// Prints the list into the open job of the program's printer. Throws PrintFailure when a page
/// cannot hold the heads, one row and the totals.
void printLinedList(const LinedList &list);

/// A column of such a list: where its head and its values begin, and where the next column's
/// values begin.
struct LinedListColumn
{
    double headX;
    double valueX;
    double end;
};

/// A value of a row through prnt1 at 10 points, as it fits its column (printCell): the column
/// ends where the next one's values begin.
void printListCell(const LinedListColumn &column, double y, const QString &text, CellText kind);

} // namespace jxc
