/*
 * Finds the ledger rows one payee booked in a period and sums them. receiptsRows() turns a kind
 * into a statement with bound values; runReceiptsQuery() reads it through once, writes each row
 * into the export sheet and adds up the amounts from the cells just written. The grid is then
 * given the same statement, so it and the sheet select alike.
 */
#include "queries/receiptsquery.h"

#include "common/dateperiod.h"
#include "platform/numbertext.h"
#include "platform/sqlitehandle.h"

namespace jxc {

bool isReceiptsKind(int kind)
{
    return kind == 51 || kind == 52 || kind == 53;
}

// The order matters twice: receiptsCaptions() follows it, and runReceiptsQuery() takes the amounts
// by position, 3, 4, 5 and 8.
const QStringList &receiptsFields()
{
    static const QStringList fields = {
        QStringLiteral("bianhao"),  QStringLiteral("kehu"),        QStringLiteral("zhaiyao"),
        QStringLiteral("yingshou"), QStringLiteral("yishou"),      QStringLiteral("qiankuan"),
        QStringLiteral("shijian"),  QStringLiteral("shoukuanren"), QStringLiteral("y1")};
    return fields;
}

const QStringList &receiptsCaptions()
{
    static const QStringList captions = {
        QStringLiteral("送货单编号"), QStringLiteral("客户"),   QStringLiteral("摘要"),
        QStringLiteral("应收款"),     QStringLiteral("已收款"), QStringLiteral("欠款"),
        QStringLiteral("时间"),       QStringLiteral("收款人"), QStringLiteral("优惠")};
    return captions;
}

RecordSource allReceipts()
{
    return {QStringLiteral("select ") + receiptsFields().join(QStringLiteral(", ")) +
                QStringLiteral(" from xianjin order by bianhao desc"),
            {}};
}

RecordSource receiptsRows(int kind, const QString &payee, const QString &period, const QStringList &fields)
{
    QVariantList params;
    QString where;
    switch (kind) {
    case 51:
        params << period;
        where = QStringLiteral("shijian = ?");
        break;
    // The first argument picks the length of the period: 7 for a month, 4 for a year. The function
    // adds its own values to params.
    case 52:
        where = datePeriodCondition(7, period, &params);
        break;
    case 53:
        where = datePeriodCondition(4, period, &params);
        break;
    // A condition of 0 is false for each row, so the statement stays valid, with the payee still
    // bound, and returns nothing.
    default:
        where = QStringLiteral("0");
        break;
    }
    // Added last because its mark stands last in the statement, after those of the period.
    params << payee;
    return {QStringLiteral("select ") + fields.join(QStringLiteral(", ")) +
                QStringLiteral(" from xianjin where ") + where + QStringLiteral(" and shoukuanren = ?"),
            params};
}

void ReceiptTotals::add(const QString &yingshou, const QString &yishou, const QString &qiankuan,
                        const QString &y1)
{
    receivable += Val(yingshou);
    received += Val(yishou);
    owed += Val(qiankuan);
    discount += Val(y1);
}

QString ReceiptTotals::label(double sum)
{
    return moneyText(sum) + QStringLiteral(" 元");
}

namespace {

// What a sheet keeps of an earlier query's memory: a payee's year at ten times the history needs
// some 8 MB.
constexpr qsizetype KeptSheetBytes = 32 << 20;

} // namespace

ReceiptsQueryResult runReceiptsQuery(Connection &db, int kind, const QString &payee, const QString &period,
                                     CompactSheet room)
{
    ReceiptsQueryResult result;
    result.sheet = std::move(room);
    // The old sheet was moved in with its memory; its lines are dropped and at most 32 << 20 =
    // 33,554,432 bytes are kept for the new ones.
    result.sheet.clear(KeptSheetBytes);
    result.sheet.addLetterhead();
    if (!isReceiptsKind(kind))
        return result;

    const RecordSource rows = receiptsRows(kind, payee, period, receiptsFields());
    // A payee's year is tens of thousands of rows: read straight off the handle, kept in UTF-8.
    forEachUtf8Row(db, rows.sql, rows.params, [&](const Utf8Row &cells) {
        // The heads are written with the first row, so a query that finds nothing leaves none in
        // the sheet.
        if (!result.found)
            result.sheet.addLine(receiptsCaptions());
        result.found = true;
        result.sheet.addLine(cells);
        // The amounts as the sheet now holds them: each cell is asked of the handle once.
        const auto val = [&sheet = result.sheet](int c) {
            // The view points into the sheet's own memory, so it is used up at once, before
            // another line is added.
            const QByteArrayView text = sheet.lastLineCell(c);
            return ValUtf8(text.data(), text.size());
        };
        result.totals.receivable += val(3);
        result.totals.received += val(4);
        result.totals.owed += val(5);
        result.totals.discount += val(8);
    });
    // Both stay empty when nothing is found, and the total line then reads "应收款合计：元".
    QString receivable, received;
    if (result.found) {
        receivable = moneyText(result.totals.receivable);
        received = moneyText(result.totals.received);
        result.grid = rows;
    } else {
        result.message = QStringLiteral("没有要查询的数据！");
    }
    result.sheet.addEmptyLine();
    result.sheet.addLine({QStringLiteral("应收款合计：") + receivable + QStringLiteral("元")});
    result.sheet.addLine({QStringLiteral("已收款合计：") + received + QStringLiteral("元")});
    return result;
}

} // namespace jxc
