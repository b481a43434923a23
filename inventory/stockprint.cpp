/*
 * Lays out a stock list as a ruled page with letterhead, column heads, rows and a closing total.
 * The total is worked out first; then, inside one print job, four callbacks are filled in and
 * printLinedList calls them with the heights and row numbers. The callbacks hold references to the
 * caller's data and to local variables, so they must run before printStockList returns. The job's
 * result is passed on as the function's own.
 */
#include "inventory/stockprint.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
#include "inventory/stockoutput.h"
#include "platform/numbertext.h"
#include "platform/printer.h"
#include "platform/textmetrics.h"
#include "printkit/centredletterhead.h"
#include "printkit/linedlist.h"
#include "printkit/printcell.h"
#include "printkit/printjob.h"

namespace jxc {

namespace {

// The list's page: 10500 twips wide after a margin of 700.
constexpr int kWidth = 10500;
constexpr int kMargin = 700;
constexpr double kSize = 10;
// Equals kMargin + kWidth, 700 + 10500, and also closes the last column. Change the three
// together.
constexpr double kRight = 11200; // the rule's end

// Code, name, stock, unit, cost, amount.
constexpr LinedListColumn kColumns[] = {{800, 800, 1700},   {2500, 1700, 5300}, {5000, 5300, 6100},
                                        {6000, 6100, 6800}, {6800, 6800, 8000}, {8000, 8000, kRight}};

// A field without a value prints empty (and counts 0 in the total).
QString formatted(const QString &value, QStringView pattern)
{
    // Val reads an empty text as 0, so without this test a missing cost would print as 0.000.
    return Trim(value).isEmpty() ? QString() : Format(Val(value), pattern);
}

} // namespace

QString printStockList(const StockPrint &in)
{
    const QStringList heads = {QStringLiteral("商品编号"), QStringLiteral("品 名 及 规 格"),
                               QStringLiteral("库存数量"), QStringLiteral("单 位 "),
                               QStringLiteral("成本均价"), QStringLiteral("金 额")};
    const QString total = stockPrintTotal(in.rows);
    return printJob([&] {
        const double letterheadWidth = centringWidth(Module1::TitleWidth, QStringLiteral("TitleWidth"));

        LinedList list;
        list.rows = int(in.rows.size());
        list.above = [&] {
            prnt1(CentredX(kWidth, kMargin, letterheadWidth), 100, 16, Module1::HeaderLine1);
            prnt1(CentredX(kWidth, kMargin, measureTextWidth(in.title, 14, true) + 500), 600, 14, in.title);
            prnt1(CentredX(kWidth, kMargin, measureTextWidth(in.date, kSize, true)), 900, kSize, in.date);
            // The criterion has a fixed place between date and rule, so leaving it out moves
            // nothing else.
            if (!in.criterion.isEmpty())
                printCell(CellText::Text, 800, 1200, kSize, in.criterion, kRight);
            printer().Line(700, 1450, kRight, 1450);
        };
        list.heads = [&](double y) {
            // The heads index kColumns, so both need the same number of entries in the same order.
            // A head has its own x: the second starts at 2500, its cells at 1700.
            for (qsizetype c = 0; c < heads.size(); ++c)
                prnt1(kColumns[c].headX, y, kSize, heads.at(c));
        };
        list.row = [&](int r, double y) {
            const StockListRow &row = in.rows.at(r);
            // The code is printed as a figure so that it is not cut, since a shortened code could
            // read as another product's.
            printListCell(kColumns[0], y, row.code, CellText::Figure);
            printListCell(kColumns[1], y, row.name, CellText::Text);
            printListCell(kColumns[2], y, row.stock, CellText::Figure);
            printListCell(kColumns[3], y, row.unit, CellText::Text);
            printListCell(kColumns[4], y, formatted(row.cost, u"####0.000"), CellText::Figure);
            printListCell(kColumns[5], y, formatted(row.amount, u"####0.00"), CellText::Figure);
        };
        list.totals = [&](double y) {
            // Spans the cost and amount columns, 6800 to 11200, to give the label and the sum room
            // on one line.
            printCell(CellText::Figure, 6800, y, kSize,
                      QStringLiteral("合计金额：") + total + QStringLiteral("元"), kRight);
        };
        printLinedList(list);
    });
}

} // namespace jxc
