/*
 * Shrinks a text in half-point steps until it fits its cell, cuts it if it is still too wide and
 * is no figure, and prints the result; column heads go the same way as texts, with no limit below.
 */
#include "printkit/printcell.h"

#include "common/sharedroutines.h"
#include "platform/textmetrics.h"

namespace jxc {

FittedCell fitCell(CellText kind, double x, double y, double size, const QString &text, double right,
                   double bottom)
{
    const double width = right - x - kCellGap;
    const double height = bottom - kRuleHalfWidth - y;
    const auto fits = [&](double points) {
        return measureTextWidth(text, points, true) <= width && measureTextHeight(points, true) <= height;
    };
    const double smallest = kind == CellText::Figure ? kSmallestFigureSize : kSmallestCellSize;
    // Steps down only while the next size is not below the limit: from 10.2 a text ends at 6.2,
    // not at 6.
    double points = size;
    while (!fits(points) && points - 0.5 >= smallest)
        points -= 0.5;
    if (kind == CellText::Text && measureTextWidth(text, points, true) > width)
        return {points, clipToWidth(text, width, points, true)};
    return {points, text};
}

FittedCell printCell(CellText kind, double x, double y, double size, const QString &text, double right,
                     double bottom)
{
    const FittedCell cell = fitCell(kind, x, y, size, text, right, bottom);
    prnt1(x, y, cell.size, cell.text);
    return cell;
}

void printHeads(std::initializer_list<HeadCell> heads, double y, double size)
{
    for (const HeadCell &head : heads)
        printCell(CellText::Text, head.x, y, size, head.text.toString(), head.right);
}

} // namespace jxc
