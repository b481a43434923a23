/*
 * Builds and reads the profit and commission figures of the ledger xianjin. Each month's statement
 * takes its row filter from monthCondition, whose text and bound values have to be used together.
 * Functions that give a RecordSource only describe a query; staffSums, allStaffCommission and
 * monthTotals run theirs and turn the texts into numbers. The all-staff path goes from
 * allStaffQuery through allStaffCommission, which adds the totals, to commissionSheet, which needs
 * the same rate again. Sums meant for display keep Null apart from 0, while those read as numbers
 * use total().
 */
#include "maintenance/commission.h"

#include "common/dateperiod.h"
#include "common/ledgertotals.h"
#include "platform/numbertext.h"

namespace jxc {

namespace {

// A sum as the grid shows it: the shortest decimal of at most 15 significant digits, Null when
// every value summed is missing.
QString shownSum(const QString &expression)
{
    // The expression is pasted in twice, so a question mark inside it needs its value bound twice.
    // The '%.15g' survives arg() because a place marker has a digit directly after the percent
    // sign.
    return QStringLiteral("case when %1 is null then null else printf('%.15g', %1) end").arg(expression);
}

} // namespace

RecordSource monthCondition(const QString &month)
{
    RecordSource condition;
    // The 7 is the length of "yyyy-mm"; the call returns the condition and puts the values for its
    // question marks into params.
    condition.sql = datePeriodCondition(7, month, &condition.params);
    return condition;
}

RecordSource ledgerMonths()
{
    return {distinctPeriodsDescending(QStringLiteral("xianjin"), 7, QStringLiteral("ye")), {}};
}

RecordSource wholeLedgerProfit(Connection &db)
{
    // The kept totals hold a row per stored name; without them the ledger is grouped by the
    // stored name first, which the covering index of (yuangong, y2) gives in order without a
    // sort. Either way a Null name then joins the empty one among the few groups.
    const QString perName =
        ledgerTotalsKept(db)
            ? QStringLiteral("select yuangong, case when y2shu > 0 then %1 end as p from yuangongheji")
                  .arg(keptSum(QStringLiteral("y2")))
            : QStringLiteral("select yuangong, sum(cast(y2 as real)) as p from xianjin group by yuangong");
    // The case above has no else, so a name whose y2shu is 0 gets a Null p, just as sum() gives
    // over nothing but Nulls. The outer sum skips Nulls and is Null only when the whole group is,
    // which shownSum then keeps.
    return {
        QStringLiteral("select 员工, ") + shownSum(QStringLiteral("p")) +
            QStringLiteral(" as 利润总额 from (select coalesce(yuangong, '') as 员工, sum(p) as p from (") +
            perName + QStringLiteral(") group by coalesce(yuangong, ''))"),
        {}};
}

double commissionRate(const QString &typed)
{
    return Val(typed);
}

double commission(double amount, double rate)
{
    return amount * rate * 0.01;
}

StaffSums staffSums(Connection &db, const QString &staff, const QString &month)
{
    const RecordSource inMonth = monthCondition(month);
    // An aggregate without group by gives one row even when nothing matches, and total() gives 0
    // where sum() would give Null, so the row is read without an Eof test.
    Recordset rs =
        db.Query(QStringLiteral("select total(cast(yingshou as real)) as s, total(cast(y2 as real)) "
                                "as p from xianjin where yuangong = ? and ") +
                     inMonth.sql,
                 QVariantList{staff} + inMonth.params);
    return {Val(rs.Text(QStringLiteral("s"))), Val(rs.Text(QStringLiteral("p")))};
}

RecordSource allStaffQuery(const QString &month, double rate)
{
    const RecordSource inMonth = monthCondition(month);
    // Values are bound in the order of the question marks in the text: the two rates belong to the
    // outer select and come before the month's values in the inner where.
    return {QStringLiteral("select 员工姓名, ") + shownSum(QStringLiteral("s")) +
                QStringLiteral(" as 销售总额, ") + shownSum(QStringLiteral("p")) +
                QStringLiteral(" as 实现利润总额, ") + shownSum(QStringLiteral("p * ? * 0.01")) +
                QStringLiteral(" as 业绩提成金额 from (select coalesce(yuangong, '') as 员工姓名, "
                               "sum(cast(yingshou as real)) as s, sum(cast(y2 as real)) as p from xianjin "
                               "where ") +
                inMonth.sql + QStringLiteral(" group by coalesce(yuangong, ''))"),
            QVariantList{rate, rate} + inMonth.params};
}

AllStaffCommission allStaffCommission(Connection &db, const QString &month, double rate)
{
    const RecordSource q = allStaffQuery(month, rate);
    AllStaffCommission table;
    for (Recordset rs = db.Query(q.sql, q.params); !rs.Eof(); rs.MoveNext()) {
        StaffCommissionRow row{rs.Text(QStringLiteral("员工姓名")), rs.Text(QStringLiteral("销售总额")),
                               rs.Text(QStringLiteral("实现利润总额")),
                               rs.Text(QStringLiteral("业绩提成金额"))};
        // The commission is worked out from the profit text, not taken from the query's own
        // column: a profit of "1000" at rate 1.5 adds 1000 x 1.5 x 0.01 = 15. A Null profit
        // arrives as "" and adds 0.
        table.totalProfit += Val(row.profit);
        table.totalCommission += commission(Val(row.profit), rate);
        table.rows.append(row);
    }
    return table;
}

ExportSheetText commissionSheet(const AllStaffCommission &table, double rate)
{
    ExportSheetText sheet = ExportSheetText::withLetterhead();
    sheet.addLine({QStringLiteral("员工姓名"), QStringLiteral("销售总额"), QStringLiteral("实现利润总额"),
                   QStringLiteral("业绩提成金额")});
    // Only sales and profit need this, since the commission is computed here and is a number even
    // for a missing profit.
    const auto orZero = [](const QString &sum) { return sum.isEmpty() ? QStringLiteral("0") : sum; };
    for (const StaffCommissionRow &row : table.rows)
        sheet.addLine({row.staff, orZero(row.sales), orZero(row.profit),
                       plainNumber(commission(Val(row.profit), rate))});
    sheet.addEmptyLine();
    sheet.addLine({QStringLiteral("实现利润总金额：") + Format(table.totalProfit, u"###0.00")});
    sheet.addLine({QStringLiteral("业绩提成金额：") + Format(table.totalCommission, u"###0.00")});
    return sheet;
}

RecordSource monthTotalsQuery(const QString &month)
{
    const RecordSource inMonth = monthCondition(month);
    return {QStringLiteral("select count(*) as n, total(cast(yingshou as real)) as s, "
                           "total(cast(yishou as real)) as r, total(cast(qiankuan as real)) as o, "
                           "total(cast(y2 as real)) as p from xianjin where ") +
                inMonth.sql,
            inMonth.params};
}

MonthTotals monthTotals(Connection &db, const QString &month)
{
    const RecordSource q = monthTotalsQuery(month);
    Recordset rs = db.Query(q.sql, q.params);
    MonthTotals totals;
    // The row count is what tells a month without rows from one whose totals all come to 0.
    totals.any = rs.Text(QStringLiteral("n")).toLongLong() > 0;
    totals.sales = Val(rs.Text(QStringLiteral("s")));
    totals.received = Val(rs.Text(QStringLiteral("r")));
    totals.owed = Val(rs.Text(QStringLiteral("o")));
    totals.profit = Val(rs.Text(QStringLiteral("p")));
    return totals;
}

} // namespace jxc
