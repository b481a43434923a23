/*
 * Changes or removes committed documents directly in their tables. Each correction opens its
 * transaction first, reads and checks what it needs, and writes only then; a return before
 * commit() leaves the data as it was. The two voids share one path: readLines, missingProduct,
 * then moveStock for each line, with the rows zeroed and marked. writeOffLine leaves the stock
 * quantity alone and can shift the product's cost instead, and deleteDocument touches no product
 * at all. The lookups at the end only read.
 */
#include "maintenance/documentcorrections.h"

#include "platform/ado.h"
#include "platform/numbertext.h"

#include <QList>

namespace jxc {

namespace {

const QString kZero = QStringLiteral(" 0");

struct StoredLine
{
    QVariant name; // as stored, so that the updates find exactly these lines
    double quantity = 0;
};

// The statement has to select pinming and shuliang. The rows are copied into a list so that the
// quantities outlast the updates that later zero them.
QList<StoredLine> readLines(Connection &db, const QString &sql, const QString &number)
{
    QList<StoredLine> lines;
    for (Recordset rs = db.Query(sql, {number}); !rs.Eof(); rs.MoveNext())
        lines.append({rs.Fields(QStringLiteral("pinming")), Val(rs.Text(QStringLiteral("shuliang")))});
    return lines;
}

// The first line whose product is not in the catalogue, checked before anything is written.
std::optional<QString> missingProduct(Connection &db, const QList<StoredLine> &lines)
{
    // In SQL a comparison with Null never holds, so a line without a name counts as missing
    // without a query. It is reported as an empty text, which the optional keeps apart from
    // "nothing missing".
    for (const StoredLine &line : lines) {
        if (line.name.isNull() ||
            db.Query(QStringLiteral("select 1 from pinming where pinming = ? limit 1"), {line.name}).Eof())
            return line.name.toString();
    }
    return std::nullopt;
}

CorrectionOutcome refusal(CorrectionOutcome::Result result, const QString &missing = {})
{
    CorrectionOutcome outcome;
    outcome.result = result;
    outcome.missing = missing;
    return outcome;
}

QString twoDecimals(double v)
{
    // Val and Str turn the rounded text into the stored number form, so 12.5 is written as " 12.5"
    // without a padding zero.
    return Str(Val(moneyText(v)));
}

// Moves the stock of every product of the line's name by `change`; the value follows at the
// first product's cost, and is 0 while the stock is below zero.
void moveStock(Connection &db, const QVariant &name, double change)
{
    // There is no Eof test because both callers have already passed every line through
    // missingProduct in the same transaction.
    Recordset product = db.Query(
        QStringLiteral("select shuliang, jinhuojia from pinming where pinming = ? order by id limit 1"),
        {name});
    const double stock = Val(product.Text(QStringLiteral("shuliang"))) + change;
    const double cost = Val(product.Text(QStringLiteral("jinhuojia")));
    // Stock 10 at cost 2.5 with a change of -3 becomes 7 with value 17.5; with a change of -12 it
    // becomes -2 and the value is written as zero.
    db.Execute(QStringLiteral("update pinming set shuliang = ?, jine = ? where pinming = ?"),
               {Str(stock), stock >= 0 ? twoDecimals(cost * stock) : kZero, name});
}

// The marker overwrites the customer, so the old name is gone from these rows. A number without
// ledger rows is no error: the update then matches nothing.
void zeroLedger(Connection &db, const QString &number, const QString &marker)
{
    db.Execute(
        QStringLiteral("update xianjin set kehu = ?, yingshou = ?, yishou = ?, qiankuan = ?, y1 = ?, y2 = ? "
                       "where bianhao = ?"),
        {marker, kZero, kZero, kZero, kZero, kZero, number});
}

// One call covers every line of the document that has this name, so a product listed twice is
// zeroed at its first turn.
void zeroSoldLines(Connection &db, const QString &number, const QVariant &name, const QString &marker)
{
    db.Execute(
        QStringLiteral("update songhuodan set kehu = ?, shuliang = ?, danjia = ?, jine = ?, beiyong1 = ? "
                       "where bianhao = ? and pinming = ?"),
        {marker, kZero, kZero, kZero, kZero, number, name});
}

} // namespace

QString correctionMarker(const QString &note)
{
    return QStringLiteral("说明：") + Trim(note);
}

CorrectionOutcome voidSale(Connection &db, const QString &number, const QString &note)
{
    const QString n = Trim(number);
    const QString marker = correctionMarker(note);
    Transaction t(db);
    // A sale voided before passes through here again, but its lines now hold quantity 0, so its
    // stock does not move a second time.
    const QList<StoredLine> lines = readLines(
        db, QStringLiteral("select pinming, shuliang from songhuodan where bianhao = ? order by id"), n);
    if (lines.isEmpty())
        return refusal(CorrectionOutcome::NoDocument);
    if (const std::optional<QString> missing = missingProduct(db, lines))
        return refusal(CorrectionOutcome::MissingProduct, *missing);
    // The quantities come from the list, not from the table: with two lines of one product, 3 and
    // 2, the first turn adds 3 and zeroes both rows, and the second still adds its 2, making 5.
    for (const StoredLine &line : lines) {
        moveStock(db, line.name, line.quantity);
        zeroSoldLines(db, n, line.name, marker);
    }
    zeroLedger(db, n, marker);
    t.commit();
    return {};
}

CorrectionOutcome voidPurchase(Connection &db, const QString &number, const QString &note)
{
    const QString n = Trim(number);
    Transaction t(db);
    const QList<StoredLine> lines =
        readLines(db, QStringLiteral("select pinming, shuliang from jinhuo where b = ? order by id"), n);
    if (lines.isEmpty())
        return refusal(CorrectionOutcome::NoDocument);
    if (const std::optional<QString> missing = missingProduct(db, lines))
        return refusal(CorrectionOutcome::MissingProduct, *missing);
    // The sign is turned round against voidSale: voiding a purchase of 5 takes a stock of 20 to
    // 15, and voiding a return of -5 takes it to 25.
    for (const StoredLine &line : lines)
        moveStock(db, line.name, -line.quantity);
    // One statement is enough here, since every line of the number is zeroed whatever its product.
    db.Execute(QStringLiteral("update jinhuo set beizhu = ?, shuliang = ?, danjia = ?, jine = ? where b = ?"),
               {correctionMarker(note), kZero, kZero, kZero, n});
    t.commit();
    return {};
}

CorrectionOutcome writeOffLine(Connection &db, const WriteOff &w)
{
    const QString number = Trim(w.number);
    const QString code = Trim(w.code);
    CorrectionOutcome outcome;
    Transaction t(db);
    Recordset line = db.Query(QStringLiteral("select pinming, shuliang, jine from songhuodan "
                                             "where bianhao = ? and pinming = ? order by id limit 1"),
                              {number, w.name});
    if (line.Eof())
        return refusal(CorrectionOutcome::NoDocument);
    // The lines are zeroed by the name the line carries, which is the name as typed.
    const QVariant name = line.Fields(QStringLiteral("pinming"));
    // Taken before the lines are zeroed and before the later checks, so that a refusal for the
    // product or the stock carries them too. That is why those returns fill in outcome instead of
    // calling refusal().
    outcome.quantity = line.Text(QStringLiteral("shuliang"));
    outcome.amount = line.Text(QStringLiteral("jine"));

    Recordset product = db.Query(
        QStringLiteral("select shuliang, jinhuojia from pinming where bianma = ? order by id limit 1"),
        {code});
    if (product.Eof()) {
        outcome.result = CorrectionOutcome::MissingProduct;
        outcome.missing = code;
        return outcome;
    }
    const double stock = Val(product.Text(QStringLiteral("shuliang")));
    const double cost = Val(product.Text(QStringLiteral("jinhuojia")));
    // The stock is the divisor below, so it must be above zero. Otherwise the cost stays as it is
    // and the lines are still written off.
    if (w.spreadCost && stock > 0) {
        const double quantity = Val(Trim(outcome.quantity));
        // With the stock above zero only a negative quantity can get here: stock 3 and quantity -5
        // give -2 and are refused.
        if (stock + quantity < 0) {
            outcome.result = CorrectionOutcome::ShortOfStock;
            return outcome;
        }
        // With stock 8, quantity 2 and cost 4, the value of 10 pieces is spread over 8: 10 x 4 / 8
        // = 5. The stock value is then computed from the rounded cost, so the two stored figures
        // agree.
        const double newCost = Val(Format((stock + quantity) * cost / stock, u"###0.00"));
        db.Execute(QStringLiteral("update pinming set jine = ?, jinhuojia = ? where bianma = ?"),
                   {twoDecimals(newCost * stock), Str(newCost), code});
    }
    const QString marker = correctionMarker(w.note);
    zeroSoldLines(db, number, name, marker);
    zeroLedger(db, number, marker);
    t.commit();
    return outcome;
}

bool deleteDocument(Connection &db, const QString &number)
{
    const QString n = Trim(number);
    Transaction t(db);
    // Returning here ends the transaction with nothing written.
    if (db.Query(QStringLiteral("select 1 from songhuodan where bianhao = ? limit 1"), {n}).Eof())
        return false;
    db.Execute(QStringLiteral("delete from songhuodan where bianhao = ?"), {n});
    db.Execute(QStringLiteral("delete from xianjin where bianhao = ?"), {n});
    t.commit();
    return true;
}

std::optional<SaleLookup> lookUpSale(Connection &db, const QString &number)
{
    Recordset rs =
        db.Query(QStringLiteral("select yingshou, kehu from xianjin where bianhao = ? order by id limit 1"),
                 {Trim(number)});
    // No row gives nullopt, while a voided sale is still found, with its zero amount and the
    // marker in place of the customer.
    if (rs.Eof())
        return std::nullopt;
    return SaleLookup{rs.Text(QStringLiteral("yingshou")), rs.Text(QStringLiteral("kehu"))};
}

std::optional<PurchaseLookup> lookUpPurchase(Connection &db, const QString &number)
{
    Recordset rs = db.Query(QStringLiteral("select jine, beizhu from jinhuo where b = ? order by id limit 1"),
                            {Trim(number)});
    if (rs.Eof())
        return std::nullopt;
    return PurchaseLookup{rs.Text(QStringLiteral("jine")), rs.Text(QStringLiteral("beizhu"))};
}

std::optional<LineLookup> lookUpSoldLine(Connection &db, const QString &code, const QString &number)
{
    Recordset rs = db.Query(QStringLiteral("select pinming, shuliang, jine from songhuodan "
                                           "where bianma = ? and bianhao = ? order by id limit 1"),
                            {Trim(code), number});
    if (rs.Eof())
        return std::nullopt;
    // The line is found by product code here but by name in writeOffLine, so this name is the one
    // WriteOff::name has to equal.
    return LineLookup{rs.Text(QStringLiteral("pinming")), rs.Text(QStringLiteral("shuliang")),
                      rs.Text(QStringLiteral("jine"))};
}

} // namespace jxc
