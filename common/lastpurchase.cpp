/*
 * Finds the line a customer last bought of a product and words it as a note. lastPurchase reads
 * one row and LastPurchaseNote formats it, or says that there is none.
 */
#include "common/lastpurchase.h"

#include "platform/ado.h"
#include "platform/numbertext.h"

namespace jxc {

std::optional<LastPurchase> lastPurchase(Connection &db, const QString &code, const QString &customer)
{
    // "Last" goes by bianhao and not by shijian, so a higher number wins over a later date. If one
    // document holds the product on several lines, which of them is returned is left open.
    Recordset rs =
        db.Query(QStringLiteral(
                     "select * from songhuodan where bianma = ? and kehu = ? order by bianhao desc limit 1"),
                 {code, customer});
    if (rs.Eof())
        return std::nullopt;
    const auto field = [&rs](const char *name) { return Trim(rs.Text(QString::fromLatin1(name))); };
    return LastPurchase{field("kehu"),    field("bianhao"),  field("pinming"),
                        field("shijian"), field("shuliang"), field("danjia")};
}

QString LastPurchaseNote(const std::optional<LastPurchase> &purchase)
{
    if (!purchase)
        return QStringLiteral("没有该客户购买此商品的记录！");
    const QString crlf = QStringLiteral("\r\n");
    // The price alone is reformatted, "12.5" becoming "12.500"; the other texts appear as stored.
    return QStringLiteral("          客户最近交易信息") + crlf + crlf + QStringLiteral("客户名称：") +
           purchase->customer + crlf + QStringLiteral("单据编号：") + purchase->number + crlf +
           QStringLiteral("商品名称：") + purchase->product + crlf + QStringLiteral("    时间：") +
           purchase->date + crlf + QStringLiteral("    数量：") + purchase->quantity + crlf +
           QStringLiteral("    单价：") + Format(Val(purchase->price), u"###0.000") + crlf;
}

} // namespace jxc
