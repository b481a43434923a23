#include "printing/receipt.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
#include "platform/ado.h"
#include "platform/numbertext.h"
#include "platform/printer.h"
#include "printkit/printjob.h"

namespace jxc {

QString printReceipt(Connection &db, const QString &number, const QString &heading, double headingWidth,
                     const QString &date, const QString &payee)
{
    return printJob([&] {
        QString compact = heading;
        compact.remove(u' ');
        prnt1(double(RoundHalfEven((4000 - headingWidth / 2) / 2 + 100)), 100, 11, compact);
        prnt1(100, 300, 9, Module1::HeaderLineExtra1);
        prnt1(100, 500, 9, Module1::HeaderLineExtra2);
        prnt1(100, 700, 9, QStringLiteral("编号：") + number);
        prnt1(2000, 700, 9, QStringLiteral("时间：") + date);
        printer().Line(100, 950, 3900, 950);
        prnt1(100, 1000, 9, QStringLiteral("商品名称及规格"));
        prnt1(1000, 1200, 9, QStringLiteral("数量"));
        prnt1(1800, 1200, 9, QStringLiteral("单价"));
        prnt1(3000, 1200, 9, QStringLiteral("金额"));
        QString total = QStringLiteral("0");
        int n = 0;
        for (Recordset rs = db.Query(
                 QStringLiteral("select pinming, shuliang, danjia, jine from songhuodan where bianhao = ? "
                                "order by id"),
                 {number});
             !rs.Eof(); rs.MoveNext(), ++n) {
            const QString amount = moneyText(Val(rs.Text(QStringLiteral("jine"))));
            prnt1(100, 1400 + 400.0 * n, 9, rs.Text(QStringLiteral("pinming")));
            prnt1(1000, 1600 + 400.0 * n, 9, rs.Text(QStringLiteral("shuliang")));
            prnt1(1800, 1600 + 400.0 * n, 9, Format(Val(rs.Text(QStringLiteral("danjia"))), u"####0.000"));
            prnt1(3000, 1600 + 400.0 * n, 9, amount);
            total = moneyText(Val(total) + Val(amount));
        }
        printer().Line(100, 1600 + 400.0 * n, 3900, 1600 + 400.0 * n);
        prnt1(100, 1700 + 400.0 * n, 9, QStringLiteral("收款人：") + payee);
        prnt1(2000, 1700 + 400.0 * n, 9, QStringLiteral("合计金额：") + moneyText(Val(total)));
    });
}

} // namespace jxc
