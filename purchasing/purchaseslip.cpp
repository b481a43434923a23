/*
 * Checks an entered purchase, return or order line and stages it in songhuodantmp, gives out slip
 * numbers and product codes, and recalculates edited lines. stageSlipLine tests the form and size
 * of the figures first, then what needs the catalogue or the slip's earlier lines, and inserts
 * last. The new row's id goes into StagedLines, and these ids are what tie a staged row to its
 * slip; the helpers that read the staging table therefore take them and restrict their queries to
 * them.
 */
#include "purchasing/purchaseslip.h"

#include "common/lineprice.h"
#include "common/productcodes.h"
#include "common/stagedlines.h"
#include "platform/numbertext.h"
#include "purchasing/purchasecommit.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace jxc {

namespace {

// The supplier query for returns in purchasequeries.cpp compares against the same text, and
// lists::purchaseSuppliers leaves out fields by its first three characters, so a change here
// affects both.
const QString kReturnTo = QStringLiteral("退货给： ");

// Quantity, amount and remark are passed separately because a return stores them altered; the
// other values are taken from the entry unchanged.
qint64 insertLine(Connection &db, const QString &code, const PurchaseEntry &e, const QString &quantity,
                  const QString &amount, const QString &remark)
{
    db.Execute(QStringLiteral("insert into songhuodantmp (bianma, pinming, danwei, shuliang, danjia, jine, "
                              "beizhu, shijian) values (?, ?, ?, ?, ?, ?, ?, ?)"),
               {code, e.name, e.unit, quantity, e.price, amount, remark, e.date});
    // SQLite keeps this id per connection, so it must be read on the same connection before
    // another insert.
    return db.Query(QStringLiteral("select last_insert_rowid() as id"))
        .Text(QStringLiteral("id"))
        .toLongLong();
}

// A stored code as the line carries it: a number with fewer than eight digits gets its zeros.
QString eightDigits(const QString &stored)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,7}$"));
    const QString code = Trim(stored);
    // "1020003" becomes "01020003", while a code containing other characters, or with eight digits
    // or more, is only trimmed.
    return digits.match(code).hasMatch() ? code.rightJustified(8, QLatin1Char('0')) : code;
}

// What the slip already returns of a product (a positive quantity).
double returnedInSlip(Connection &db, const QList<qint64> &slipIds, const QString &code)
{
    if (slipIds.isEmpty())
        return 0;
    QVariantList params;
    const QString own = StagedLines::idCondition(slipIds, &params);
    // Bound after the slip's ids because its placeholder follows their condition in the statement.
    params << code;
    Recordset rs = db.Query(QStringLiteral("select coalesce(sum(cast(shuliang as real)), 0) as s from "
                                           "songhuodantmp where ") +
                                own + QStringLiteral(" and bianma = ? and cast(shuliang as real) < 0"),
                            params);
    // Returns are staged with negative quantities, so lines of -3 and -2 give 5.
    return -rs.Fields(QStringLiteral("s")).toDouble();
}

// No purchase document spells its total in capitals, so a line may reach what the number
// texts write exactly.
QString lineTooLarge(const PurchaseEntry &e)
{
    // Both figures are tested because they can differ: the commit books quantity × price, while
    // the staged line keeps the amount as entered.
    const double amount =
        std::max(std::abs(Val(Trim(e.quantity)) * Val(Trim(e.price))), std::abs(Val(e.amount)));
    if (WithinPlainAmount(amount))
        return {};
    return QStringLiteral("这一行的金额 %1 太大：一行的金额最多 %2 元，请检查数量和单价。")
        .arg(moneyText(amount), largestPlainAmount());
}

// The product's stock and value after the slip's lines of it and this one, as the commit books them.
QString stockTooLarge(Connection &db, const PurchaseEntry &e, const QList<qint64> &slipIds)
{
    const QString name = Trim(e.name);
    // A product that is not in the catalogue yet keeps these zeros, so its calculation starts from
    // nothing.
    double stock = 0;
    double cost = 0;
    Recordset product = db.Query(
        QStringLiteral("select shuliang, jinhuojia from pinming where pinming = ? order by id limit 1"),
        {name});
    if (!product.Eof()) {
        stock = Val(product.Text(QStringLiteral("shuliang")));
        cost = Val(product.Text(QStringLiteral("jinhuojia")));
    }
    QList<BookedLine> lines;
    if (!slipIds.isEmpty()) {
        QVariantList params;
        const QString own = StagedLines::idCondition(slipIds, &params);
        params << name;
        // The name is stored as typed but trimmed when a purchase is booked, hence the trim here.
        // The order by id replays the lines in the order they were staged.
        for (Recordset rs = db.Query(QStringLiteral("select shuliang, danjia from songhuodantmp where ") +
                                         own + QStringLiteral(" and trim(pinming, ' ') = ? order by id"),
                                     params);
             !rs.Eof(); rs.MoveNext())
            lines << bookedLine(SlipKind::Purchase, {}, name, {}, rs.Text(QStringLiteral("shuliang")),
                                rs.Text(QStringLiteral("danjia")), {}, {});
    }
    lines << bookedLine(SlipKind::Purchase, {}, name, {}, e.quantity, e.price, {}, {});
    ProductCost after;
    // Each line starts from the stock and cost the one before it left. With 10 in stock at 2, a
    // line of 10 at 3.000 gives 20 at (20 + 30) / 20 = 2.500, worth 50.00, and the next line goes
    // on from 20 at 2.500.
    for (const BookedLine &line : std::as_const(lines)) {
        after = MovingAverageCost(SlipKind::Purchase, stock, cost, line);
        stock = Val(after.stock);
        cost = Val(after.cost);
    }
    // Looks at the state after the last line only; the steps in between are not tested.
    if (!WithinPlainAmount(stock))
        return QStringLiteral("进了这一行，“%1”的库存数量就是 %2，太大了：库存最多 %3，请检查数量。")
            .arg(name, Trim(after.stock), largestPlainAmount());
    if (!WithinPlainAmount(Val(after.value)))
        return QStringLiteral("进了这一行，“%1”的库存金额就是 %2 元，太大了：最多 %3 元，请检查数量和单价。")
            .arg(name, Trim(after.value), largestPlainAmount());
    return {};
}

} // namespace

QString PurchaseSlipNumber(Connection &db)
{
    // Read as numbers: by text "1000000" sorts below "999999". The expression is spelt as its
    // index has it (SQLite matches the type name by its letters).
    Recordset rs = db.Query(QStringLiteral("select max(CAST(b AS REAL)) as b_max from jinhuo"));
    // An empty ledger gives Null, which reads as 0 and makes the first number "000001". The six
    // zeros are a minimum width, so 999999 is followed by "1000000". Nothing is reserved by this:
    // two windows can be shown the same number.
    return Format(rs.Fields(QStringLiteral("b_max")).toDouble() + 1, u"000000");
}

// Looks for a code in the catalogue, then among the slip's own lines, and asks for a new one only
// when both have none. The prefix matters in that last case alone. stageSlipLine takes an empty
// result to mean that the codes are used up.
QString ProductCode(Connection &db, const QString &prefix, const QString &name, const QList<qint64> &slipIds)
{
    const QString product = Trim(name);
    // Catalogue rows of this name without a code are passed over, so a later row can still supply
    // it.
    Recordset known = db.Query(QStringLiteral("select bianma from pinming where pinming = ? and "
                                              "coalesce(bianma, '') <> '' order by id limit 1"),
                               {product});
    if (!known.Eof())
        return eightDigits(known.Text(QStringLiteral("bianma")));
    if (!slipIds.isEmpty()) {
        // A new product staged twice in one slip is one product: one code.
        QVariantList params;
        const QString own = StagedLines::idCondition(slipIds, &params);
        params << product;
        Recordset staged = db.Query(QStringLiteral("select bianma from songhuodantmp where ") + own +
                                        QStringLiteral(" and trim(pinming, ' ') = ? and "
                                                       "coalesce(bianma, '') <> '' order by id limit 1"),
                                    params);
        if (!staged.Eof())
            return staged.Text(QStringLiteral("bianma"));
    }
    return nextProductCode(db, Trim(prefix), slipIds);
}

StagingOutcome stageSlipLine(Connection &db, SlipLine kind, const PurchaseEntry &e, StagedLines &slip,
                             bool newSlip)
{
    StagingOutcome out;
    // A supplier is required for a purchase only; a return without one is staged with just the
    // prefix as its remark.
    const bool anyEmpty = e.quantity.isEmpty() || e.price.isEmpty() || e.amount.isEmpty() ||
                          e.name.isEmpty() || e.unit.isEmpty() ||
                          (kind == SlipLine::Purchase && e.supplier.isEmpty());
    if (anyEmpty) {
        out.result = StagingOutcome::EmptyField;
        return out;
    }
    // The number boxes take digits and a point, but a paste of "1.2.3" passes key by key.
    if (!IsPlainDecimal(e.quantity, false) || !IsPlainDecimal(e.price, false)) {
        out.result = StagingOutcome::NotANumber;
        return out;
    }
    // The refusal is both message and flag: as long as it is empty, the line has passed.
    out.refusal = quantityTooLong(e.quantity);
    if (out.refusal.isEmpty())
        out.refusal = priceTooLong(e.price);
    if (!out.refusal.isEmpty()) {
        out.result = StagingOutcome::TooLarge;
        return out;
    }
    // Orders skip this limit as well as the catalogue and stock checks below. SlipKind has no
    // value for them, so they are not booked into stock by commitPurchaseSlip.
    if (kind != SlipLine::Order) {
        out.refusal = lineTooLarge(e);
        if (!out.refusal.isEmpty()) {
            out.result = StagingOutcome::TooLarge;
            return out;
        }
    }

    switch (kind) {
    case SlipLine::Purchase: {
        // Required even when the product already has a code and ProductCode will not use the
        // prefix.
        if (Trim(e.prefix).size() != 4) {
            out.result = StagingOutcome::NoCategory;
            return out;
        }
        // The previous slip has to go before the checks, or its lines would count towards this
        // product's stock and could lend it their code.
        if (newSlip)
            slip.discard(db);
        out.refusal = stockTooLarge(db, e, slip.still(db));
        if (!out.refusal.isEmpty()) {
            out.result = StagingOutcome::TooLarge;
            return out;
        }
        out.code = ProductCode(db, e.prefix, e.name, slip.still(db));
        if (out.code.isEmpty()) {
            out.result = StagingOutcome::CodesUsedUp;
            return out;
        }
        out.id = insertLine(db, out.code, e, e.quantity, e.amount, e.supplier);
        break;
    }
    case SlipLine::Return: {
        if (newSlip)
            slip.discard(db);
        Recordset product = db.Query(
            QStringLiteral("select bianma, shuliang from pinming where pinming = ? order by id limit 1"),
            {e.name});
        if (product.Eof()) {
            out.result = StagingOutcome::NotInCatalogue;
            return out;
        }
        out.code = product.Text(QStringLiteral("bianma"));
        const double stock = Val(product.Text(QStringLiteral("shuliang")));
        // The catalogue's stock stays the same while lines are merely staged, so earlier returns
        // in the slip are added in. With 10 in stock and 7 already staged, returning 3 passes and
        // 4 is refused.
        if (Val(Trim(e.quantity)) + returnedInSlip(db, slip.still(db), out.code) > stock) {
            out.result = StagingOutcome::StockShort;
            return out;
        }
        // The minus on quantity and amount is what marks a return for returnedInSlip and the
        // ledger's returns queries; the price stays as entered.
        out.id = insertLine(db, out.code, e, QStringLiteral("-") + e.quantity, QStringLiteral("-") + e.amount,
                            kReturnTo + e.supplier);
        break;
    }
    case SlipLine::Order:
        out.code = e.code;
        out.id = insertLine(db, out.code, e, e.quantity, e.amount, e.supplier);
        break;
    }
    // Every refusal has returned by now, so the slip only takes on ids of rows that were inserted.
    slip.add(out.id);
    return out;
}

EditedSlipLine editedSlipLine(bool returnEntry, const QString &quantity, const QString &price)
{
    EditedSlipLine line{quantity, QString()};
    const double q = Val(quantity);
    // Str puts a blank before a positive number, which has to go before the minus is set: "3"
    // becomes "-3". A quantity already negative, or 0, stays as typed.
    if (returnEntry && q > 0)
        line.quantity = QStringLiteral("-") + Trim(Str(q));
    // Calculated from the corrected quantity, so a return of "3" at "2.5" gives "-7.50".
    line.amount = Format(Val(line.quantity) * Val(price), u"###0.00");
    return line;
}

namespace lists {

RecordSource purchaseSuppliers()
{
    // Lines with a Null beizhu drop out as well, since a comparison with Null is not true.
    return {QStringLiteral("select distinct beizhu from jinhuo where substr(beizhu, 1, 3) <> '退货给' "
                           "order by beizhu"),
            {}};
}

RecordSource purchaseRemarks()
{
    return {QStringLiteral("select distinct beizhu from jinhuo order by beizhu"), {}};
}

RecordSource purchaseDates()
{
    return {QStringLiteral("select distinct shijian from jinhuo order by shijian desc"), {}};
}

RecordSource supplierShortNames()
{
    // Without distinct, a short name held by two supplier records is listed twice.
    return {QStringLiteral("select jianming from gonghuodanwei order by jianming"), {}};
}

} // namespace lists

} // namespace jxc
