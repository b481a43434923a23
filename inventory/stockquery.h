#pragma once

#include "common/stagedlines.h"
#include "platform/ado.h"

#include <QString>

#include <optional>

// The stock window's queries: what "立即查询" lists in each StockMode with the total stock value,
// the supplier valuation it stages, the alert-level rows of the list clicks, and which list
// clicks a mode refuses.
namespace jxc {

/// The stock window's modes (StockMode); the values are those the window has always used.
enum StockModeValue : int {
    NothingChosen = 0,
    WholeStock = 3,
    ProductByName = 4,
    LevelOneCategory = 5,
    ProductByCode = 6,
    SupplierStock = 7,
    LevelTwoCategory = 8,
    LevelsByCategory = 11,
    LevelsByProduct = 12,
    AboveUpperLevel = 21,
    BelowLowerLevel = 22,
};

/// One product row of a printed or exported stock list, its fields as the statement gives them.
struct StockListRow
{
    QString code, name, stock, unit, cost, amount;
};

/// What the stock list shows: its rows (code, name, stock, unit, cost, value: bianma, pinming,
/// shuliang, danwei, jinhuojia, jine) and the total stock value of the list, "" when nothing
/// matches.
struct StockList
{
    RecordSource rows;
    QString total;
};

/// Every product by code; the sum of the values, "####0.00" (a value that is no number counts 0).
StockList wholeStock(Connection &db);
/// The products of exactly that name; the total is the first one's value as stored. None when
/// no product has the name.
std::optional<StockList> stockNamed(Connection &db, const QString &name);
/// The products whose code begins with a first-level code (two characters; "" matches none), by
/// code; the sum of their values, "####0.00".
StockList stockInLevelOne(Connection &db, const QString &levelOneCode);
/// The products of exactly that code; the total is the first one's value as stored. None when no
/// product has the code.
std::optional<StockList> stockCoded(Connection &db, const QString &code);
/// The products whose code begins with a CategoryPrefix, by code; the sum, "####0.00".
StockList stockInCategory(Connection &db, const QString &categoryPrefix);

/// The stock of the products bought from one supplier (a jinhuo.beizhu, returns' remarks too),
/// valued at each product's newest purchase price of any supplier (the newest date, and the line
/// entered last among lines of that date).
struct SupplierValuation
{
    /// The rows staged for the valued products, one each: code (a number of fewer than six
    /// digits padded to six), name, unit, stock, price and value as plain numbers.
    StagedLines lines;
    /// The valued products with their current stock, the price as cost and the value; the total
    /// is the sum of the values as a plain number, "" when no product was valued.
    StockList list;
    /// The valued products in the order valued, as the export writes them: the code as staged,
    /// the stock and the price as stored, the value "###0.00".
    QList<StockListRow> rows;
};

/// Empties the staging table (every window's lines: the watching windows are told), then stages
/// the valuation of the supplier's products in one transaction. Throws DataError when a statement
/// fails (nothing of the valuation is staged then).
SupplierValuation valueSupplierStock(Connection &db, const QString &supplier);

/// The stock list of a valuation's own staged rows.
RecordSource valuationRows(const StagedLines &lines);

/// The alert-level grid's rows (id, bianma, pinming, shuliang, shangxian, xiaxian): the products
/// whose code begins with a first-level code or a CategoryPrefix, by code; those of one name.
RecordSource alertLevelsInLevelOne(const QString &levelOneCode);
RecordSource alertLevelsInCategory(const QString &categoryPrefix);
RecordSource alertLevelsNamed(const QString &name);
/// The products whose stock is at or above their upper level, and those whose stock is at or
/// below their lower level, by code; stock and level compared as numbers (an empty stock counts
/// 0), and a product whose level is empty (Null or blanks) never listed on that level.
RecordSource alertLevelsAtOrAboveUpper();
RecordSource alertLevelsAtOrBelowLower();

enum class StockListBox { LevelOne, LevelTwo, Products };

/// What a click in one of the category and product lists says in a mode where it does nothing
/// but say so; "" where the click acts.
QString stockListRefusal(int mode, StockListBox list);

} // namespace jxc
