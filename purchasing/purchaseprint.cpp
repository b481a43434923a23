/*
 * Prints a purchase list as one job. It fills a LinedList with callbacks for the block above the
 * rows, the heads, one row and the totals, and printLinedList calls them with the heights it works
 * out. The callbacks hold the input, heads and total by reference, so they are usable only while
 * printPurchaseList is running.
 */
#include "purchasing/purchaseprint.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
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
// Also the right limit of the date column, the slip number and the total, so moving it moves all
// of these.
constexpr double kRight = 11500; // the rule's end
constexpr double kRuleY = 1450;
// Falls in the free band between the date line at 900 and the rule at 1450.
constexpr double kSlipLinesY = 1200;
// Serves as the right limit of the operator's text as well, which keeps a long name out of the
// number.
constexpr double kNumberX = 9000; // the slip number's line

// Code, name (its values 200 left of its head), unit, quantity, price, amount, supplier, date.
constexpr LinedListColumn kColumns[] = {{200, 200, 1100},    {1300, 1100, 4300},    {4300, 4300, 4900},
                                        {4900, 4900, 5500},  {5500, 5500, 6500},    {6500, 6500, 7700},
                                        {7700, 7700, 10300}, {10300, 10300, kRight}};

} // namespace

QString printPurchaseList(const PurchasePrint &in)
{
    const QStringList heads = {QStringLiteral("商品编号"),
                               QStringLiteral("品 名 及 规 格"),
                               QStringLiteral("单位"),
                               QStringLiteral("数量"),
                               in.order ? QStringLiteral("估价") : QStringLiteral("单价"),
                               QStringLiteral("金额"),
                               QStringLiteral("供货单位"),
                               QStringLiteral("时间")};
    const QString dateLine = QStringLiteral("时间：") + in.date;
    // The export takes its total from the same function, so paper and sheet agree for the same
    // rows.
    const QString total = purchaseListTotal(in.rows);
    return printJob([&] {
        const double letterheadWidth = centringWidth(Module1::TitleWidth, QStringLiteral("TitleWidth"));

        LinedList list;
        list.rows = int(in.rows.size());
        list.above = [&] {
            prnt1(CentredX(kWidth, kMargin, letterheadWidth), 100, 16, Module1::HeaderLine1);
            // The size measured has to be the size printed, or the line ends up off centre.
            prnt1(CentredX(kWidth, kMargin, measureTextWidth(in.title, 14, true)) + 200, 600, 14, in.title);
            prnt1(CentredX(kWidth, kMargin, measureTextWidth(dateLine, kSize, true)), 900, kSize, dateLine);
            printer().Line(200, kRuleY, kRight, kRuleY);
        };
        list.heads = [&](double y) {
            // heads and kColumns share the index, so a column needs an entry in both at the same
            // place.
            for (qsizetype c = 0; c < heads.size(); ++c)
                prnt1(kColumns[c].headX, y, kSize, heads.at(c));
        };
        list.row = [&](int r, double y) {
            const PurchaseListRow &row = in.rows.at(r);
            printListCell(kColumns[0], y, row.code, CellText::Figure);
            printListCell(kColumns[1], y, row.name, CellText::Text);
            printListCell(kColumns[2], y, row.unit, CellText::Text);
            printListCell(kColumns[3], y, row.quantity, CellText::Figure);
            // The price is brought to three decimals, so "12.5" prints as 12.500 and an empty
            // price as 0.000.
            printListCell(kColumns[4], y, Format(Val(row.price), u"####0.000"), CellText::Figure);
            // purchaseListTotal formats each amount the same way before adding it, so the printed
            // column adds up to the printed total.
            printListCell(kColumns[5], y, moneyText(Val(row.amount)), CellText::Figure);
            printListCell(kColumns[6], y, row.supplier, CellText::Text);
            printListCell(kColumns[7], y, row.date, CellText::Figure);
        };
        list.totals = [&](double y) {
            // These two cells ignore y and stand at a fixed height near the top of the page, while
            // the total below follows the rows.
            if (in.slipLines) {
                printCell(CellText::Text, 200, kSlipLinesY, kSize,
                          QStringLiteral("经手人：") + in.operatorName, kNumberX);
                printCell(CellText::Figure, kNumberX, kSlipLinesY, kSize,
                          QStringLiteral("进（退）货单号：") + in.number, kRight);
            }
            printCell(CellText::Figure, 5500, y, kSize,
                      QStringLiteral("合计金额：") + total + QStringLiteral("元"), kRight);
        };
        printLinedList(list);
    });
}

} // namespace jxc
