#include "printing/receipt.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
#include "platform/ado.h"
#include "platform/numbertext.h"
#include "platform/printer.h"
#include "platform/textmetrics.h"
#include "printkit/pagedprint.h"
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
    // A row is its name above its figures; the closing rule and the payee's line follow the last.
    constexpr double kHeadTop = 1000, kRowsTop = 1400, kRowPitch = 400;
    constexpr double kClosingRule = 200, kPayeeLine = 300;
    return printJob([&] {
        struct Row
        {
            QString name, quantity, price, amount;
        };
        QList<Row> rows;
        for (Recordset rs = db.Query(
                 QStringLiteral("select pinming, shuliang, danjia, jine from songhuodan where bianhao = ? "
                                "order by id"),
                 {number});
             !rs.Eof(); rs.MoveNext())
            rows.append({rs.Text(QStringLiteral("pinming")), rs.Text(QStringLiteral("shuliang")),
                         Format(Val(rs.Text(QStringLiteral("danjia"))), u"####0.000"),
                         moneyText(Val(rs.Text(QStringLiteral("jine"))))});

        // A slip longer than its page goes on to further pages, each under the slip's head and the
        // column heads again; the total stands on the last.
        PagedTableShape shape;
        shape.title = kHeadTop;
        shape.heads = kRowsTop - kHeadTop;
        shape.row = kRowPitch;
        shape.totals = kPayeeLine + measureTextHeight(kSize, true);

        QString total = QStringLiteral("0");
        PagedTableParts parts;
        parts.title = [&](double, int) {
            QString compact = heading;
            compact.remove(u' ');
            // Centred by the label's width on screen, but never left of the slip's margin; a heading
            // wider than the slip shrinks, and is cut at its edge, as the slip's other texts are.
            const double headingX = qMax(kLeft, double(RoundHalfEven((4000 - headingWidth / 2) / 2 + 100)));
            printCell(CellText::Text, headingX, 100, 11, compact, kRight);
            printCell(CellText::Text, kLeft, 300, kSize, Module1::HeaderLineExtra1, kRight);
            printCell(CellText::Text, kLeft, 500, kSize, Module1::HeaderLineExtra2, kRight);
            printCell(CellText::Figure, kLeft, 700, kSize, QStringLiteral("编号：") + number, kTimeX);
            printCell(CellText::Figure, kTimeX, 700, kSize, QStringLiteral("时间：") + date, kRight);
            printer().Line(kLeft, 950, kRight, 950);
        };
        parts.heads = [&](double y) {
            printCell(CellText::Text, kLeft, y, kSize, QStringLiteral("商品名称及规格"), kRight);
            printHeads(
                {{kQuantityX, u"数量", kPriceX}, {kPriceX, u"单价", kAmountX}, {kAmountX, u"金额", kRight}},
                y + 200, kSize);
        };
        parts.row = [&](int i, double top) {
            const Row &row = rows.at(i);
            const double y = top + 200;
            printCell(CellText::Text, kLeft, top, kSize, row.name, kRight);
            printCell(CellText::Figure, kQuantityX, y, kSize, row.quantity, kPriceX);
            printCell(CellText::Figure, kPriceX, y, kSize, row.price, kAmountX);
            printCell(CellText::Figure, kAmountX, y, kSize, row.amount, kRight);
            total = moneyText(Val(total) + Val(row.amount));
        };
        parts.totals = [&](double top) {
            const double closing = top + kClosingRule;
            printer().Line(kLeft, closing, kRight, closing);
            printCell(CellText::Text, kLeft, top + kPayeeLine, kSize, QStringLiteral("收款人：") + payee,
                      kTimeX);
            printCell(CellText::Figure, kTimeX, top + kPayeeLine, kSize,
                      QStringLiteral("合计金额：") + moneyText(Val(total)), kRight);
        };
        printPagedTable(shape, int(rows.size()), parts);
    });
}

} // namespace jxc
