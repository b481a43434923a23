#pragma once

#include <QList>
#include <QString>

// Booking a staged slip: a purchase into stock, or a return to the suppliers out of it, with each
// product's moving average cost and stock value.
namespace jxc {

class Connection;

enum class SlipKind { Purchase, Return };

/// One staged line as the commit books it.
struct BookedLine
{
    QString code;     // the line's bianma
    QString name;     // pinming; trimmed for a purchase, as staged for a return
    QString unit;     // danwei
    QString quantity; // q$: shuliang as staged
    QString price;    // p$: danjia in the form "####0.000"
    QString amount;   // a$: p$ × q$ in the form "####0.00"; the staged jine is not used
    QString supplier; // beizhu
    QString date;     // shijian
};

/// Derives the booked line from the staged columns.
BookedLine bookedLine(SlipKind kind, const QString &code, const QString &name, const QString &unit,
                      const QString &quantity, const QString &price, const QString &supplier,
                      const QString &date);

/// A product's stock, average cost and stock value after a booked line, in the catalogue's plain
/// form (Str: " 5.5", "-6", " 0").
struct ProductCost
{
    QString stock;
    QString cost;
    QString value;
};

/// MovingAverageCost of a product holding `stock` at `cost` after the line. With n = stock + q,
/// the cost is (cost × stock + a) / n in the form "####0.000" and the value that cost × n in the
/// form "####0.00"; a purchase takes the price p instead when the old stock is below 0 or n is
/// 0, and when n is below 0 also values the stock at 0; a return takes p when n is 0 and
/// otherwise the formula whatever the signs.
ProductCost MovingAverageCost(SlipKind kind, double stock, double cost, const BookedLine &line);

struct PurchaseCommit
{
    SlipKind kind = SlipKind::Purchase;
    QString number;        // the slip number shown (Text11)
    QString operatorName;  // CurrentUserName
    QList<qint64> slipIds; // the slip's own staged lines
    qint64 currentRow = 0; // the grid's current line, whose amount is written back; 0 for none
};

struct PurchaseCommitOutcome
{
    enum Result {
        Booked,
        NoLines, // none of the slip's lines is staged any more
        Refused, // a line cannot be booked; `refusal` says which and why
    } result = Booked;
    QString number;  // the slip number the lines were booked under
    QString refusal; // the message naming the product
    int lines = 0;
};

/// Books the slip's own staged lines, all or nothing: one ledger row per line (slip number,
/// operator), each product's stock, cost and value by MovingAverageCost; a purchase creates a
/// product new to the catalogue (with q$, p$ and a$ as its stock, cost and value), gives the
/// product the line's code and adds a supplier record holding only the short name. A product
/// that several catalogue rows share is read from its first row and written into every one. The
/// lines stay staged. Every line is checked before the first write: one without a name, without
/// a code, with a quantity or price that is no number, with a quantity or price too long to print, with an
/// amount that WithinPlainAmount refuses, or a return of a product no longer in the catalogue refuses the
/// whole slip. When the number shown has been taken meanwhile the slip takes the next free one. Throws
/// DataError (and writes nothing) when a statement fails.
PurchaseCommitOutcome commitPurchaseSlip(Connection &db, const PurchaseCommit &commit);

} // namespace jxc
