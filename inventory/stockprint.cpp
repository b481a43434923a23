#include "inventory/stockprint.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
#include "inventory/stockoutput.h"
#include "platform/numbertext.h"
#include "platform/printer.h"
#include "platform/textmetrics.h"
#include "printkit/centredletterhead.h"
#include "printkit/linedlist.h"
#include "printkit/printjob.h"

namespace jxc {

namespace {

// The list's page: 10500 twips wide after a margin of 700.
constexpr int kWidth = 10500;
constexpr int kMargin = 700;
constexpr double kSize = 10;

// Code, name, stock, unit, cost, amount.
constexpr LinedListColumn kColumns[] = {{800, 800, 1700},   {2500, 1700, 5300}, {5000, 5300, 6100},
                                        {6000, 6100, 6800}, {6800, 6800, 8000}, {8000, 8000, 11200}};

// A field without a value prints empty (and counts 0 in the total).
QString formatted(const QString &value, QStringView pattern)
{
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
            if (!in.criterion.isEmpty())
                prnt1(800, 1200, kSize, clipToWidth(in.criterion, 11200 - 800, kSize, true));
            printer().Line(700, 1450, 11200, 1450);
        };
        list.heads = [&](double y) {
            for (qsizetype c = 0; c < heads.size(); ++c)
                prnt1(kColumns[c].headX, y, kSize, heads.at(c));
        };
        list.row = [&](int r, double y) {
            const StockListRow &row = in.rows.at(r);
            // A code cut short would be another product's code; one too wide takes a smaller size.
            printListFittingFigure(kColumns[0], y, row.code);
            printListCell(kColumns[1], y, row.name);
            printListFittingFigure(kColumns[2], y, row.stock);
            printListCell(kColumns[3], y, row.unit);
            printListFittingFigure(kColumns[4], y, formatted(row.cost, u"####0.000"));
            printListFittingFigure(kColumns[5], y, formatted(row.amount, u"####0.00"));
        };
        list.totals = [&](double y) {
            prnt1(6800, y, kSize, QStringLiteral("合计金额：") + total + QStringLiteral("元"));
        };
        printLinedList(list);
    });
}

} // namespace jxc
