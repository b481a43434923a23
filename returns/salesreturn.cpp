/*
 * A return is booked in two stages. Lines are checked, compared with what the customer still holds
 * and staged in songhuodantmp with negative quantity and amount; commitReturn then copies them to
 * songhuodan, writes the ledger row and the number, and raises the stock, in one transaction.
 * Because returns carry a minus sign, plain sums give the quantity left and the customer's
 * balance. The refund helpers work on texts and touch no database. stageReturnLine checks nothing
 * itself, so checkReturnLine and returnAllowed have to come before it.
 */
#include "returns/salesreturn.h"

#include "common/documentnumber.h"
#include "common/lineprice.h"
#include "common/stagedlines.h"
#include "platform/ado.h"
#include "platform/numbertext.h"
#include "platform/testhooks.h"
#include "printkit/amountincapitals.h"

#include <QRegularExpression>

#include <cmath>

namespace jxc {

namespace {

// The business columns of a document line, bianhao first, in the order of songhuodan.
const QString kLineColumns = QStringLiteral("bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine, "
                                            "beizhu, shijian, fahuoren, beiyong1, dingdan, beiyong4");

// Quantities compare in millionths, so that sums of decimal texts compare as the decimals do.
qint64 millionths(double v)
{
    // In doubles 0.7 - 0.4 falls just short of 0.3, so returning the remaining 0.3 would be
    // refused; as millionths both sides are 300000.
    return std::llround(v * 1e6);
}

double roundedQuantity(double v)
{
    return double(millionths(v)) / 1e6;
}

// The number the document is booked under: its own, unless a document carries it already.
QString numberToBook(Connection &db, const QString &number, const QVariant &prefix)
{
    if (!number.isEmpty() && !numberTaken(db, number))
        return number;
    return FreeDocumentNumber(db, prefix);
}

} // namespace

QString checkReturnLine(const ReturnLine &line, const QString &documentCustomer,
                        const QString &documentShipper, const QString &linesTotal)
{
    if (line.shipper.isEmpty() || line.customer.isEmpty() || line.quantity.isEmpty() ||
        line.price.isEmpty() || line.amount.isEmpty())
        return QStringLiteral("客户、发货人、数量、单价、金额不能空白！");
    // An empty document value means that no line has been added yet, so the first line may name
    // any customer and shipper.
    if (!documentCustomer.isEmpty() && line.customer != documentCustomer)
        return QStringLiteral("同一张单只能用一个客户！");
    if (!documentShipper.isEmpty() && line.shipper != documentShipper)
        return QStringLiteral("同一张单只能同一个发货人！");
    // The signs of a return are the program's: what is typed is what comes back.
    if (Val(Trim(line.quantity)) <= 0)
        return QStringLiteral("    数量不能为小于或等于 0    ");
    if (const QString tooLong = quantityTooLong(line.quantity); !tooLong.isEmpty())
        return tooLong;
    if (const QString tooLong = priceTooLong(line.price); !tooLong.isEmpty())
        return tooLong;
    const double amount = Val(Trim(line.amount));
    if (amount <= 0)
        return QStringLiteral("    单价、金额不能为 0    ");
    // The return print states its total in capitals, which go up to 999999.99.
    if (!AmountSpellable(amount))
        return QStringLiteral("这一行的金额 %1 太大：一行的金额最多 999999.99 元，请检查数量和单价。")
            .arg(moneyText(amount));
    if (!AmountSpellable(Val(linesTotal) + amount))
        return QStringLiteral("加上这一行，整张退货单的合计就超过 999999.99 元，单据上写不出大写金额。\n"
                              "请先确认这张退货单，再把其余的商品另开一张。");
    return {};
}

double quantityLeftToReturn(Connection &db, const QString &code, const QString &customer, const QString &name,
                            const QList<qint64> &documentIds)
{
    // Quantities are stored from text, hence the cast; coalesce turns a sum over no rows into 0,
    // which returnAllowed refuses.
    const QString sum = QStringLiteral("select coalesce(sum(cast(shuliang as real)), 0) as q from ");
    const QString same = QStringLiteral(" where bianma = ? and kehu = ? and pinming = ?");
    // A sale books the name trimmed: a blank typed about it is no other product.
    const QString booked = Trim(name);
    double left = db.Query(sum + QStringLiteral("songhuodan") + same, {code, customer, booked})
                      .Text(QStringLiteral("q"))
                      .toDouble();
    if (!documentIds.isEmpty()) {
        // idCondition adds its ids to params, so the three values of the shared condition must be
        // in it first, in the order of the question marks.
        QVariantList params{code, customer, booked};
        const QString own = StagedLines::idCondition(documentIds, &params);
        // Staged quantities are negative, so adding them lowers what is left: 10 bought and -4
        // staged leave 6. Without this, several lines of one document could return the same goods.
        left += db.Query(sum + QStringLiteral("songhuodantmp") + same + QStringLiteral(" and ") + own, params)
                    .Text(QStringLiteral("q"))
                    .toDouble();
    }
    return roundedQuantity(left);
}

bool returnAllowed(double left, double quantity)
{
    return millionths(left) > 0 && millionths(quantity) <= millionths(left);
}

QString returnRefusal(const QString &name, double left)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("  没有该客户购买  ") + name + QStringLiteral("  的记录，") + crlf +
           QStringLiteral("  或 所退商品的数量超出该客户购买的数量。") + crlf +
           QStringLiteral("  (共购买了： ") + Str(left) + QStringLiteral(" 件 )");
}

qint64 stageReturnLine(Connection &db, const ReturnLine &line)
{
    // The minus is put before the text, so quantity and amount must be positive here, as
    // checkReturnLine ensures; a typed "-3" would become "--3". The price stays unsigned.
    db.Execute(
        QStringLiteral("insert into songhuodantmp (kehu, bianma, pinming, danwei, shuliang, danjia, jine, "
                       "beizhu, bianhao, shijian, fahuoren) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {line.customer, line.code, Trim(line.name), line.unit, QStringLiteral("-") + Trim(line.quantity),
         line.price, QStringLiteral("-") + Trim(line.amount), QStringLiteral("退货"), line.number, line.date,
         line.shipper});
    return db.Query(QStringLiteral("select last_insert_rowid() as id"))
        .Text(QStringLiteral("id"))
        .toLongLong();
}

std::optional<double> customerBalance(Connection &db, const QString &customer)
{
    // An aggregate gives one row even without matches, so the count is what tells a customer with
    // no ledger rows from one whose balance is 0.
    Recordset rs =
        db.Query(QStringLiteral("select count(*) as n, coalesce(sum(cast(yingshou as real)), 0) - "
                                "coalesce(sum(cast(yishou as real)), 0) as b from xianjin where kehu = ?"),
                 {customer});
    if (rs.Text(QStringLiteral("n")).toLongLong() == 0)
        return std::nullopt;
    return rs.Text(QStringLiteral("b")).toDouble();
}

RefundSplit splitRefund(const QString &balance, const QString &total)
{
    // A balance of 500 and a total of 300 give "200.00" owed and "0" cash; 100 and 300 give "0.00"
    // and "200.00". A credit is paid out too: -50 and 300 give "350.00" cash.
    const double b = Val(Trim(balance));
    const double t = std::fabs(Val(Trim(total)));
    // What is still owed stands beside the balance and the cash, in their two decimals.
    if (b >= t)
        return {moneyText(b - t), QStringLiteral("0")};
    return {moneyText(0), moneyText(t - b)};
}

QString checkRefund(const QString &cash, const QString &balance, const QString &total)
{
    const double t = std::fabs(Val(Trim(total)));
    // With a balance of 100 and a total of 300 the proposal is 200, yet the full 300 may be paid
    // out; with a balance of -50 the proposal of 350 is the limit.
    const double proposal = t - Val(Trim(balance));
    const double bound = proposal > t ? proposal : t;
    const double c = Val(Trim(cash));
    // Whole cents are compared, so cash equal to the limit is not refused over a binary remainder.
    const auto cents = [](double v) { return std::llround(v * 100); };
    if (cents(c) < 0 || cents(c) > cents(bound))
        return QStringLiteral("实退现金不能小于 0，也不能大于 %1 元！").arg(moneyText(bound));
    return {};
}

ReturnOutcome commitReturn(Connection &db, const ReturnLedgerRow &row, const QList<qint64> &stagedIds,
                           const QVariant &numberPrefix)
{
    ReturnOutcome outcome;
    if (stagedIds.isEmpty()) {
        outcome.result = ReturnOutcome::NoLines;
        return outcome;
    }
    // own holds the placeholders and ids their values, so the statements below that use own bind
    // ids as well; the update puts the new number before them.
    QVariantList ids;
    const QString own = StagedLines::idCondition(stagedIds, &ids);

    // Everything up to t.commit() stands or falls together; leaving earlier, by return or
    // exception, commits nothing.
    Transaction t(db);
    struct Line
    {
        QString name, quantity, code;
    };
    QList<Line> lines;
    // Read into memory before the writes, with names trimmed because the catalogue is searched by
    // exact name.
    for (Recordset rs =
             db.Query(QStringLiteral("select pinming, shuliang, bianma from songhuodantmp where ") + own +
                          QStringLiteral(" order by id"),
                      ids);
         !rs.Eof(); rs.MoveNext())
        lines.append({Trim(rs.Text(QStringLiteral("pinming"))), rs.Text(QStringLiteral("shuliang")),
                      rs.Text(QStringLiteral("bianma"))});
    if (lines.isEmpty()) {
        outcome.result = ReturnOutcome::NoLines;
        return outcome;
    }

    // The lines take the number booked, staged too, so that the print shows it.
    const QString number = numberToBook(db, row.number, numberPrefix);
    db.Execute(QStringLiteral("update songhuodantmp set bianhao = ? where ") + own,
               QVariantList{number} + ids);
    db.Execute(QStringLiteral("insert into songhuodan (") + kLineColumns + QStringLiteral(") select ") +
                   kLineColumns + QStringLiteral(" from songhuodantmp where ") + own +
                   QStringLiteral(" order by id"),
               ids);
    testhooks::pausePoint("return");

    const QString receivable = QStringLiteral("-") + Trim(row.total);
    // Both ledger amounts of a return are negative: a total of 300 with cash of 200 books -300 and
    // -200, and qiankuan becomes -100, the amount by which the debt falls. Cash that is zero or
    // already negative is kept as it is.
    QString cash = Trim(row.cash);
    if (cash.isEmpty())
        cash = QStringLiteral("0");
    else if (Val(cash) > 0)
        cash = QStringLiteral("-") + cash;
    db.Execute(QStringLiteral("insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, "
                              "shoukuanren, shijian, yuangong) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {number, row.customer, QStringLiteral("退货"), receivable, cash,
                Str(Val(receivable) - Val(cash)), row.payee, row.date, row.staff});
    // Inside the transaction, so the number is recorded as used exactly when the document is
    // booked.
    db.Execute(QStringLiteral("insert into bianhao (bianhao) values (?)"), {number});

    // Each line reads the stock that the line before it left.
    for (const Line &line : std::as_const(lines)) {
        Recordset product = db.Query(
            QStringLiteral("select shuliang, jinhuojia from pinming where pinming = ? order by id limit 1"),
            {line.name});
        double stock = 0;
        double cost = 0;
        if (product.Eof()) {
            // Gone from the catalogue since the sale: back in under the line's code, as a sale
            // makes a new product.
            db.Execute(QStringLiteral("insert into pinming (pinming, bianma, danwei, jinhuojia, xiaoshoujia, "
                                      "shuliang, jine, shangxian, xiaxian) "
                                      "values (?, ?, '', '0', '0', '0', '0', '0', '0')"),
                       {line.name, line.code});
        } else {
            stock = Val(product.Text(QStringLiteral("shuliang")));
            cost = Val(product.Text(QStringLiteral("jinhuojia")));
        }
        // The line's quantity is negative, so subtracting it raises the stock: 5 - (-2) is 7,
        // worth 24.50 at a cost of 3.5. From -10, a return of 3 leaves -7 and the value is written
        // as 0.
        const double now = stock - Val(line.quantity);
        const double value = now >= 0 ? Val(moneyText(now * cost)) : 0.0;
        db.Execute(QStringLiteral("update pinming set shuliang = ?, jine = ? where pinming = ?"),
                   {Str(now), Str(value), line.name});
    }
    t.commit();
    outcome.lines = int(lines.size());
    outcome.number = number;
    outcome.cash = cash;
    return outcome;
}

} // namespace jxc
