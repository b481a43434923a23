#pragma once

#include "common/exportsheet.h"
#include "common/stagedlines.h"
#include "platform/ado.h"

#include <QString>
#include <QStringList>

// The sales query: the fourteen kinds of the menu "查询", each a filter on the committed lines of
// songhuodan by one or two criteria, with its refusal and its empty result.
namespace jxc {

/// What one query came to.
enum class SalesQueryOutcome {
    Refused,      ///< a criterion the kind needs is missing: message, nothing read
    Found,        ///< lines matched
    NothingFound, ///< no line matched (message for every kind but an unknown one)
};

/// The sheet of a query's export (the letterhead, an empty line; the column heads and one line per
/// matched line; an empty line and the total line). The lines are not held: they are read from the
/// query's own rows in the staging table each time the sheet is read, so a year of lines is read
/// once more only when it is exported. A default sheet is empty.
class SalesQuerySheet
{
public:
    SalesQuerySheet() = default;
    /// Items 1 to 4; rows, when heads are given, are the staged rows' fields in table order; the
    /// foot (empty line and total line) follows unless it is empty.
    SalesQuerySheet(ExportSheetText head, QStringList heads, QStringList fields, StagedLines staged,
                    QList<QStringList> foot);

    /// The whole sheet, its rows read now through the connection's own handle. Throws DataError.
    ExportSheetText sheet(Connection &db) const;
    /// The same on the program's database ("shd").
    ExportSheetText sheet() const;
    /// The sheet as a workbook whose rows are read from the program's database while it is
    /// written, one by one: a year of lines is never held.
    Workbook workbook() const;
    QList<QStringList> lines() const { return sheet().lines(); }
    QString text() const { return sheet().text(); }
    /// The product (pinming, as stored) of each row of the sheet, in its order.
    QStringList products(Connection &db) const;

private:
    void forEachLine(const WorkbookRowSink &line) const;
    void forEachLine(Connection *db, const WorkbookRowSink &line) const;

    ExportSheetText m_head;
    QStringList m_heads;
    QStringList m_fields;
    StagedLines m_staged;
    QList<QStringList> m_foot;
};

/// Everything the query window shows after a query, in the order of its steps.
struct SalesQueryResult
{
    SalesQueryOutcome outcome = SalesQueryOutcome::Refused;
    /// The box to show (critical icon, title "提示"); empty when none.
    QString message;
    /// The sheet of the export: letterhead and empty line; then, unless refused, the heads and
    /// rows of the lines found, an empty line and "合计金额：<total>元" (total empty when none).
    SalesQuerySheet sheet;
    /// Label4 when lines were found: the sum of the amounts (Val) as "####0.00" and " 元".
    QString total;
    /// Whether the grid is pointed at the kind's lines (found, or an empty result of a kind that
    /// shows its empty grid), and the statement with its columns and captions.
    bool gridChanged = false;
    RecordSource grid;
    QStringList gridFields;
    QStringList gridCaptions;
    /// Whether "打印" goes hidden (a kind with criteria that found nothing).
    bool hidePrint = false;
    /// The matched lines as copied into the staging table: the window's own rows there.
    StagedLines staged;
    /// The first sheet column free for pictures: I after the eight columns, J after kind 35's remark.
    QChar pictureColumn = u'I';
};

/// Runs the query of a kind (QueryType: 11 to 13, 21 to 23, 31 to 35, 41 to 43) with the texts of
/// the two criterion lists. Empties the staging table first through discardStaging (every window
/// whose staged lines go is told), whether the query then runs or is refused; copies the matched
/// lines, every column, into it in one statement (the copy's ids are one range) and sums their
/// amounts there; the sheet reads them when it is read. Dates, months ("yyyy-mm")
/// and years are compared as the first 10, 7 or 4 characters of shijian; criteria are bound.
/// An unknown kind reads nothing and shows nothing. Throws DataError when a statement fails.
SalesQueryResult runSalesQuery(Connection &db, int kind, const QString &first, const QString &second);

/// The grid of the window before its first query: every line, highest document number first,
/// with the quantity caption "数量".
RecordSource allSalesLines();
QStringList allSalesLinesFields();
QStringList allSalesLinesCaptions();

/// Whether the first criterion list narrows to the catalogue's names as the user types (kinds 21
/// to 23).
bool hasProductTypeAhead(int kind);

} // namespace jxc
