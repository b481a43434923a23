/*
 * Books the staged lines of one slip, a purchase or a return, into the ledger table jinhuo and
 * carries each line into the catalogue table pinming. commitPurchaseSlip first has refusalOf check
 * every line, then turns each into a BookedLine, whose rounded figures serve both the ledger row
 * and the stock, cost and value worked out by MovingAverageCost. A purchase finds its product by
 * name and may add products and suppliers, while a return finds it by code and adds neither. All
 * of it runs in one Transaction, and a refusal returns before the commit.
 */
#include "purchasing/purchasecommit.h"

#include "common/lineprice.h"
#include "common/stagedlines.h"
#include "platform/ado.h"
#include "platform/numbertext.h"
#include "platform/testhooks.h"
#include "purchasing/purchaseslip.h"

#include <cmath>

namespace jxc {

namespace {

// One staged line, kept as text so that refusalOf can judge what was typed before Val turns it
// into a number. The supplier comes from the column beizhu.
struct StagedRow
{
    QString code, name, unit, quantity, price, supplier, date;
};

// Returns the message for the first rule the line breaks, or an empty string if it can be booked.
// The position, counted from 1, appears only where the name is missing, since the other messages
// can name the product.
QString refusalOf(SlipKind kind, const StagedRow &row, int position)
{
    const QString product = Trim(row.name);
    if (product.isEmpty())
        return QStringLiteral("第 %1 行没有商品名称，此单不能%2。请在表格中补上或删除这一行。")
            .arg(position)
            .arg(kind == SlipKind::Purchase ? QStringLiteral("入库") : QStringLiteral("退货"));
    // This test comes before the amount check below, which multiplies what Val makes of the two
    // texts.
    if (!IsPlainDecimal(row.quantity, true) || !IsPlainDecimal(row.price, true))
        return QStringLiteral("商品“%1”的数量或单价不是数字，请在表格中改正。").arg(product);
    if (const QString tooLong = quantityTooLong(row.quantity); !tooLong.isEmpty())
        return QStringLiteral("商品“%1”的").arg(product) + tooLong;
    if (const QString tooLong = priceTooLong(row.price); !tooLong.isEmpty())
        return QStringLiteral("商品“%1”的").arg(product) + tooLong;
    // A cell edited in the grid after staging passes no entry check.
    if (const double amount = Val(row.quantity) * Val(row.price); !WithinPlainAmount(amount))
        return QStringLiteral("商品“%1”这一行的金额 %2 太大：一行的金额最多 %3 元，请在表格中改正。")
            .arg(product, moneyText(std::abs(amount)), largestPlainAmount());
    // A purchase gives the product the line's code, a return finds the product by it.
    if (Trim(row.code).isEmpty())
        return QStringLiteral("商品“%1”没有商品编号，请在表格中填写。").arg(product);
    return {};
}

} // namespace

// Builds the figures that are booked. The name is trimmed for a purchase because it is the key to
// the catalogue there; a return goes by its code and keeps the name as staged.
BookedLine bookedLine(SlipKind kind, const QString &code, const QString &name, const QString &unit,
                      const QString &quantity, const QString &price, const QString &supplier,
                      const QString &date)
{
    BookedLine line;
    line.code = code;
    line.name = kind == SlipKind::Purchase ? Trim(name) : name;
    line.unit = unit;
    line.quantity = quantity;
    line.price = Format(Val(price), u"####0.000");
    // The amount uses the price already rounded to three decimals, so it agrees with the price in
    // the ledger: 1000 at 1.2344 is booked as 1.234 and 1234, not 1234.4.
    line.amount = moneyText(Val(line.price) * Val(line.quantity));
    line.supplier = supplier;
    line.date = date;
    return line;
}

// Adds the line to the stock for both kinds, so a return lowers stock and value only through a
// negative quantity. With 10 in stock at 2, buying 5 at 3.5 gives 15 at (20 + 17.5) / 15 = 2.5,
// worth 37.5.
ProductCost MovingAverageCost(SlipKind kind, double stock, double cost, const BookedLine &line)
{
    const double q = Val(line.quantity);
    const double p = Val(line.price);
    const double a = Val(line.amount);
    const double n = stock + q;
    double c = 0;
    // A purchase that meets negative stock, or leaves none or less, takes the line's price, as
    // there is nothing meaningful to average: -2 in stock and 5 bought at 3 give 3 at cost 3. A
    // return falls back on the price only when the stock reaches zero, which also avoids dividing
    // by zero.
    if (kind == SlipKind::Purchase)
        c = (n < 0 || stock < 0 || n == 0) ? p : (cost * stock + a) / n;
    else
        c = n != 0 ? (cost * stock + a) / n : p;
    const QString costText = Format(c, u"####0.000");
    const bool valuedAtZero = kind == SlipKind::Purchase && n < 0;
    // The value comes from the rounded cost, so stock times the stored cost reproduces it. Stock
    // of 10 at 2 less 4 returned at 2.5 leaves 6 at 1.667, and 10.002 goes to moneyText.
    const double value = valuedAtZero ? 0 : Val(moneyText(Val(costText) * n));
    return {Str(n), Str(Val(costText)), Str(value)};
}

PurchaseCommitOutcome commitPurchaseSlip(Connection &db, const PurchaseCommit &commit)
{
    PurchaseCommitOutcome out;
    const bool purchase = commit.kind == SlipKind::Purchase;
    QVariantList ids;
    const QString own = StagedLines::idCondition(commit.slipIds, &ids);

    Transaction t(db);
    // The grid's current line: its amount follows its quantity and price as edited.
    if (commit.currentRow != 0 && commit.slipIds.contains(commit.currentRow)) {
        // This touches the staging table only; the ledger amount is worked out afresh by
        // bookedLine.
        Recordset cur = db.Query(QStringLiteral("select shuliang, danjia from songhuodantmp where id = ?"),
                                 {commit.currentRow});
        if (!cur.Eof())
            db.Execute(
                QStringLiteral("update songhuodantmp set jine = ? where id = ?"),
                {Format(Val(cur.Text(QStringLiteral("danjia"))) * Val(cur.Text(QStringLiteral("shuliang"))),
                        u"###0.00"),
                 commit.currentRow});
    }

    // The order by id fixes the positions named in refusals and the order in which lines change
    // the stock.
    QList<StagedRow> rows;
    for (Recordset rs = db.Query(QStringLiteral("select bianma, pinming, danwei, shuliang, danjia, beizhu, "
                                                "shijian from songhuodantmp where ") +
                                     own + QStringLiteral(" order by id"),
                                 ids);
         !rs.Eof(); rs.MoveNext())
        rows.append({rs.Text(QStringLiteral("bianma")), rs.Text(QStringLiteral("pinming")),
                     rs.Text(QStringLiteral("danwei")), rs.Text(QStringLiteral("shuliang")),
                     rs.Text(QStringLiteral("danjia")), rs.Text(QStringLiteral("beizhu")),
                     rs.Text(QStringLiteral("shijian"))});
    if (rows.isEmpty()) {
        out.result = PurchaseCommitOutcome::NoLines;
        return out;
    }

    // Nothing is written until every line can be booked.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QString refusal = refusalOf(commit.kind, rows.at(i), int(i) + 1);
        // This lookup ensures that a return finds its product in the booking loop, where a missing
        // one would be inserted as new.
        if (refusal.isEmpty() && !purchase &&
            db.Query(QStringLiteral("select id from pinming where bianma = ? limit 1"), {rows.at(i).code})
                .Eof())
            refusal =
                QStringLiteral("商品“%1”（编号 %2）已不在商品库中，此单不能退货。请在表格中删除这一行。")
                    .arg(rows.at(i).name, rows.at(i).code);
        if (!refusal.isEmpty()) {
            out.result = PurchaseCommitOutcome::Refused;
            out.refusal = refusal;
            return out;
        }
    }

    // One slip, one number: a number that another slip has taken meanwhile gives way to the next.
    out.number = purchase ? Trim(Format(Val(commit.number), u"000000")) : Trim(commit.number);
    // This must run before the first insert, or the slip's own rows would make its number look
    // taken. The caller has to read the number from out, as it may differ from the one passed in.
    if (!db.Query(QStringLiteral("select id from jinhuo where b = ? limit 1"), {out.number}).Eof())
        out.number = PurchaseSlipNumber(db);

    for (const StagedRow &row : std::as_const(rows)) {
        const BookedLine line = bookedLine(commit.kind, row.code, row.name, row.unit, row.quantity, row.price,
                                           row.supplier, row.date);
        db.Execute(QStringLiteral("insert into jinhuo (b, bianma, pinming, danwei, shuliang, danjia, jine, "
                                  "beizhu, shijian, jingshouren) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {out.number, line.code, line.name, line.unit, line.quantity, line.price, line.amount,
                    line.supplier, line.date, commit.operatorName});
        testhooks::pausePoint("purchase");
        // Each line reads what the line before it left.
        const QString key = purchase ? QStringLiteral("pinming") : QStringLiteral("bianma");
        const QString keyValue = purchase ? line.name : line.code;
        Recordset product = db.Query(QStringLiteral("select shuliang, jinhuojia from pinming where ") + key +
                                         QStringLiteral(" = ? order by id limit 1"),
                                     {keyValue});
        if (product.Eof()) {
            // Only a purchase gets here: the product is new to the catalogue.
            db.Execute(
                QStringLiteral("insert into pinming (bianma, pinming, danwei, shuliang, jinhuojia, jine) "
                               "values (?, ?, ?, ?, ?, ?)"),
                {line.code, line.name, line.unit, line.quantity, line.price, line.amount});
        } else {
            const ProductCost after =
                MovingAverageCost(commit.kind, Val(product.Text(QStringLiteral("shuliang"))),
                                  Val(product.Text(QStringLiteral("jinhuojia"))), line);
            // A purchase also gives the product the line's code, by which later returns find it;
            // the unit in the catalogue is left alone.
            if (purchase)
                db.Execute(
                    QStringLiteral("update pinming set shuliang = ?, jinhuojia = ?, jine = ?, bianma = ? "
                                   "where pinming = ?"),
                    {after.stock, after.cost, after.value, line.code, line.name});
            else
                db.Execute(QStringLiteral("update pinming set shuliang = ?, jinhuojia = ?, jine = ? "
                                          "where bianma = ?"),
                           {after.stock, after.cost, after.value, line.code});
        }
        // Checked line by line, so a new supplier on two lines is added once: the second line
        // finds the row of the first.
        if (purchase && db.Query(QStringLiteral("select id from gonghuodanwei where jianming = ? limit 1"),
                                 {line.supplier})
                            .Eof())
            db.Execute(QStringLiteral("insert into gonghuodanwei (jianming) values (?)"), {line.supplier});
    }
    t.commit();
    out.lines = int(rows.size());
    return out;
}

} // namespace jxc
