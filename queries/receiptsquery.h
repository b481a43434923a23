#pragma once

#include "common/exportsheet.h"
#include "platform/ado.h"

#include <QString>
#include <QStringList>

// The receipts query: the customer-ledger rows one payee booked on a day (kind 51), in a month
// (52) or in a year (53), their four totals and the sheet of the export.
namespace jxc {

/// Whether a kind is one of the receipts query's (51, 52, 53).
bool isReceiptsKind(int kind);

/// The ledger rows of a kind for a payee and a period, the given columns in that order, as the
/// database returns them; the payee and the period are bound. An unknown kind matches nothing.
RecordSource receiptsRows(int kind, const QString &payee, const QString &period, const QStringList &fields);

/// The four sums of a run of rows: each amount's leading number, 0 when it has none.
struct ReceiptTotals
{
    double receivable = 0; ///< yingshou
    double received = 0;   ///< yishou
    double owed = 0;       ///< qiankuan
    double discount = 0;   ///< y1

    void add(const QString &yingshou, const QString &yishou, const QString &qiankuan, const QString &y1);
    /// A sum as its label shows it: "####0.00" and " 元".
    static QString label(double sum);
};

/// What one click of "查询" shows.
struct ReceiptsQueryResult
{
    bool found = false;
    /// The box to show (critical icon, title "提示"); empty when none.
    QString message;
    ReceiptTotals totals;
    /// Letterhead and empty line; the heads and rows when found; an empty line and the
    /// receivable and received total lines (no amount when nothing was found). A payee's year is
    /// tens of thousands of rows: held compactly.
    CompactSheet sheet;
    /// The grid's statement when found.
    RecordSource grid;
};

/// Runs the query of a kind with the texts of the payee and the period lists. An unknown kind
/// reads nothing and shows nothing (the sheet holds the letterhead part only). `room` is the
/// sheet of an earlier query: its lines go, and the new sheet is written into its memory (up to a
/// bound; memory that was never written costs a fault of the page at its first touch, which a
/// payee's year would pay tens of thousands of times). Throws DataError when a statement fails.
ReceiptsQueryResult runReceiptsQuery(Connection &db, int kind, const QString &payee, const QString &period,
                                     CompactSheet room = {});

/// The grid's nine columns and their captions.
const QStringList &receiptsFields();
const QStringList &receiptsCaptions();
/// The grid before the first query: every ledger row, highest document number first.
RecordSource allReceipts();

} // namespace jxc
