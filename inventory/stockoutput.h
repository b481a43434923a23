#pragma once

#include "common/exportsheet.h"
#include "common/stagedlines.h"
#include "inventory/stockquery.h"

#include <QList>
#include <QString>

#include <optional>

// What the stock window's print and its two exports read and write: each runs the query of the
// window's mode again on its own.
namespace jxc {

/// The boxes the print and the exports take their criterion from.
struct StockCriteria
{
    QString text1;         ///< a product name (mode 4) or code (mode 6)
    QString text9;         ///< the first-level code box
    QString levelTwoEntry; ///< the second-level list's entry
    QString supplier;      ///< the supplier box (mode 7)
};

/// The picture slots of the stock export: the rows after the 200th get none.
constexpr int kStockExportPictureSlots = 200;

/// The rows of a query mode (3 to 8), read anew: the whole stock, a name, a first-level code
/// (one character c taken as c0; other lengths none), a code, a CategoryPrefix; modes 3, 5 and
/// 8 by code, 4 and 6 in table order. Mode 7 values the supplier's stock again
/// (valueSupplierStock: the staging table is emptied and refilled) and gives the valued rows in
/// the order valued, `byCode` in code order; *valuation then holds the rows staged. nullopt in a
/// mode without a query. Throws DataError when a statement fails.
std::optional<QList<StockListRow>> stockModeRows(Connection &db, int mode, const StockCriteria &criteria,
                                                 StagedLines *valuation, bool byCode = false);

/// The sheet of a stock list: the letterhead, "商品编号" to "金额", one line per row (the code
/// padded to six digits when it is a shorter number, every other field as given), an empty line,
/// and "合计金额：" with the total and "元". *total is the sum of the amounts read as numbers
/// (one that is none counts 0) as a plain number (12.5, not 12.50).
ExportSheetText stockExportSheet(const QList<StockListRow> &rows, QString *total);

/// The pictures of a stock list, one per row by its product name without surrounding blanks,
/// for the first kStockExportPictureSlots rows.
PictureList stockExportPictures(const QList<StockListRow> &rows);

/// The total line of a printed stock list: from 0, each row's amount as printed ("####0.00")
/// added, the sum "###0.00"; an empty or non-numeric amount adds 0.
QString stockPrintTotal(const QList<StockListRow> &rows);

} // namespace jxc
