#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace jxc {

class Connection;

/// What the payment writes into the customer ledger for one sale, texts as shown.
struct SaleLedgerRow
{
    QString number;   // Text9
    QString customer; // DataCombo1
    QString total;    // Text2
    QString received; // Text3
    QString owed;     // Text10
    QString payee;    // CurrentUserName
    QString date;     // Text8
    QString staff;    // DataCombo6
    QString discount; // Text15, "0" when empty
    QString profit;   // Text24
};

struct PaymentOutcome
{
    enum Result { Paid, NoLines, OtherCustomer } result = Paid;
    int lines = 0;
    QString number;     // the number the sale was booked under
    QString nextNumber; // the number the next document is shown with
};

/// The refusal of a payment, empty when it may be booked: there is a total to collect
/// (`total`, Text2) and an amount received (`received`, Text3) between 0 and that total.
QString checkPayment(const QString &total, const QString &received);

/// Commits one sale, all or nothing: the document's own staged lines (by id) go into
/// songhuodan, the ledger row into xianjin, a new customer into kehu, the number into bianhao,
/// each product's stock and stock value fall (its code, and its unit where the line has one, taken
/// from the line), and the staged lines are deleted. Refuses
/// without writing when none of the lines is still staged, or when they belong to another
/// customer than the ledger row's. Throws DataError (and writes nothing) when a statement fails.
/// One document, one number: the number is checked and recorded inside the transaction, and a
/// number that a document already carries (booked meanwhile by another copy of the program on
/// the database) gives way to the next free one under the prefix; the lines and the ledger row
/// take the number booked.
PaymentOutcome commitSale(Connection &db, const SaleLedgerRow &sale, const QList<qint64> &stagedIds,
                          const QVariant &numberPrefix = QVariant());

} // namespace jxc
