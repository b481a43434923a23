#pragma once

#include "platform/ado.h"

#include <QList>
#include <QString>

// The purchase slip being entered: its number, the codes of its lines and the staging of
// purchase, return-to-supplier and order lines into the shared staging table.
namespace jxc {

class StagedLines;

/// The entry row of the purchasing window as its boxes hold it.
struct PurchaseEntry
{
    QString code;     // Text1
    QString name;     // Text8
    QString unit;     // Text7
    QString quantity; // Text4
    QString price;    // Text5
    QString amount;   // Text6
    QString supplier; // DataCombo5
    QString date;     // DataCombo1
    QString prefix;   // Text10, the category prefix of a new product
};

/// The number of the slip being entered: the largest slip number of the ledger (jinhuo.b) read
/// as a number, plus one, "000000" (000001 for an empty ledger; after 999999 comes 1000000).
/// A number that is no number counts 0. Throws DataError when the ledger cannot be read.
QString PurchaseSlipNumber(Connection &db);

/// The code a purchase line of the named product carries, the name trimmed: a product of the
/// catalogue keeps its code (eight digits when it is a shorter number), whatever the prefix; a
/// new product already staged in the slip keeps the code it was staged with; any other gets
/// the next code under the prefix, above those of the catalogue and of the slip's lines. ""
/// when that would pass serial 9999. Throws DataError when a table cannot be read.
QString ProductCode(Connection &db, const QString &prefix, const QString &name, const QList<qint64> &slipIds);

enum class SlipLine { Purchase, Return, Order };

struct StagingOutcome
{
    enum Result {
        Staged,
        EmptyField,     // a box that must be filled holds nothing at all
        NotANumber,     // quantity or price is not a plain decimal number
        NoCategory,     // the prefix, trimmed, is not four characters long
        CodesUsedUp,    // a new product, and serial 9999 under the prefix is taken
        NotInCatalogue, // a return of a product that the catalogue does not hold
        StockShort,     // a return of more than the stock, with what the slip already returns
        TooLarge, // the quantity or price is longer than its bound (kQuantityLength, kPriceLength), or the
                  // line's amount, or the product's stock or value after it, passes WithinPlainAmount
    } result = Staged;
    qint64 id = 0;   // the staged row
    QString code;    // the code it carries
    QString refusal; // with TooLarge: the message that says which figure and why
};

/// Checks one line of the entry row and stages it in songhuodantmp, adding it to the slip. A
/// line whose quantity or price is too long to print (quantityTooLong, priceTooLong), a purchase or return
/// line whose amount, and a purchase line after which the product's stock or stock value (with the slip's
/// earlier lines of it), would pass 9999999999.99 (what the number texts write exactly and without an
/// exponent, WithinPlainAmount) is refused as TooLarge before anything is written. A purchase or return line
/// that begins a new slip (newSlip) first discards the slip's earlier lines, before the checks that need the
/// database, so a line refused there leaves an empty slip; an order line never discards. A purchase line
/// carries ProductCode; a return line the code of the catalogue product of that exact name, a negative
/// quantity and amount and "退货给： " before the supplier; an order line the code box as it stands. Throws
/// DataError when a statement fails.
StagingOutcome stageSlipLine(Connection &db, SlipLine kind, const PurchaseEntry &entry, StagedLines &slip,
                             bool newSlip);

/// A line of the slip after a cell of it was edited in the grid: quantity and amount.
struct EditedSlipLine
{
    QString quantity;
    QString amount;
};
/// In return entry a positive quantity becomes negative ("5" → "-5", "2.5" → "-2.5"); other
/// quantities stay as typed. The amount is quantity × price, both read as numbers, "###0.00".
EditedSlipLine editedSlipLine(bool returnEntry, const QString &quantity, const QString &price);

namespace lists {
/// The suppliers of purchase lines (jinhuo.beizhu without the returns' "退货给"), by name.
RecordSource purchaseSuppliers();
/// Every supplier field of the ledger (jinhuo.beizhu), the returns' "退货给： …" and the empty
/// one included, by text.
RecordSource purchaseRemarks();
/// The slip dates of the ledger, newest first.
RecordSource purchaseDates();
/// The short names of the supplier records (gonghuodanwei.jianming), by name.
RecordSource supplierShortNames();
} // namespace lists

} // namespace jxc
