#pragma once

#include "common/exportsheet.h"
#include "platform/ado.h"

#include <QString>
#include <QVariant>

// A customer's account in the ledger xianjin: the open items and their totals, the repayment,
// and the debtors of the summary table qiankuan. Amounts are read as numbers (a missing or
// non-numeric amount counts 0), so "100" equals "100.00".
namespace jxc {

/// The open items of a customer: every column of the ledger rows whose receivable and received
/// differ, of exactly that customer, by date, then by number.
RecordSource statementQuery(const QString &customer);

/// The totals of a customer's open items, each in "####0.00" form; all empty when there is none.
struct StatementTotals
{
    bool any = false;
    QString receivable, received, owed, discount;
};

/// What a search shows: the totals and the sheet of the export (letterhead, heads, one line per
/// open item, empty line, the three total lines, their amounts empty when there is none).
struct StatementSearch
{
    StatementTotals totals;
    ExportSheetText sheet;
};

/// Reads a customer's open items into their totals and sheet. Throws DataError when the ledger
/// cannot be read.
StatementSearch searchStatement(Connection &db, const QString &customer);

/// The totals alone, as the repayment reads them again.
StatementTotals statementTotals(Connection &db, const QString &customer);

/// A repayment as the statement window's boxes hold it.
struct Repayment
{
    QString customer; ///< Text3
    QString summary;  ///< Text1
    QString amount;   ///< Text2
    QString payee;    ///< Text5
    QString date;     ///< Label15
};

/// What became of a repayment: refused with a message, or booked under a number.
struct RepaymentOutcome
{
    QString refusal;    ///< the message of the first check that failed; empty when booked
    QString number;     ///< the repayment's document number
    QString nextNumber; ///< the number the main window offers next
};

/// Books a repayment, all or nothing. The checks, in order: a box empty; the amount not reading
/// whole as a number (IsPlainDecimal, a leading "-" allowed); the amount above what
/// the customer owes; nothing owed; the amount 0 or less, each on the amount in money form
/// (moneyText, two decimals), which is what is booked. What is owed is the customer's owed
/// total read now. Then, in one transaction, the next DocumentNumber (prefix and the count of
/// used numbers), the ledger row (no receivable, discount, staff or profit; yishou the amount,
/// qiankuan "-" and the amount) and the number among the used ones. Throws DataError (and writes nothing)
/// when a statement fails.
RepaymentOutcome bookRepayment(Connection &db, const Repayment &repayment, const QVariant &prefix);

/// Whether the amount box takes a typed key: a digit, "-", ".", Enter (13) or Backspace (8).
bool isRepaymentAmountKey(int keyAscii);

/// The debtors list: every column of qiankuan's rows whose balance is above 0, largest first.
RecordSource debtorsList();
/// The debtors print: the rows whose balance is not 0 (credits too), largest first.
RecordSource debtorsPrinted();
/// "欠款合计：" and the sum of every balance (credits included) in "####0.00", then "元".
QString debtorsTotal(Connection &db);
/// The export of the debtors list: letterhead and empty line; with debtors the heads
/// "客户,应收款,已收款,欠款" and one line each, as stored. No total line.
ExportSheetText debtorsSheet(Connection &db);

} // namespace jxc
