#pragma once

#include "common/productlookup.h"

// Finding the product of a purchase line: the live search of the name box and the lists that
// the purchasing window's product, unit and supplier lists are pointed at.
namespace jxc {

/// What the live search of a part of a product name found, without reading every match.
struct PurchaseNameSearch
{
    int count = 0;   ///< 0, 1, or 2 for two or more (as productsContaining counts)
    ProductRow only; ///< the product when exactly one name contains the part
    QString prefix;  ///< the first four code characters of the last match by name that has a
                     ///< code (of the one product when only one matches); "" when none has
};
/// The live search of the purchase name box: the part matched anywhere in the name, % and _ as
/// themselves. Throws DataError.
PurchaseNameSearch searchPurchaseName(Connection &db, const QString &part);
/// The same with the matches already told (productsContaining's or productsAmongNames').
PurchaseNameSearch searchPurchaseName(Connection &db, const QString &part, const NameMatches &matches);

/// Product list: code, name, cost, unit, stock and value of the products whose first two code
/// characters equal the text exactly as given (one character lists no ordinary code), by name.
RecordSource productsOfLevelOneCode(const QString &levelOne);
/// Product list: the distinct names of the products of a unit, by name.
RecordSource productNamesWithUnit(const QString &unit);

/// Supplier list: every supplier field of the ledger's lines of a product name, the returns'
/// "退货给： …" included, by text.
RecordSource suppliersOfProduct(const QString &name);
/// Supplier list: the supplier fields of a product's purchase lines (none beginning "退货"), by text.
RecordSource purchaseSuppliersOfProduct(const QString &name);

} // namespace jxc
