/*
 * Answers the sales queries: a code picks an entry of kKinds, whose one or two criteria become the
 * condition on songhuodan. The matching lines are copied into songhuodantmp, summed there and
 * remembered by their ids, while the grid gets a statement on songhuodan itself. The
 * SalesQuerySheet in the result holds just the letterhead, heads, foot and ids, and reads the
 * lines when a sheet, a workbook or the product names are asked for. It therefore depends on the
 * staged rows, which the next runSalesQuery() starts by discarding.
 */
#include "queries/salesquery.h"

#include "common/dateperiod.h"
#include "platform/numbertext.h"
#include "platform/sqlitehandle.h"

#include <numeric>

namespace jxc {

namespace {

// How a criterion meets a line: its column equals it, or shijian's date, month or year does.
enum class Match { Column, Day, Month, Year };

struct Criterion
{
    Match match = Match::Column;
    const char *column = nullptr; // Match::Column
};

// One query of the menu as data: what it filters by, what it says and how the window reacts. A new
// query of the same sort needs only a new entry in kKinds.
struct Kind
{
    int code;
    Criterion first;         // Match::Column with no column: not used
    Criterion second;        // the same
    const char16_t *missing; // nullptr: refuses nothing
    const char16_t *empty;
    bool emptyShowsGrid; // an empty result points the grid at its filter and hides "打印"
    // Adds the column beizhu to the fields and heads and sets the picture column.
    bool remark;
};

constexpr Criterion none{};
constexpr Criterion product{Match::Column, "pinming"};
constexpr Criterion customer{Match::Column, "kehu"};
constexpr Criterion shipper{Match::Column, "fahuoren"};
constexpr Criterion number{Match::Column, "bianhao"};
// The date criteria name no column, since condition() tests shijian for all three.
constexpr Criterion day{Match::Day};
constexpr Criterion month{Match::Month};
constexpr Criterion year{Match::Year};

const char16_t *const nothingFound = u"没有查询结果！";

// The fourteen kinds of the menu "查询".
const Kind kKinds[] = {
    {11, day, none, nullptr, u"没有数据", false, false},
    {12, month, none, nullptr, u"没有数据", false, false},
    {13, year, none, nullptr, u"没有数据", false, false},
    {21, product, day, u"请选择商品名称及日期！", nothingFound, true, false},
    {22, product, month, u"请选择商品名称及月份！", nothingFound, true, false},
    {23, product, year, u"请选择商品名称及年份！", nothingFound, true, false},
    {31, customer, day, u"请选择客户名称及日期！", nothingFound, true, false},
    {32, customer, month, u"请选择客户名称及月份！", nothingFound, true, false},
    {33, customer, year, u"请选择客户名称及年份！", nothingFound, true, false},
    {34, customer, number, u"请选择客户名称及单据编号！", nothingFound, true, false},
    {35, none, number, u"请选择单据单号！", nothingFound, true, true},
    {41, shipper, day, u"请选择发货人名及日期！", nothingFound, true, false},
    {42, shipper, month, u"请选择发货人姓名及月份！", nothingFound, true, false},
    {43, shipper, year, u"请选择发货人姓名及年份！", nothingFound, true, false},
};

// Returns null for an unknown code, which runSalesQuery() answers as nothing found, without a
// message.
const Kind *kindOf(int code)
{
    for (const Kind &k : kKinds)
        if (k.code == code)
            return &k;
    return nullptr;
}

// Tells a real criterion from none: product counts through its column, day through its match
// although its column is null, and none{} has neither.
bool used(const Criterion &c)
{
    return c.match != Match::Column || c.column;
}

// Returns the text of one term and adds its values to params in the same step. The terms therefore
// have to be joined in the order they were made, or the values would meet the wrong marks.
QString condition(const Criterion &c, const QString &value, QVariantList *params)
{
    switch (c.match) {
    case Match::Column:
        *params << value;
        // A column name cannot be bound, so it is written into the text; it comes from the
        // constants above and not from the user's entry.
        return QString::fromLatin1(c.column) + QStringLiteral(" = ?");
    case Match::Day:
        *params << value;
        return QStringLiteral("shijian = ?");
    case Match::Month:
        return datePeriodCondition(7, value, params);
    case Match::Year:
        return datePeriodCondition(4, value, params);
    }
    return QString();
}

const QStringList &resultFields()
{
    static const QStringList fields = {QStringLiteral("bianhao"),  QStringLiteral("kehu"),
                                       QStringLiteral("pinming"),  QStringLiteral("danwei"),
                                       QStringLiteral("shuliang"), QStringLiteral("danjia"),
                                       QStringLiteral("jine"),     QStringLiteral("shijian")};
    return fields;
}

// Follows the order of resultFields(). The quantity's heading is passed in because the sheet and
// the query's grid write it differently.
QStringList captions(const QString &quantity)
{
    return {QStringLiteral("编号"),
            QStringLiteral("客户"),
            QStringLiteral("商品名称"),
            QStringLiteral("单位"),
            quantity,
            QStringLiteral("单价"),
            QStringLiteral("金额"),
            QStringLiteral("时间")};
}

} // namespace

// Empty heads mean that there are no lines to read; forEachLine() and products() go by that rule,
// whatever the fields say.
SalesQuerySheet::SalesQuerySheet(ExportSheetText head, QStringList heads, QStringList fields,
                                 StagedLines staged, QList<QStringList> foot)
    : m_head(std::move(head)), m_heads(std::move(heads)), m_fields(std::move(fields)),
      m_staged(std::move(staged)), m_foot(std::move(foot))
{
}

ExportSheetText SalesQuerySheet::sheet(Connection &db) const
{
    ExportSheetText out;
    forEachLine(&db, [&out](const QStringList &cells) { out.addLine(cells); });
    return out;
}

ExportSheetText SalesQuerySheet::sheet() const
{
    ExportSheetText out;
    forEachLine([&out](const QStringList &cells) { out.addLine(cells); });
    return out;
}

Workbook SalesQuerySheet::workbook() const
{
    Workbook book;
    // The lambda holds a copy of this sheet, so the workbook can be written after the result it
    // came from is gone. The rows are read only then.
    book.streamed = [sheet = *this](const WorkbookRowSink &row) { sheet.forEachLine(row); };
    return book;
}

void SalesQuerySheet::forEachLine(const WorkbookRowSink &line) const
{
    // Only letterhead and foot are left to write, so no connection is opened.
    if (m_heads.isEmpty()) {
        forEachLine(nullptr, line);
        return;
    }
    Connection db;
    db.Open();
    forEachLine(&db, line);
}

void SalesQuerySheet::forEachLine(Connection *db, const WorkbookRowSink &line) const
{
    for (const QStringList &cells : m_head.lines())
        line(cells);
    // A null connection is allowed for a sheet without heads. For one with heads it would leave
    // out the heads and lines.
    if (!m_heads.isEmpty() && db) {
        line(m_heads);
        // The fields are selected in the order of the heads, so each cell falls under its own
        // caption.
        const RecordSource rows = m_staged.rows(m_fields.join(QStringLiteral(", ")));
        forEachRow(*db, rows.sql, rows.params, line);
    }
    for (const QStringList &cells : m_foot)
        line(cells);
}

QStringList SalesQuerySheet::products(Connection &db) const
{
    QStringList names;
    if (m_heads.isEmpty())
        return names;
    const RecordSource rows = m_staged.rows(QStringLiteral("pinming"));
    // Gives one name for each row read; repeats are not removed here.
    forEachRow(db, rows.sql, rows.params, [&names](const QStringList &cells) { names << cells.at(0); });
    return names;
}

// These are the kinds whose first criterion is the product.
bool hasProductTypeAhead(int kind)
{
    return kind == 21 || kind == 22 || kind == 23;
}

RecordSource allSalesLines()
{
    return {QStringLiteral("select ") + resultFields().join(QStringLiteral(", ")) +
                QStringLiteral(" from songhuodan order by bianhao desc"),
            {}};
}

QStringList allSalesLinesFields()
{
    return resultFields();
}

QStringList allSalesLinesCaptions()
{
    return captions(QStringLiteral("数量"));
}

SalesQueryResult runSalesQuery(Connection &db, int code, const QString &first, const QString &second)
{
    SalesQueryResult result;
    // Done before the checks, so even a refused query gives up the lines of the one before.
    discardStaging(db, StagingTables::Lines);

    const Kind *kind = kindOf(code);
    // Only a criterion in use can be missing: kind 35 has no first one, so an empty first text is
    // no reason to refuse it. Kinds 11 to 13 have no such message and run even with an empty date.
    if (kind && kind->missing &&
        ((used(kind->first) && first.isEmpty()) || (used(kind->second) && second.isEmpty()))) {
        result.message = QString::fromUtf16(kind->missing);
        // No heads, no lines and no foot: a refused query leaves the letterhead alone.
        result.sheet = SalesQuerySheet(ExportSheetText::withLetterhead(), {}, {}, {}, {});
        return result;
    }

    QString total;
    QStringList sheetHeads;
    QStringList sheetFields;
    if (kind) {
        QVariantList params;
        QStringList terms;
        if (used(kind->first))
            terms << condition(kind->first, first, &params);
        if (used(kind->second))
            terms << condition(kind->second, second, &params);
        // Kind 21 gives " from songhuodan where pinming = ? and shijian = ?" with first and second
        // bound in that order. Each entry of kKinds uses at least one criterion, so the condition
        // is not empty.
        const QString where = QStringLiteral(" from songhuodan where ") + terms.join(QStringLiteral(" and "));
        QStringList fields = resultFields();
        QStringList heads = captions(QStringLiteral("数量"));
        result.gridCaptions = captions(QStringLiteral("數量"));
        if (kind->remark) {
            // The remark makes nine columns, A to I, so J is the first one free.
            result.pictureColumn = u'J';
            fields << QStringLiteral("beizhu");
            heads << QStringLiteral("备注");
            result.gridCaptions << QStringLiteral("备注");
        }
        result.gridFields = fields;
        const QString select = QStringLiteral("select ") + fields.join(QStringLiteral(", ")) + where;

        qint64 copied = 0;
        double sum = 0;
        {
            // One statement copies the lines into the table in one transaction: their ids are
            // given out one after another, in the order the lines were read, up to the last one.
            defineValFunction(db);
            Transaction t(db);
            // The copy uses the same condition and values as the grid's statement, so both select
            // the same lines.
            copied = db.Execute(QStringLiteral("insert into songhuodantmp (") + salesLineColumns() +
                                    QStringLiteral(") select ") + salesLineColumns() + where,
                                params);
            // After a copy of no lines, last_insert_rowid() would still give the id of some
            // earlier insert on this connection, so nothing is worked out from it.
            if (copied > 0) {
                const qint64 last =
                    db.Query(QStringLiteral("select last_insert_rowid()")).Fields(0).toLongLong();
                // With 5 lines copied and the last id 120, the first is 120 - 5 + 1 = 116.
                const qint64 firstId = last - copied + 1;
                // Summed in the order read, as a sum over the lines one by one would be.
                sum = db.Query(QStringLiteral(
                                   "select total(jxc_val(jine)) from songhuodantmp where id between ? "
                                   "and ?"),
                               {firstId, last})
                          .Fields(0)
                          .toDouble();
                QList<qint64> ids(copied);
                // Fills in 116, 117, 118, 119, 120 for that example, without reading the ids back.
                std::iota(ids.begin(), ids.end(), firstId);
                result.staged = StagedLines(ids);
            }
            t.commit();
        }
        const bool any = copied > 0;
        // The heads are what tells the sheet that there are lines to read, so they are given only
        // when some were copied.
        if (any)
            sheetHeads = heads;
        sheetFields = fields;
        if (any) {
            result.outcome = SalesQueryOutcome::Found;
            total = moneyText(sum);
            result.total = total + QStringLiteral(" 元");
            result.gridChanged = true;
        } else {
            result.outcome = SalesQueryOutcome::NothingFound;
            result.message = QString::fromUtf16(kind->empty);
            // For kinds 11 to 13 this is false: the grid keeps what it showed and printing stays
            // as it was.
            result.gridChanged = kind->emptyShowsGrid;
            result.hidePrint = kind->emptyShowsGrid;
        }
        if (result.gridChanged)
            result.grid = {select, params};
    } else {
        result.outcome = SalesQueryOutcome::NothingFound;
    }
    // The foot is an empty line and the total; when nothing was found or the code is unknown it
    // reads "合计金额：元".
    result.sheet =
        SalesQuerySheet(ExportSheetText::withLetterhead(), sheetHeads, sheetFields, result.staged,
                        {QStringList(), {QStringLiteral("合计金额：") + total + QStringLiteral("元")}});
    return result;
}

} // namespace jxc
