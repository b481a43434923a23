/*
 * Quotation lines pass through here as texts: checked as typed, written to songhuodantmp, read
 * back by id, then turned into the total, the export sheet and the picture list. The caller keeps
 * the ids that stageQuotationLine returns and gives them to quotationRows, which tells this
 * document's lines from others in the same table. Values are stored as typed; numbers are parsed
 * for the checks and for formatting the output.
 */
#include "returns/quotation.h"

#include "common/lineprice.h"
#include "common/productcodes.h"
#include "common/stagedlines.h"
#include "platform/ado.h"
#include "platform/numbertext.h"
#include "printkit/amountincapitals.h"
#include "printkit/documentfigures.h"

namespace jxc {

namespace {

constexpr int kPictureSlots = 100;

} // namespace

QString checkQuotationLine(const QuotationLine &line, const QString &linesTotal)
{
    if (line.customer.isEmpty() || line.name.isEmpty() || line.quantity.isEmpty() || line.price.isEmpty() ||
        line.amount.isEmpty())
        return QStringLiteral("客户、商品名称规格、数量、单价、金额不能空白！");
    if (const QString tooLong = quantityTooLong(line.quantity); !tooLong.isEmpty())
        return tooLong;
    if (const QString tooLong = priceTooLong(line.price); !tooLong.isEmpty())
        return tooLong;
    // The print states the total in capitals, which go up to 999999.99.
    const double amount = Val(Trim(line.amount));
    if (!AmountSpellable(amount))
        return QStringLiteral("这一行的金额 %1 太大：一行的金额最多 999999.99 元，请检查数量和单价。")
            .arg(moneyText(amount));
    // A line that passes alone can still push the document over: with 999000.00 already added, a
    // line of 1000 makes 1000000 and is refused, while one of 500 passes.
    if (!AmountSpellable(Val(linesTotal) + amount))
        return QStringLiteral("加上这一行，整张单的合计就超过 999999.99 元，单据上写不出大写金额。\n"
                              "请先打印这一张，再把其余的商品另开一张单。");
    return {};
}

qint64 stageQuotationLine(Connection &db, const QuotationLine &line)
{
    db.Execute(
        QStringLiteral("insert into songhuodantmp (kehu, bianma, pinming, danwei, shuliang, danjia, jine, "
                       "beizhu, shijian) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {line.customer, line.code, line.name, line.unit, line.quantity, line.price, line.amount, line.remark,
         line.date});
    // SQLite keeps the last rowid per connection, so this must run on the same db, before another
    // insert replaces the value.
    return db.Query(QStringLiteral("select last_insert_rowid() as id"))
        .Text(QStringLiteral("id"))
        .toLongLong();
}

QList<QuotationRow> quotationRows(Connection &db, const QList<qint64> &ids)
{
    QList<QuotationRow> rows;
    const RecordSource source =
        StagedLines(ids).rows(QStringLiteral("bianma, pinming, danwei, shuliang, danjia, jine, beizhu"));
    for (Recordset rs = db.Query(source.sql, source.params); !rs.Eof(); rs.MoveNext()) {
        const auto field = [&rs](const char *name) { return rs.Text(QString::fromLatin1(name)); };
        rows.append({field("bianma"), field("pinming"), field("danwei"), field("shuliang"), field("danjia"),
                     field("jine"), field("beizhu")});
    }
    return rows;
}

QString quotationTotal(const QList<QuotationRow> &rows)
{
    DocumentTally tally;
    // Amounts are brought to two decimals before they are added, so the total equals the sum of
    // the printed figures: 0.333 three times gives 0.99, not 1.00.
    for (const QuotationRow &row : rows)
        tally.addRow(moneyText(Val(row.amount)));
    return moneyText(Val(tally.RunningTotal));
}

ExportSheetText quotationExportSheet(const QList<QuotationRow> &rows)
{
    const QStringList heads = {QStringLiteral("商品编号"), QStringLiteral("商品名称及规格"),
                               QStringLiteral("单位"),     QStringLiteral("数量"),
                               QStringLiteral("单价"),     QStringLiteral("金额"),
                               QStringLiteral("备注")};
    ExportSheetText sheet = ExportSheetText::withLetterhead();
    sheet.addLine(heads);
    // A document without lines stops after the heads, so no total of zero is written.
    if (rows.isEmpty())
        return sheet;
    for (const QuotationRow &row : rows)
        sheet.addLine({printedProductCode(row.code), row.name, row.unit, row.quantity,
                       Format(Val(row.price), u"####0.000"), moneyText(Val(row.amount)), row.remark});
    sheet.addEmptyLine();
    sheet.addLine({QStringLiteral("合计金额：") + quotationTotal(rows) + QStringLiteral("元")});
    return sheet;
}

PictureList quotationPictures(const QList<QuotationRow> &rows)
{
    PictureList pictures(kPictureSlots);
    // Names go in unchanged and in line order, repeated ones included.
    for (const QuotationRow &row : rows)
        pictures.add(row.name);
    return pictures;
}

} // namespace jxc
