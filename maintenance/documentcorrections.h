#pragma once

#include <QString>

#include <optional>

// Corrections of committed documents in place, without a counter-document: a sale or a purchase
// voided, a sold line written off as scrap or gift, a wrong sale deleted by its number. Each runs
// in one transaction: a DataError leaves the database as it was. Numbers are written as the
// number texts (Str): a zeroed column holds " 0", stock values and costs are rounded to two
// decimals first, a new stock is written as computed.
namespace jxc {

class Connection;

/// "说明：" and the trimmed note: what a voided or written-off row carries in place of its
/// customer (or supplier).
QString correctionMarker(const QString &note);

/// What became of a void or a write-off.
struct CorrectionOutcome
{
    enum Result {
        Done,
        NoDocument,     ///< no line of that number (of that product, for a write-off)
        MissingProduct, ///< a line names a product the catalogue does not hold: `missing`
        ShortOfStock,   ///< the write-off would leave the stock below zero
    } result = Done;
    QString missing; ///< the product name (void) or the trimmed product code (write-off)
    // The written-off line as found, for the quantity and amount boxes.
    QString quantity, amount;
};

/// Voids a sales (or return) document: every line read once, then each line's stored quantity
/// goes back into the stock of every product of its name, the stock value recomputed at the cost
/// (0 below zero stock); the lines and the ledger rows of the number get the marker and zero
/// amounts. `number` is trimmed. Refuses, writing nothing, when no line has the number or a line
/// names a product that is not there.
CorrectionOutcome voidSale(Connection &db, const QString &number, const QString &note);

/// Voids a purchase document (jinhuo by `b`): each line's quantity comes out of stock again, a
/// return to the supplier (negative quantity) thus goes back in; the lines get the marker in
/// their remark and zero amounts. Refuses as voidSale does.
CorrectionOutcome voidPurchase(Connection &db, const QString &number, const QString &note);

/// A write-off as the window's boxes hold it.
struct WriteOff
{
    QString number;          ///< Text13
    QString code;            ///< Text5
    QString name;            ///< Text10, compared as typed
    QString note;            ///< Text14
    bool spreadCost = false; ///< Check2: the written-off value stays in the remaining stock
};

/// Writes off the first line of the document with that product name: with `spreadCost` and a
/// stock above zero, the product's cost becomes (stock + quantity) × cost ÷ stock and its stock
/// value cost × stock (stock unchanged), refused when stock + quantity is below zero. Then every
/// line of the document with that name and the document's ledger rows get the marker and zero
/// amounts. Refuses, writing nothing, when the line or the product of the code is not there.
CorrectionOutcome writeOffLine(Connection &db, const WriteOff &writeOff);

/// Deletes a sales or return document for good: its lines and ledger rows go together; stock,
/// used numbers and customers stay. False, deleting nothing, when no line has the trimmed number
/// (a repayment has none).
bool deleteDocument(Connection &db, const QString &number);

/// The first ledger row of a sales number (trimmed): its receivable and customer.
struct SaleLookup
{
    QString receivable, customer;
};
std::optional<SaleLookup> lookUpSale(Connection &db, const QString &number);

/// The first line of a purchase number (trimmed): its amount and remark (the supplier).
struct PurchaseLookup
{
    QString amount, supplier;
};
std::optional<PurchaseLookup> lookUpPurchase(Connection &db, const QString &number);

/// The first sold line of a product code (trimmed) under a number as typed.
struct LineLookup
{
    QString name, quantity, amount;
};
std::optional<LineLookup> lookUpSoldLine(Connection &db, const QString &code, const QString &number);

} // namespace jxc
