#pragma once

#include "platform/ado.h"

#include <QString>

#include <optional>

// The price editors' rules: the products they list, the rename they refuse, and the stock value
// that follows a product's cost when they close.
namespace jxc {

/// The products of a first-level code, by code, in the editor's columns (a field list with id).
RecordSource pricedProductsInLevelOne(const QString &columns, const QString &levelOne);
/// The products of a CategoryPrefix, by code.
RecordSource pricedProductsInCategory(const QString &columns, const QString &categoryPrefix);
/// The products without a retail price: Null, blank, or a text that reads as 0.
RecordSource productsWithoutRetailPrice(const QString &columns);

/// Why a product (by id) may not take a name: it is empty, or another product has it; "" when
/// it may. The name links a product to its documents, stock and picture.
QString productNameRefusal(Connection &db, qint64 id, const QString &name);

/// Why a price cell may not take a text: it does not read whole as a number of zero or more, or
/// has more than the three decimals the grid shows, or is longer than a line's price may be
/// (priceTooLong); "" when it may. The counter offers the price.
QString priceRefusal(const QString &text);

/// Gives every product whose stock reads as a number at or above zero the stock value cost ×
/// stock, rounded to cents, in the plain form (" 10.63"; a cost that is no number counts 0).
/// A negative stock, an empty one or one that is no number keeps its value. One transaction;
/// returns the rows changed. Throws DataError when a statement fails (nothing is changed then).
int recomputeStockValues(Connection &db);

/// The stock value recomputeStockValues gives a product of this cost and stock, or nothing when
/// the stock keeps its value.
std::optional<QString> stockValue(const QString &cost, const QString &stock);

} // namespace jxc
