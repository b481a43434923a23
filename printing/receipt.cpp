#include "printing/receipt.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
#include "platform/ado.h"
#include "platform/numbertext.h"
#include "platform/printer.h"
#include "printkit/printcell.h"
#include "printkit/printjob.h"

namespace jxc {

QString printReceipt(Connection &db, const QString &number, const QString &heading, double headingWidth,
                     const QString &date, const QString &payee)
{
    // The slip's columns, each ending where the next begins and the last at the slip's right edge.
    constexpr double kLeft = 100, kRight = 3900, kTimeX = 2000;
    constexpr double kQuantityX = 1000, kPriceX = 1800, kAmountX = 3000;
    constexpr double kSize = 9;
    return printJob([&] {
        QString compact = heading;
        compact.remove(u' ');
        const double headingX = double(RoundHalfEven((4000 - headingWidth / 2) / 2 + 100));
        printCell(CellText::Text, headingX, 100, 11, compact, kRight);
        printCell(CellText::Text, kLeft, 300, kSize, Module1::HeaderLineExtra1, kRight);
        printCell(CellText::Text, kLeft, 500, kSize, Module1::HeaderLineExtra2, kRight);
        printCell(CellText::Figure, kLeft, 700, kSize, QStringLiteral("编号：") + number, kTimeX);
        printCell(CellText::Figure, kTimeX, 700, kSize, QStringLiteral("时间：") + date, kRight);
        printer().Line(kLeft, 950, kRight, 950);
        printCell(CellText::Text, kLeft, 1000, kSize, QStringLiteral("商品名称及规格"), kRight);
        printHeads(
            {{kQuantityX, u"数量", kPriceX}, {kPriceX, u"单价", kAmountX}, {kAmountX, u"金额", kRight}}, 1200,
            kSize);
        QString total = QStringLiteral("0");
        int n = 0;
        for (Recordset rs = db.Query(
                 QStringLiteral("select pinming, shuliang, danjia, jine from songhuodan where bianhao = ? "
                                "order by id"),
                 {number});
             !rs.Eof(); rs.MoveNext(), ++n) {
            const QString amount = moneyText(Val(rs.Text(QStringLiteral("jine"))));
            const double y = 1600 + 400.0 * n;
            printCell(CellText::Text, kLeft, y - 200, kSize, rs.Text(QStringLiteral("pinming")), kRight);
            printCell(CellText::Figure, kQuantityX, y, kSize, rs.Text(QStringLiteral("shuliang")), kPriceX);
            printCell(CellText::Figure, kPriceX, y, kSize,
                      Format(Val(rs.Text(QStringLiteral("danjia"))), u"####0.000"), kAmountX);
            printCell(CellText::Figure, kAmountX, y, kSize, amount, kRight);
            total = moneyText(Val(total) + Val(amount));
        }
        const double closing = 1600 + 400.0 * n;
        printer().Line(kLeft, closing, kRight, closing);
        printCell(CellText::Text, kLeft, closing + 100, kSize, QStringLiteral("收款人：") + payee, kTimeX);
        printCell(CellText::Figure, kTimeX, closing + 100, kSize,
                  QStringLiteral("合计金额：") + moneyText(Val(total)), kRight);
    });
}

} // namespace jxc
