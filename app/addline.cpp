/*
 * Checks one entry line of a document, works out its profit and stages it in the database. Nothing
 * here shows a message: checkLine hands the refusal back as text, and an empty string lets the
 * line through. stageLine does not repeat those checks, so a caller has to run checkLine first; it
 * calls lineProfit itself and stores the result with the row. The fields stay text throughout and
 * are turned into numbers with Val where arithmetic needs them.
 */
#include "app/addline.h"

#include "common/lineprice.h"
#include "common/productcodes.h"
#include "common/productlookup.h"
#include "platform/ado.h"
#include "platform/numbertext.h"
#include "printkit/amountincapitals.h"

namespace jxc {

// The tests run in order and the first failure is returned, so the totals at the end work with an
// amount already known to be neither blank nor zero.
QString checkLine(const DocumentLine &line, const QString &documentCustomer, const QString &documentShipper,
                  const QString &linesTotal)
{
    if (line.customer.isEmpty() || line.shipper.isEmpty() || line.amount.isEmpty() || line.price.isEmpty() ||
        line.quantity.isEmpty())
        return QStringLiteral("客户、发货人、数量、单价、金额不能空白！");
    if (Val(Trim(line.amount)) == 0)
        return QStringLiteral("    单价、金额不能为 0    ");
    if (Val(Trim(line.quantity)) <= 0)
        return QStringLiteral("    数量不能为小于或等于 0    ");
    if (const QString tooLong = quantityTooLong(line.quantity); !tooLong.isEmpty())
        return tooLong;
    if (const QString tooLong = priceTooLong(line.price); !tooLong.isEmpty())
        return tooLong;
    // An empty document customer means that no line has been added yet, so the first line may
    // bring its own.
    if (!documentCustomer.isEmpty() && documentCustomer != line.customer)
        return QStringLiteral("同一张单只能用一个客户！");
    if (!documentShipper.isEmpty() && documentShipper != line.shipper)
        return QStringLiteral("同一张单只能同一个发货人！");
    // A line without a product name would stage a nameless product.
    if (Trim(line.name).isEmpty())
        return QStringLiteral("品名及规格不能空白！");
    // The bill states its total in capitals, which go up to 999999.99.
    const double amount = Val(Trim(line.amount));
    if (!AmountSpellable(amount))
        return QStringLiteral("这一行的金额 %1 太大：一行的金额最多 999999.99 元，请检查数量和单价。")
            .arg(moneyText(amount));
    // With 999000 already added, a line of 1500 passes the test above but is refused here, because
    // 1000500 is over the limit.
    if (!AmountSpellable(Val(linesTotal) + amount))
        return QStringLiteral("加上这一行，整张单的合计就超过 999999.99 元，单据上写不出大写金额。\n"
                              "请先收款，再把其余的商品另开一张单。");
    return {};
}

QString lineProfit(const DocumentLine &line)
{
    const double quantity = Val(line.quantity);
    // An amount typed over is what the line books: its profit is what that amount brings in over
    // the cost, never what the price would have brought.
    const double amount = Val(Trim(line.amount));
    // With price 10, quantity 3 and cost 7, an amount typed as 27 instead of 30 gives 27 - 21 = 6,
    // where the price would give 9.
    if (amount != Val(LineAmount(line.price, line.quantity)))
        return moneyText(amount - Val(line.cost) * quantity);
    return moneyText((Val(line.price) - Val(line.cost)) * quantity);
}

StagedLine stageLine(Connection &db, const DocumentLine &line)
{
    const QString name = Trim(line.name);
    StagedLine staged;
    Transaction t(db);
    if (const std::optional<QString> found = productCodeByName(db, name)) {
        staged.code = *found;
    } else {
        staged.code = nextProductCode(db, QStringLiteral("1001"));
        // Leaves before the insert and the commit; the caller recognises this case by the id that
        // is still 0.
        if (staged.code.isEmpty())
            return staged;
        staged.newProduct = true;
    }
    staged.profit = lineProfit(line);
    db.Execute(
        QStringLiteral(
            "insert into songhuodantmp (kehu, bianma, pinming, danwei, shuliang, danjia, jine, beizhu, "
            "bianhao, shijian, fahuoren, beiyong1) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {line.customer, staged.code, name, line.unit, line.quantity, line.price, line.amount, line.remark,
         line.number, line.date, line.shipper, staged.profit});
    // Must follow the insert directly: it returns the connection's latest row id, which the
    // inserts below would replace.
    staged.id =
        db.Query(QStringLiteral("select last_insert_rowid() as id")).Text(QStringLiteral("id")).toLongLong();
    if (staged.newProduct)
        db.Execute(
            QStringLiteral(
                "insert into pinming (pinming, bianma, danwei, jinhuojia, xiaoshoujia, shuliang, jine, "
                "shangxian, xiaxian) values (?, ?, '', '0', '0', '0', '0', '0', '0')"),
            {name, staged.code});
    if (db.Query(QStringLiteral("select id from danwei where danwei = ? limit 1"), {line.unit}).Eof())
        db.Execute(QStringLiteral("insert into danwei (danwei) values (?)"), {line.unit});
    if (db.Query(QStringLiteral("select id from fahuoren where fahuoren = ? limit 1"), {line.shipper}).Eof())
        db.Execute(QStringLiteral("insert into fahuoren (fahuoren) values (?)"), {line.shipper});
    t.commit();
    return staged;
}

} // namespace jxc
