/*
 * Turns a mode and the criterion texts into statements on the jinhuo ledger, and reads and totals
 * purchase rows. ledgerCondition is the one place where a mode becomes a where clause;
 * purchaseQuery builds the window's query on it and purchaseModeRows the one for print and export,
 * so a new mode has to be added there first. runPurchaseQuery reads the sum itself but hands the
 * row statement back unrun.
 */
#include "purchasing/purchasequeries.h"

#include "common/stagedlines.h"
#include "platform/numbertext.h"

namespace jxc {

namespace {

// Has to equal, down to the trailing blank, the prefix that stageSlipLine puts before a return's
// supplier, because the supplier field is compared whole.
const QString kReturnTo = QStringLiteral("退货给： ");
// Read as a number, as the ledger stores quantities as text; an empty text counts 0.
const QString kReturnsOnly = QStringLiteral(" and CAST(shuliang AS REAL) < 0");

// The clause holds one placeholder and the value is what it binds, so text typed by the user never
// becomes part of the SQL.
struct Condition
{
    QString where;
    QVariant value;
};

// The condition a mode puts on the ledger and the value it binds; none for modes without one.
std::optional<Condition> ledgerCondition(int mode, const PurchaseCriteria &c)
{
    using namespace purchasemode;
    switch (mode) {
    case ByDate:
        return Condition{QStringLiteral("shijian = ?"), c.date};
    case ByProduct:
        return Condition{QStringLiteral("pinming = ?"), c.product};
    case BySupplier:
        return Condition{QStringLiteral("beizhu = ?"), c.supplier};
    case ReturnsByDate:
        return Condition{QStringLiteral("shijian = ?") + kReturnsOnly, c.date};
    case ReturnsByProduct:
        return Condition{QStringLiteral("pinming = ?") + kReturnsOnly, c.product};
    case ReturnsBySupplier:
        return Condition{QStringLiteral("beizhu = ?") + kReturnsOnly, kReturnTo + c.supplier};
    case BySlipNumber:
        return Condition{QStringLiteral("b = ?"), c.slipNumber};
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<PurchaseQuery> purchaseQuery(int mode, const PurchaseCriteria &criteria)
{
    using namespace purchasemode;
    const std::optional<Condition> condition = ledgerCondition(mode, criteria);
    if (!condition)
        return std::nullopt;
    PurchaseQuery q;
    switch (mode) {
    case ByDate:
    case ReturnsByDate:
        q.criterion = criteria.date;
        q.missing = QStringLiteral("选择日期。");
        break;
    case ByProduct:
        q.criterion = criteria.product;
        q.missing = QStringLiteral("请选择商品。");
        break;
    case ReturnsByProduct:
        q.criterion = criteria.product;
        q.missing = QStringLiteral("请选择商品名称。");
        break;
    case BySupplier:
    case ReturnsBySupplier:
        q.criterion = criteria.supplier;
        q.missing = QStringLiteral("请选择供货单位。");
        break;
    // Only BySlipNumber arrives here, since the modes without a condition have returned above.
    default:
        q.criterion = criteria.slipNumber;
        q.missing = QStringLiteral("请输入进货单号。");
        break;
    }
    // Over no rows sum() gives Null, not 0; runPurchaseQuery needs that to tell an empty result
    // from a total of zero.
    q.sum = {QStringLiteral("select sum(CAST(jine AS REAL)) as jine_sum from jinhuo where ") +
                 condition->where,
             {condition->value}};
    // The product and supplier queries show the newest lines first.
    const bool newestFirst = mode == ByProduct || mode == BySupplier;
    // Among lines of the same shijian, id desc puts the one entered last first. The other modes
    // ask for no order.
    q.rows = {QStringLiteral("select * from jinhuo where ") + condition->where +
                  (newestFirst ? QStringLiteral(" order by shijian desc, id desc") : QString()),
              {condition->value}};
    q.saysNoRecords = mode == ReturnsByDate || mode == ReturnsByProduct || mode == ReturnsBySupplier;
    return q;
}

PurchaseQueryResult runPurchaseQuery(Connection &db, int mode, const PurchaseCriteria &criteria)
{
    PurchaseQueryResult out;
    const std::optional<PurchaseQuery> q = purchaseQuery(mode, criteria);
    if (!q)
        return out;
    // Tested as typed, so a single blank counts as a criterion and is searched for.
    if (q->criterion.isEmpty()) {
        out.result = PurchaseQueryResult::Missing;
        out.message = q->missing;
        return out;
    }
    out.result = PurchaseQueryResult::Listed;
    Recordset sum = db.Query(q->sum.sql, q->sum.params);
    // Matching rows that cancel out give "0.00"; the empty text is kept for the Null sum.
    out.total = sum.IsNull(QStringLiteral("jine_sum"))
                    ? QString()
                    : moneyText(sum.Fields(QStringLiteral("jine_sum")).toDouble());
    out.rows = q->rows;
    // The result stays Listed and the row statement stays set, so the list can still be pointed at
    // it and shows up empty.
    if (out.total.isEmpty() && q->saysNoRecords)
        out.message = QStringLiteral("     没有查询记录！");
    return out;
}

std::optional<RecordSource> purchaseModeRows(int mode, const PurchaseCriteria &criteria,
                                             const StagedLines &slip)
{
    const QString columns = QString::fromLatin1(kPurchaseListColumns);
    // Staged lines come from the window's own slip, and the criteria play no part.
    if (mode == purchasemode::Slip || mode == purchasemode::Order)
        return slip.rows(columns);
    PurchaseCriteria c = criteria;
    // A typed " 000012 " finds slip 000012 here, whereas runPurchaseQuery compares the text with
    // its blanks.
    c.slipNumber = Trim(criteria.slipNumber);
    const std::optional<Condition> condition = ledgerCondition(mode, c);
    if (!condition)
        return std::nullopt;
    return RecordSource{QStringLiteral("select ") + columns + QStringLiteral(" from jinhuo where ") +
                            condition->where + QStringLiteral(" order by id"),
                        {condition->value}};
}

QList<PurchaseListRow> readPurchaseList(Connection &db, const RecordSource &source)
{
    QList<PurchaseListRow> rows;
    // The fields are filled by position, so this order has to follow the declaration of
    // PurchaseListRow.
    for (Recordset rs = db.Query(source.sql, source.params); !rs.Eof(); rs.MoveNext())
        rows.append({rs.Text(QStringLiteral("bianma")), rs.Text(QStringLiteral("pinming")),
                     rs.Text(QStringLiteral("danwei")), rs.Text(QStringLiteral("shuliang")),
                     rs.Text(QStringLiteral("danjia")), rs.Text(QStringLiteral("jine")),
                     rs.Text(QStringLiteral("beizhu")), rs.Text(QStringLiteral("shijian"))});
    return rows;
}

QString purchaseListTotal(const QList<PurchaseListRow> &rows)
{
    QString total = QStringLiteral("0");
    // Rounding before adding makes the total that of the printed amounts: 1.004 twice prints as
    // 1.00 and 1.00 and totals 2.00, where the raw sum 2.008 would give 2.01. Formatting after
    // each step keeps binary fractions from piling up.
    for (const PurchaseListRow &row : rows)
        total = moneyText(Val(total) + Val(moneyText(Val(row.amount))));
    // Matters for an empty list, where the starting "0" becomes "0.00".
    return moneyText(Val(total));
}

} // namespace jxc
