#pragma once

#include "platform/ado.h"

#include <QList>
#include <QString>

#include <optional>

// What the purchasing window lists, prints and exports in each of its modes: the slip or order
// being staged, or the purchase ledger (jinhuo) by date, product, supplier or slip number.
namespace jxc {

class StagedLines;

/// The purchasing window's modes (PurchaseMode).
namespace purchasemode {
constexpr int Slip = 0;              // a purchase or return-to-supplier slip is being staged
constexpr int ByDate = 1;            // purchases by date
constexpr int ByProduct = 2;         // purchases by product name
constexpr int BySupplier = 3;        // purchases by supplier
constexpr int ReturnsByDate = 4;     // returns to suppliers by date
constexpr int ReturnsByProduct = 5;  // returns to suppliers by product name
constexpr int ReturnsBySupplier = 6; // returns to a supplier
constexpr int BySlipNumber = 7;      // one slip by its number
constexpr int Order = 8;             // a purchase order is being staged
constexpr int None = 10;             // nothing chosen yet
} // namespace purchasemode

/// The criterion boxes of the purchasing window, as they hold their texts.
struct PurchaseCriteria
{
    QString date;       // DataCombo1
    QString product;    // Text8
    QString supplier;   // DataCombo5
    QString slipNumber; // Text12
};

/// The statements of "立即查询" in a query mode, with the criterion they bind.
struct PurchaseQuery
{
    QString criterion;  // the box's text, as typed
    QString missing;    // what to say when it is empty
    RecordSource sum;   // "select sum(...) as jine_sum from jinhuo where <condition>"
    RecordSource rows;  // every column of jinhuo for the same condition, in the mode's order
    bool saysNoRecords; // modes 4 to 6 say so when nothing is found
};

/// The query of a mode (1 to 7) on the ledger, reading the criterion as typed (no trimming, no
/// wildcard): purchases and returns of a date, a product or a supplier field (the product and
/// supplier queries newest first), returns only (a quantity below 0) of a date, a product or
/// "退货给： " followed by the supplier, or the rows of a slip number. None in modes 0, 8, 10.
std::optional<PurchaseQuery> purchaseQuery(int mode, const PurchaseCriteria &criteria);

/// What "立即查询" found in a query mode.
struct PurchaseQueryResult
{
    enum Result {
        NoQuery, // modes 0 and 8 (and any mode that is no query): nothing happens
        Missing, // the criterion is empty: `message` says which
        Listed,  // `rows` lists the ledger rows, `total` their summed amount
    } result = NoQuery;
    QString message;   // the message to show (a missing criterion, or no records in modes 4 to 6)
    QString total;     // the sum of jine, "####0.00"; "" when no row meets the condition
    RecordSource rows; // the statement of the rows to list
};

/// Runs purchaseQuery: the total of its rows, and the statement that lists them. An empty
/// criterion lists nothing and says which is missing; in modes 4 to 6 an empty result brings
/// the message "     没有查询记录！". Throws DataError when the sum cannot be read.
PurchaseQueryResult runPurchaseQuery(Connection &db, int mode, const PurchaseCriteria &criteria);

/// The eight columns that the print and the export read of a row.
constexpr const char *kPurchaseListColumns =
    "bianma, pinming, danwei, shuliang, danjia, jine, beizhu, shijian";

/// The rows that the print and the export of a mode work on, unsorted (in table order): the
/// window's own staged lines in modes 0 and 8; in modes 1 to 7 the ledger rows of the mode's
/// condition, where the slip number is taken without surrounding blanks and an empty criterion
/// matches the rows that hold the empty text; modes 4 to 6 keep the returns (a quantity below 0).
/// No source in mode 10 or any other. The columns are kPurchaseListColumns.
std::optional<RecordSource> purchaseModeRows(int mode, const PurchaseCriteria &criteria,
                                             const StagedLines &slip);

/// One row of a purchase list, every value as stored (Null as "").
struct PurchaseListRow
{
    QString code;     // bianma
    QString name;     // pinming
    QString unit;     // danwei
    QString quantity; // shuliang
    QString price;    // danjia
    QString amount;   // jine
    QString supplier; // beizhu
    QString date;     // shijian
};

/// Reads the rows of a source that selects kPurchaseListColumns. Throws DataError.
QList<PurchaseListRow> readPurchaseList(Connection &db, const RecordSource &source);

/// The total of a printed purchase list: from 0, each row's amount as printed ("####0.00") added
/// and the sum formatted "####0.00" again; a Null or non-numeric amount adds 0.
QString purchaseListTotal(const QList<PurchaseListRow> &rows);

} // namespace jxc
