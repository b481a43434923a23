#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <limits>

namespace jxc {

/// What a cell's text keeps free before the rule or the column after it.
constexpr double kCellGap = 50;

/// The smallest size a cell's text is printed in.
constexpr double kSmallestCellSize = 6;

/// The smallest size a figure is printed in: below 6 points only where 6 cannot hold it whole,
/// as the widest quantity in the narrowest quantity column.
constexpr double kSmallestFigureSize = 4;

/// How far a printed rule reaches either side of its line (it is 10 twips wide).
constexpr double kRuleHalfWidth = 5;

/// What a printed cell holds. A figure (a number, an amount, a code, a document number, a date)
/// prints whole, since cut short it would read as another figure; a text (a name, a unit, a
/// remark) is cut where nothing else lets it fit.
enum class CellText { Figure, Text };

/// A cell's text as it prints: its size in points and what of it shows.
struct FittedCell
{
    double size = 0;
    QString text;
};

/// How a text fits a cell whose text stands at (x, y), in twips, and that ends at `right` (the
/// next rule, or where the next column's values begin) and, for a cell with a rule under it, at
/// `bottom`: in bold at `size` when it is no wider than right - x - kCellGap and its line ends
/// above that rule (bottom - kRuleHalfWidth); else at the largest size below it, in half points,
/// that fits, but no smaller than kSmallestCellSize for a text, kSmallestFigureSize for a
/// figure. A text that does not fit even there is cut there to its longest start that is narrow
/// enough; a figure prints whole. Measured by the metric in force.
FittedCell fitCell(CellText kind, double x, double y, double size, const QString &text, double right,
                   double bottom = std::numeric_limits<double>::infinity());

/// Prints a text through prnt1 at (x, y) as it fits its cell (fitCell), so it never prints over
/// the rule or the column after it; the stored text stays whole.
FittedCell printCell(CellText kind, double x, double y, double size, const QString &text, double right,
                     double bottom = std::numeric_limits<double>::infinity());

/// A column head: where it stands and where its cell ends.
struct HeadCell
{
    double x;
    QStringView text;
    double right;
};

/// Prints column heads at y, each as a text that fits its cell (printCell).
void printHeads(std::initializer_list<HeadCell> heads, double y, double size = 10);

} // namespace jxc
