#include "app/payment.h"

#include "common/documentnumber.h"
#include "common/stagedlines.h"
#include "platform/ado.h"
#include "platform/numbertext.h"
#include "platform/testhooks.h"

#include <QStringList>

namespace jxc {

namespace {

const QString kLineColumns = salesLineColumns();

bool exists(Connection &db, const QString &sql, const QString &value)
{
    return !db.Query(sql, {value}).Eof();
}

} // namespace

QString checkPayment(const QString &total, const QString &received)
{
    if (total.isEmpty())
        return QStringLiteral("没有数据！");
    if (received.isEmpty())
        return QStringLiteral("金额不能为空！");
    if (Val(received) > Val(total))
        return QStringLiteral("收款数不能大于应收款");
    if (Val(received) < 0)
        return QStringLiteral("收款数不能小于0");
    return {};
}

PaymentOutcome commitSale(Connection &db, const SaleLedgerRow &sale, const QList<qint64> &stagedIds,
                          const QVariant &numberPrefix)
{
    PaymentOutcome outcome;
    if (stagedIds.isEmpty()) {
        outcome.result = PaymentOutcome::NoLines;
        return outcome;
    }
    QVariantList ids;
    const QString own = StagedLines::idCondition(stagedIds, &ids);

    Transaction t(db);
    struct Line
    {
        QString name, quantity, code, unit;
    };
    QList<Line> lines;
    {
        Recordset rs =
            db.Query(QStringLiteral("select kehu, pinming, shuliang, bianma, danwei from songhuodantmp "
                                    "where ") +
                         own + QStringLiteral(" order by id"),
                     ids);
        for (; !rs.Eof(); rs.MoveNext()) {
            if (rs.Text(QStringLiteral("kehu")) != sale.customer) {
                outcome.result = PaymentOutcome::OtherCustomer;
                return outcome;
            }
            lines.append({Trim(rs.Text(QStringLiteral("pinming"))), rs.Text(QStringLiteral("shuliang")),
                          rs.Text(QStringLiteral("bianma")), rs.Text(QStringLiteral("danwei"))});
        }
    }
    if (lines.isEmpty()) {
        outcome.result = PaymentOutcome::NoLines;
        return outcome;
    }

    // The number is checked here, inside the transaction: one taken meanwhile (another counter, a
    // repayment while the sale stood open) gives way to the next free one, and the lines go under
    // the number booked, whatever number they were staged under.
    const QString number = sale.number.isEmpty() || numberTaken(db, sale.number)
                               ? FreeDocumentNumber(db, numberPrefix)
                               : sale.number;
    QString copied = kLineColumns;
    copied.replace(QStringLiteral("bianhao, "), QStringLiteral("?, "));
    db.Execute(QStringLiteral("insert into songhuodan (") + kLineColumns + QStringLiteral(") select ") +
                   copied + QStringLiteral(" from songhuodantmp where ") + own +
                   QStringLiteral(" order by id"),
               QVariantList{number} + ids);
    testhooks::pausePoint("payment");
    db.Execute(QStringLiteral(
                   "insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shoukuanren, "
                   "shijian, yuangong, y1, y2) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {number, sale.customer, QStringLiteral("发货"), sale.total, sale.received, sale.owed,
                sale.payee, sale.date, sale.staff, sale.discount, sale.profit});
    if (!exists(db, QStringLiteral("select id from kehu where kehu = ? limit 1"), sale.customer))
        db.Execute(QStringLiteral("insert into kehu (kehu) values (?)"), {sale.customer});
    db.Execute(QStringLiteral("insert into bianhao (bianhao) values (?)"), {number});

    // Each line reads the stock that the line before it left.
    for (const Line &line : std::as_const(lines)) {
        Recordset product = db.Query(
            QStringLiteral("select shuliang, jinhuojia from pinming where pinming = ? order by id limit 1"),
            {line.name});
        double stock = 0;
        double cost = 0;
        if (product.Eof()) {
            // Deleted since the line was added: back into the catalogue as the add step makes it.
            db.Execute(QStringLiteral(
                           "insert into pinming (pinming, bianma, danwei, jinhuojia, xiaoshoujia, shuliang, "
                           "jine, shangxian, xiaxian) values (?, ?, '', '0', '0', '0', '0', '0', '0')"),
                       {line.name, line.code});
        } else {
            stock = Val(product.Text(QStringLiteral("shuliang")));
            cost = Val(product.Text(QStringLiteral("jinhuojia")));
        }
        const double left = stock - Val(line.quantity);
        const double value = left >= 0 ? Val(moneyText(left * cost)) : 0.0;
        // A line without a unit says nothing of the product's unit: it never empties the
        // catalogue's, while a product first met at the counter takes the unit of its first sale.
        db.Execute(QStringLiteral("update pinming set shuliang = ?, jine = ?, bianma = ?, "
                                  "danwei = coalesce(nullif(?, ''), danwei) where pinming = ?"),
                   {Str(left), Str(value), line.code, line.unit, line.name});
    }

    db.Execute(QStringLiteral("delete from songhuodantmp where ") + own, ids);
    outcome.nextNumber = FreeDocumentNumber(db, numberPrefix);
    t.commit();
    outcome.lines = int(lines.size());
    outcome.number = number;
    return outcome;
}

} // namespace jxc
