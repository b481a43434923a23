#pragma once

#include <QList>

#include <functional>

namespace jxc {

/// A list printed as a ruled table: a heading band, body rows 400 twips high (at least five,
/// the ones without a row left empty), and the totals below the last one. Every page has what
/// stands above the table and the heading band; the rows that pass a page go on to the next,
/// and the totals follow the last row. A list that fits stands exactly where its positions say.
struct RuledList
{
    double tableTop = 0;     ///< the table's top rule
    double bodyTop = 0;      ///< the rule under the heading band, the top of the first row
    double left = 0;         ///< where the horizontal rules begin
    double right = 0;        ///< where they end
    QList<double> rules;     ///< the x of every vertical rule, left to right
    double rowTextDy = 0;    ///< a row's texts below the top of its band
    double totalsDy = 0;     ///< the totals' texts below the last band
    double totalsHeight = 0; ///< what the totals take below the last band
    /// The rules under the heading band and each row before the vertical ones (else after).
    bool horizontalsFirst = false;
    int rows = 0;

    std::function<void()> above;                         ///< all that stands above the table
    std::function<void()> heads;                         ///< the heading texts
    std::function<void(int row, double y)> row;          ///< the texts of a row at y
    std::function<void(double y, double bottom)> totals; ///< at y; bottom: the last band's rule
};

/// Prints the list into the open job of the program's printer. Throws PrintFailure when a page
/// cannot hold the table's head, one row and the totals.
void printRuledList(const RuledList &list);

} // namespace jxc
