/*
 * Reads one customer's open ledger items, adds them up, books repayments against them, and
 * supplies the queries, total and export for the debtors. statementQuery is the one definition of
 * an open item: searchStatement and statementTotals both run it, and bookRepayment judges the debt
 * by statementTotals, so a repayment is checked against the same rows a search lists. Both readers
 * collect into Sums, which totalsOf turns into texts. The debtors functions read the table
 * qiankuan instead, while the statements in bookRepayment write to xianjin and bianhao.
 */
#include "queries/customeraccount.h"

#include "common/documentnumber.h"
#include "platform/numbertext.h"
#include "platform/sqlitehandle.h"

namespace jxc {

namespace {

// The cast reads text by its numeric start, so "100" and "100.00" compare equal and plain words
// give 0; coalesce then covers Null, which a cast leaves Null. The column name is spliced into the
// SQL, so pass fixed names only.
QString amount(const char *column)
{
    return QStringLiteral("coalesce(cast(%1 as real), 0)").arg(QLatin1StringView(column));
}

// The sums stay unrounded until totalsOf. The flag is kept apart because open items can add up to
// zero, which is not the same as having none.
struct Sums
{
    bool any = false;
    double receivable = 0, received = 0, discount = 0;
};

StatementTotals totalsOf(const Sums &s)
{
    StatementTotals t;
    // Without items the texts stay empty instead of becoming "0.00"; callers that need a number
    // read them through Val.
    if (!s.any)
        return t;
    t.any = true;
    t.receivable = moneyText(s.receivable);
    t.received = moneyText(s.received);
    // The difference is taken before rounding, so it comes from the raw sums and not from the two
    // texts above.
    t.owed = moneyText(s.receivable - s.received);
    t.discount = moneyText(s.discount);
    return t;
}

} // namespace

RecordSource statementQuery(const QString &customer)
{
    // A settled row, with equal amounts, drops out. A booked repayment has no receivable and so
    // stays in: a sale of 100 with nothing received and a repayment of 30 give 100.00, 30.00 and
    // 70.00 owed.
    return {QStringLiteral("select * from xianjin where kehu = ? and ") + amount("yingshou") +
                QStringLiteral(" <> ") + amount("yishou") + QStringLiteral(" order by shijian, bianhao"),
            {customer}};
}

StatementSearch searchStatement(Connection &db, const QString &customer)
{
    StatementSearch out;
    out.sheet = ExportSheetText::withLetterhead();
    QList<QStringList> rows;
    Sums sums;
    const RecordSource q = statementQuery(customer);
    for (Recordset rs = db.Query(q.sql, q.params); !rs.Eof(); rs.MoveNext()) {
        sums.any = true;
        const QString receivable = moneyText(Val(rs.Text(QStringLiteral("yingshou"))));
        const QString received = moneyText(Val(rs.Text(QStringLiteral("yishou"))));
        sums.receivable += Val(rs.Text(QStringLiteral("yingshou")));
        sums.received += Val(rs.Text(QStringLiteral("yishou")));
        sums.discount += Val(rs.Text(QStringLiteral("y1")));
        // The sixth value is the stored qiankuan, while the seventh is worked out from this row's
        // two rounded amounts. It is not a running balance: 100 receivable and 30 received give 70
        // whatever the rows before it hold.
        rows.append({Trim(rs.Text(QStringLiteral("bianhao"))), Trim(rs.Text(QStringLiteral("kehu"))),
                     Trim(rs.Text(QStringLiteral("zhaiyao"))), receivable, received,
                     moneyText(Val(rs.Text(QStringLiteral("qiankuan")))),
                     Trim(Str(Val(receivable) - Val(received))), Trim(rs.Text(QStringLiteral("shijian"))),
                     Trim(rs.Text(QStringLiteral("shoukuanren")))});
    }
    out.totals = totalsOf(sums);
    // These nine heads name the nine values of each row by position, so a column added or moved
    // here must be changed in the row above too.
    out.sheet.addLine(
        QStringLiteral("单据编号,客户名称,摘要,应收款,已收款,欠款,欠款小计,时间,收款人").split(u','));
    for (const QStringList &row : std::as_const(rows))
        out.sheet.addLine(row);
    out.sheet.addEmptyLine();
    out.sheet.addLine({QStringLiteral("应收款合计：") + out.totals.receivable + QStringLiteral("元")});
    out.sheet.addLine({QStringLiteral("已收款合计：") + out.totals.received + QStringLiteral("元")});
    out.sheet.addLine({QStringLiteral("欠款合计：") + out.totals.owed + QStringLiteral("元")});
    return out;
}

// Adds up exactly as searchStatement does but builds no sheet. Keep the two loops in step, or a
// repayment would be checked against other totals than those on display.
StatementTotals statementTotals(Connection &db, const QString &customer)
{
    Sums sums;
    const RecordSource q = statementQuery(customer);
    for (Recordset rs = db.Query(q.sql, q.params); !rs.Eof(); rs.MoveNext()) {
        sums.any = true;
        sums.receivable += Val(rs.Text(QStringLiteral("yingshou")));
        sums.received += Val(rs.Text(QStringLiteral("yishou")));
        sums.discount += Val(rs.Text(QStringLiteral("y1")));
    }
    return totalsOf(sums);
}

RepaymentOutcome bookRepayment(Connection &db, const Repayment &r, const QVariant &prefix)
{
    RepaymentOutcome out;
    if (r.payee.isEmpty() || r.customer.isEmpty() || r.amount.isEmpty() || r.summary.isEmpty()) {
        out.refusal = QStringLiteral("客户名称、摘要、金额、收款人 不能空白!");
        return out;
    }
    // The key rule lets "1.2.3" or "5-" through, and the ledger would read them by their leading digits.
    if (!IsPlainDecimal(r.amount, true)) {
        out.refusal = QStringLiteral("还款金额“%1”不是数字，请重新输入！").arg(r.amount);
        return out;
    }
    // Booked in money form, as a sale books its amounts: what is typed may carry any number of
    // digits, and the ledger and its prints show it in two decimals.
    const QString amount = moneyText(Val(r.amount));
    // What the customer in the box owes now, as the totals show it.
    const double owed = Val(statementTotals(db, r.customer).owed);
    // Both sides are in two decimals here. With 70.00 owed, a typed 70.004 has become 70.00 and
    // passes, while 70.01 is refused. A customer without open items has an empty total, which
    // reads as 0.
    if (Val(amount) > owed) {
        out.refusal = QStringLiteral("金额不能大于欠款!");
        return out;
    }
    // A positive amount against a zero debt was already refused above, so this message answers an
    // amount of 0 or less.
    if (owed == 0) {
        out.refusal = QStringLiteral("客户没有欠款!");
        return out;
    }
    // The number check lets a leading minus through, so negative amounts end here at the latest.
    // So does 0.004, which money form has turned into 0.00.
    if (Val(amount) <= 0) {
        out.refusal = QStringLiteral("还款金额不能小于或等于 0 ！");
        return out;
    }

    // The count, both inserts and the following number belong to one transaction, so a failing
    // statement cannot leave a ledger row without its used number.
    Transaction t(db);
    out.number = DocumentNumber(prefix, countUsedNumbers(db));
    // yingshou is left out and counts as 0, which makes the row an open item that lowers the debt.
    // An amount of 30 is stored as yishou "30.00" and qiankuan "-30.00".
    db.Execute(QStringLiteral("insert into xianjin (bianhao, kehu, zhaiyao, yishou, qiankuan, shoukuanren, "
                              "shijian) values (?, ?, ?, ?, ?, ?, ?)"),
               {out.number, r.customer, r.summary, amount, QStringLiteral("-") + amount, r.payee, r.date});
    // The number is added only if it is not there yet. This has to happen before the next number
    // is worked out, since that one is derived from the count of used numbers.
    if (db.Query(QStringLiteral("select id from bianhao where bianhao = ? limit 1"), {out.number}).Eof())
        db.Execute(QStringLiteral("insert into bianhao (bianhao) values (?)"), {out.number});
    out.nextNumber = DocumentNumber(prefix, countUsedNumbers(db));
    t.commit();
    return out;
}

bool isRepaymentAmountKey(int k)
{
    return (k >= '0' && k <= '9') || k == '-' || k == '.' || k == 13 || k == 8;
}

RecordSource debtorsList()
{
    // Casting also makes the sort numeric: 1000.00 comes before 900.00, which a comparison of
    // texts would reverse.
    return {QStringLiteral("select * from qiankuan where coalesce(cast(欠款 as real), 0) > 0 "
                           "order by coalesce(cast(欠款 as real), 0) desc"),
            {}};
}

RecordSource debtorsPrinted()
{
    // Credits sort after the debts, for example 50, 10, -20.
    return {QStringLiteral("select * from qiankuan where coalesce(cast(欠款 as real), 0) <> 0 "
                           "order by coalesce(cast(欠款 as real), 0) desc"),
            {}};
}

QString debtorsTotal(Connection &db)
{
    // A sum without grouping returns one row even for an empty table; its value is then Null and
    // prints as 0.00. Credits count, so 50, 10 and -20 give 40.00, although debtorsList shows only
    // the first two.
    Recordset rs =
        db.Query(QStringLiteral("select sum(coalesce(cast(欠款 as real), 0)) as qiank from qiankuan"));
    return QStringLiteral("欠款合计：") + moneyText(Val(rs.Text(QStringLiteral("qiank")))) +
           QStringLiteral("元");
}

ExportSheetText debtorsSheet(Connection &db)
{
    ExportSheetText sheet = ExportSheetText::withLetterhead();
    const RecordSource q = debtorsList();
    bool any = false;
    // Every debtor, read straight off the handle: the list's own statement, its columns after id.
    forEachRow(db, q.sql, q.params, [&](const QStringList &row) {
        // The heads wait for the first row, so a sheet without debtors ends after the letterhead.
        if (!any)
            sheet.addLine({QStringLiteral("客户"), QStringLiteral("应收款"), QStringLiteral("已收款"),
                           QStringLiteral("欠款")});
        any = true;
        // Skips the id and takes the next four columns by position, so the heads fit only while
        // the table keeps the order 客户, 应收款, 已收款, 欠款.
        sheet.addLine(row.mid(1, 4));
    });
    return sheet;
}

} // namespace jxc
