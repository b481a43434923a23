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

#include <cmath>

namespace jxc {

namespace {

constexpr double kSize = 10;
constexpr double kLeft = 700;
constexpr double kRight = 11200;
constexpr double kTableTop = 2000;

// The total in capitals; a negative one is said as such before the capitals of its size.
QString totalInWords(const QString &total)
{
    const double value = Val(total);
    const QString words = AmountInCapitals(Format(std::fabs(value), u"####0.00"));
    return value < 0 && !words.isEmpty() ? QStringLiteral("负") + words : words;
}

} // namespace

QString printQuotation(const QuotationPrint &in, const TitleRuler &ruler)
{
    return printJob([&] {
        Module1::PrintTextWidth = QString::number(RoundHalfEven(ruler(in.title)));
        const QString total = quotationTotal(in.rows);
        RuledList list;
        list.tableTop = kTableTop;
        list.bodyTop = 2390;
        list.left = kLeft;
        list.right = kRight;
        list.rules = {kLeft, 1950, 5400, 6000, 6900, 7900, 9000, kRight};
        list.rowTextDy = 110;
        list.totalsDy = 150;
        list.totalsHeight = 400;
        list.rows = int(in.rows.size());
        list.above = [&] {
            CentredLetterhead({10500, 700, 400, 800, 1000, 1200, 16}, in.title);
            printClippedCell(700, 1600, 11, QStringLiteral("客名户称: ") + in.customer, 9200);
            prnt1(9200, 1600, kSize, QStringLiteral("日期: ") + in.date);
            printer().Line(kLeft, 1900, kRight, 1900);
        };
        list.heads = [] {
            const std::pair<int, const char16_t *> heads[] = {
                {800, u"编 号"},  {3000, u"品 名 及 规 格"}, {5455, u"单 位"}, {6200, u"数 量"},
                {7150, u"单 价"}, {8200, u"金 额"},          {9600, u"备 注"}};
            for (const auto &[x, text] : heads)
                prnt1(x, 2100, kSize, QString::fromUtf16(text));
        };
        list.row = [&](int i, double y) {
            const QuotationRow &r = in.rows.at(i);
            printClippedCell(800, y, kSize, printedProductCode(r.code), 1950);
            printClippedCell(2100, y, kSize, r.name, 5400);
            printClippedCell(5500, y, kSize, r.unit, 6000);
            prnt1(6100, y, kSize, r.quantity);
            prnt1(7000, y, kSize, Format(Val(r.price), u"####0.000"));
            prnt1(8000, y, kSize, Format(Val(r.amount), u"####0.00"));
            printClippedCell(9100, y, kSize, r.remark, kRight);
        };
        list.totals = [&](double y, double bottom) {
            prnt1(800, y, kSize, QStringLiteral("合计金额（大写）：") + totalInWords(total));
            prnt1(8700, y, kSize, QStringLiteral("￥：") + total + QStringLiteral("元"));
            Printer &p = printer();
            p.Line(kLeft, bottom, kLeft, bottom + 400);
            p.Line(kRight, bottom, kRight, bottom + 400);
            p.Line(kLeft, bottom + 400, kRight, bottom + 400);
        };
        printRuledList(list);
    });
}

} // namespace jxc
