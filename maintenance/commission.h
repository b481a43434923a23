#pragma once

#include "common/exportsheet.h"
#include "platform/ado.h"

#include <QList>
#include <QString>

// The staff members' sales, profit and commission of one month of the ledger xianjin. A row's
// month is the first seven characters of its date; sales are its receivable yingshou, profit its
// y2. Amounts are read as numbers, a missing one counting 0 in every total. Rows without a staff
// member (repayments, sales with an empty staff box) form one group of the empty name. Each
// function that reads throws DataError when the ledger cannot be read.
namespace jxc {

/// The months that have ledger rows ("yyyy-mm", in the column ye), newest first.
RecordSource ledgerMonths();

/// Each staff member's profit over the whole ledger (columns 员工 and 利润总额), from the kept
/// totals where the database keeps them.
RecordSource wholeLedgerProfit(Connection &db);

/// A rate as typed: the number the text begins with, as a percentage ("1.5%" is 1.5, "" 0).
double commissionRate(const QString &typed);

/// A commission: amount x rate x 0.01.
double commission(double amount, double rate);

/// One staff member's sums of a month: 0 where there is no row.
struct StaffSums
{
    double sales = 0;
    double profit = 0;
};
StaffSums staffSums(Connection &db, const QString &staff, const QString &month);

/// The all-staff table of a month at a rate: one row per staff member with 员工姓名, 销售总额,
/// 实现利润总额 and 业绩提成金额 (profit x rate x 0.01). The sums are the shortest decimal texts
/// (150, 12.3456), Null where every value is missing, as the grid shows them.
RecordSource allStaffQuery(const QString &month, double rate);

/// A row of the all-staff table as read.
struct StaffCommissionRow
{
    QString staff;
    QString sales, profit, commission; // as the query gives them; "" for Null
};

/// The all-staff table read, with its totals: the profit sums added up, and each row's profit
/// sum (as read, unrounded) x rate x 0.01 added up.
struct AllStaffCommission
{
    QList<StaffCommissionRow> rows;
    double totalProfit = 0;
    double totalCommission = 0;
};
AllStaffCommission allStaffCommission(Connection &db, const QString &month, double rate);

/// The export of the all-staff table: letterhead, empty line, the heads, one line per staff
/// member (name, sales, profit and commission unformatted, a missing sum as 0), an empty line,
/// then "实现利润总金额：" and "业绩提成金额：" with their totals as "###0.00".
ExportSheetText commissionSheet(const AllStaffCommission &table, double rate);

/// The totals of a month over every row, repayments and returns included.
struct MonthTotals
{
    bool any = false; // the month has rows
    double sales = 0, received = 0, owed = 0, profit = 0;
};
MonthTotals monthTotals(Connection &db, const QString &month);
/// The one statement monthTotals reads: n (the rows), s, r, o and p (the four totals).
RecordSource monthTotalsQuery(const QString &month);

/// The condition that picks the rows of a month ("yyyy-mm") through the index on the date, and
/// its bound values: the statements above use it, the benchmark measures it.
RecordSource monthCondition(const QString &month);

} // namespace jxc
