#pragma once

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

/// What a figure keeps free before the next column or rule.
constexpr double kFigureGap = 50;

/// A text of a row through prnt1 at 10 points, cut to its column so it never prints over the
/// next one.
void printListCell(const LinedListColumn &column, double y, const QString &text);
/// A figure of a row through prnt1 at 10 points, whole: a figure cut short would read as another.
void printListFigure(const LinedListColumn &column, double y, const QString &text);
/// The same figure, whole, at 10 points or in the smaller size that keeps it kFigureGap clear of
/// the next column (fittingSize).
void printListFittingFigure(const LinedListColumn &column, double y, const QString &text);

} // namespace jxc
