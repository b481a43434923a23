#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The rules of a sales return: a line tested against what the customer still holds, staged with
// the signs of a return, the customer's balance split into debt lowered and cash paid back, and
// the commit that books the document.
namespace jxc {

class Connection;

/// One return line as the entry row holds it (quantity and amount typed positive).
struct ReturnLine
{
    QString customer; // DataCombo1
    QString code;     // Text1
    QString name;     // Text18
    QString unit;     // DataCombo3
    QString quantity; // Text4
    QString price;    // Text5
    QString amount;   // Text6
    QString number;   // Text9
    QString date;     // Text8
    QString shipper;  // DataCombo4
};

/// The first check the line fails, as its message; empty when it may be tested against what the
/// customer holds. documentCustomer/documentShipper are those of the document's first line (""
/// before it), linesTotal the running total of the lines added so far. A quantity or amount of 0
/// or below is refused, a quantity or price too long to print, and a line or document too large for the
/// amount in capitals.
QString checkReturnLine(const ReturnLine &line, const QString &documentCustomer,
                        const QString &documentShipper, const QString &linesTotal);

/// What the customer may still return of a product: the sum of the quantities of the committed
/// lines (songhuodan) of that code, customer and name trimmed (returns count negative), plus the
/// quantities of this document's staged lines of the same three (negative too), rounded to six
/// decimals. Throws DataError when the lines cannot be read.
double quantityLeftToReturn(Connection &db, const QString &code, const QString &customer, const QString &name,
                            const QList<qint64> &documentIds);

/// Whether a quantity may be returned of what is left: something is left and the quantity is not
/// above it, compared as decimals (0.7 bought, 0.4 returned: 0.3 may go back).
bool returnAllowed(double left, double quantity);

/// The refusal of a line whose quantity is more than is left (the name as typed, `left` after
/// "共购买了： " in the Str form).
QString returnRefusal(const QString &name, double left);

/// Stages the line in songhuodantmp as a return: name, quantity and amount trimmed, "-" before the
/// quantity and the amount, the remark "退货"; returns the id of the row. Throws DataError when it
/// fails.
qint64 stageReturnLine(Connection &db, const ReturnLine &line);

/// The customer's balance: the sum of yingshou less the sum of yishou over his ledger rows
/// (xianjin), a missing value counting 0; nothing when he has no ledger row. Throws DataError.
std::optional<double> customerBalance(Connection &db, const QString &customer);

/// How a return of `total` is split against the balance: what the customer still owes
/// afterwards (Text12) and the cash paid back (Text3).
struct RefundSplit
{
    QString owedAfter;
    QString cash;
};

/// The split of a balance text and a total text (both read trimmed, the total as its absolute
/// value): a balance that covers the total is lowered by it (no cash); otherwise the debt goes to
/// 0 and the rest is paid back in cash. What is still owed and the cash are "####0.00", the cash
/// "0" when there is none.
RefundSplit splitRefund(const QString &balance, const QString &total);

/// The refusal of the cash paid back, empty when it may be booked: it lies between 0 and the
/// larger of the return's total and the window's own proposal (which pays back a credit too).
QString checkRefund(const QString &cash, const QString &balance, const QString &total);

/// What the commit writes of the document besides its lines, texts as the window shows them.
struct ReturnLedgerRow
{
    QString number;   // Text9
    QString customer; // DataCombo1
    QString total;    // Text2, the absolute total
    QString cash;     // Text3, the cash paid back as typed
    QString payee;    // CurrentUserName
    QString date;     // Text8
    QString staff;    // DataCombo6
};

struct ReturnOutcome
{
    enum Result { Booked, NoLines } result = Booked;
    int lines = 0;
    QString number; // the number the return was booked under
    QString cash;   // the cash as booked in yishou (a positive one negated)
};

/// Books one return, all or nothing: the document's own staged lines (by id, in table order)
/// into songhuodan, its ledger row into xianjin ("退货", yingshou the negative total, yishou the
/// negative cash, qiankuan their difference), its number into bianhao, and for each line the
/// stock of the product of that name raised by the quantity and its value recomputed at the
/// product's cost (0 below zero stock), both in the Str form. A product no longer in the
/// catalogue is made again under the line's code first. A number that a document already carries
/// gives way to the next free one, which the lines (staged ones too) and the ledger row take. The
/// staged lines stay for the print. Refuses without writing when none of the lines is still staged. Throws
/// DataError (and writes nothing) when a statement fails.
ReturnOutcome commitReturn(Connection &db, const ReturnLedgerRow &row, const QList<qint64> &stagedIds,
                           const QVariant &numberPrefix);

} // namespace jxc
