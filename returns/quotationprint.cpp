/*
 * One print job lays out a quotation as a RuledList: the code fills in positions and four
 * callbacks, for the part above the grid, the heads, a row and the totals, and printRuledList
 * draws from them. The callbacks capture the input and the total by reference, so the list has to
 * be printed inside the job function that builds it. Coordinates are twips.
 */
#include "returns/quotationprint.h"

#include "common/module1.h"
#include "common/productcodes.h"
#include "common/sharedroutines.h"
#include "platform/numbertext.h"
#include "platform/printer.h"
#include "printkit/amountincapitals.h"
#include "printkit/centredletterhead.h"
#include "printkit/printcell.h"
#include "printkit/printjob.h"
#include "printkit/ruledlist.h"

namespace jxc {

namespace {

constexpr double kSize = 10;
constexpr double kLeft = 700;
constexpr double kRight = 11200;
constexpr double kTableTop = 2000;

} // namespace

QString printQuotation(const QuotationPrint &in, const TitleRuler &ruler)
{
    return printJob([&] {
        // Stored before the list prints, since the letterhead centres the title by this shared
        // width.
        Module1::PrintTextWidth = QString::number(RoundHalfEven(ruler(in.title)));
        const QString total = quotationTotal(in.rows);
        RuledList list;
        list.tableTop = kTableTop;
        list.bodyTop = 2390;
        list.left = kLeft;
        list.right = kRight;
        // The column borders. The right limits given to the heads and row cells below repeat these
        // figures, so a border moved here has to be moved there too.
        list.rules = {kLeft, 1950, 5400, 6000, 6900, 7900, 9000, kRight};
        list.rowTextDy = 110;
        list.totalsDy = 150;
        list.totalsHeight = 400;
        list.rows = int(in.rows.size());
        list.above = [&] {
            CentredLetterhead({10500, 700, 400, 800, 1000, 1200, 16}, in.title);
            printCell(CellText::Text, 700, 1600, 11, QStringLiteral("客名户称: ") + in.customer, 9200);
            printCell(CellText::Figure, 9200, 1600, kSize, QStringLiteral("日期: ") + in.date, kRight);
            printer().Line(kLeft, 1900, kRight, 1900);
        };
        list.heads = [] {
            printHeads({{800, u"编 号", 1950},
                        {3000, u"品 名 及 规 格", 5400},
                        {5455, u"单 位", 6000},
                        {6200, u"数 量", 6900},
                        {7150, u"单 价", 7900},
                        {8200, u"金 额", 9000},
                        {9600, u"备 注", kRight}},
                       2100, kSize);
        };
        list.row = [&](int i, double y) {
            const QuotationRow &r = in.rows.at(i);
            printCell(CellText::Figure, 800, y, kSize, printedProductCode(r.code), 1950);
            printCell(CellText::Text, 2100, y, kSize, r.name, 5400);
            printCell(CellText::Text, 5500, y, kSize, r.unit, 6000);
            printCell(CellText::Figure, 6100, y, kSize, r.quantity, 6900);
            printCell(CellText::Figure, 7000, y, kSize, Format(Val(r.price), u"####0.000"), 7900);
            printCell(CellText::Figure, 8000, y, kSize, moneyText(Val(r.amount)), 9000);
            printCell(CellText::Text, 9100, y, kSize, r.remark, kRight);
        };
        // The total's box is 400 high, the same figure as totalsHeight, and the two must change
        // together: for a bottom of 5000 the box closes at 5400.
        list.totals = [&](double y, double bottom) {
            const double boxBottom = bottom + 400;
            // The words state the amount too: cut short they would state another.
            printCell(CellText::Figure, 800, y, kSize,
                      QStringLiteral("合计金额（大写）：") + SignedAmountInCapitals(total), 8700, boxBottom);
            printCell(CellText::Figure, 8700, y, kSize, QStringLiteral("￥：") + total + QStringLiteral("元"),
                      kRight, boxBottom);
            // Left side, right side and floor of the box; the rule at the end of the grid serves
            // as its top.
            Printer &p = printer();
            p.Line(kLeft, bottom, kLeft, boxBottom);
            p.Line(kRight, bottom, kRight, boxBottom);
            p.Line(kLeft, boxBottom, kRight, boxBottom);
        };
        printRuledList(list);
    });
}

} // namespace jxc
