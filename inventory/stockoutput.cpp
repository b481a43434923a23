/*
 * Reads the rows of a stock query anew and turns them into an export sheet, a picture list or the
 * total of a print. A caller first gets the rows from stockModeRows and hands the same list to the
 * other functions, which keep its order. Fields stay text throughout and become numbers only for
 * the totals, and the sheet and the print add up differently.
 */
#include "inventory/stockoutput.h"

#include "common/productcodes.h"
#include "common/productlookup.h"
#include "platform/numbertext.h"

#include <algorithm>

namespace jxc {

namespace {

// The select's order has to match the field order of StockListRow. All six are text, so a swapped
// column would compile and merely land in the wrong field.
QList<StockListRow> readRows(Connection &db, const QString &condition, const QVariantList &params,
                             const QString &order)
{
    QList<StockListRow> rows;
    for (Recordset rs =
             db.Query(QStringLiteral("select bianma, pinming, shuliang, danwei, jinhuojia, jine "
                                     "from pinming") +
                          (condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition) + order,
                      params);
         !rs.Eof(); rs.MoveNext())
        // By place, in the select's order: a read by name builds the row's field list anew.
        rows.append({rs.Text(0), rs.Text(1), rs.Text(2), rs.Text(3), rs.Text(4), rs.Text(5)});
    return rows;
}

} // namespace

std::optional<QList<StockListRow>> stockModeRows(Connection &db, int mode, const StockCriteria &c,
                                                 StagedLines *valuation, bool byCode)
{
    const QString byBianma = QStringLiteral(" order by bianma");
    const QString inTableOrder = QStringLiteral(" order by id");
    switch (mode) {
    case WholeStock:
        return readRows(db, QString(), {}, byBianma);
    case ProductByName:
        return readRows(db, QStringLiteral("pinming = ?"), {c.text1}, inTableOrder);
    case LevelOneCategory: {
        // An empty code would otherwise find the products without a code.
        const QString start = LevelOneCodeStart(c.text9);
        // The code is bound twice, once for the test on empty and once for the comparison.
        return readRows(db, QStringLiteral("? <> '' and substr(bianma, 1, 2) = ?"), {start, start}, byBianma);
    }
    case ProductByCode:
        return readRows(db, QStringLiteral("bianma = ?"), {c.text1}, inTableOrder);
    case SupplierStock: {
        SupplierValuation v = valueSupplierStock(db, c.supplier);
        if (valuation)
            *valuation = v.lines;
        // Codes compare as text, which works for short numbers because they are already padded: 20
        // and 100 stand as 000020 and 000100. The stable sort leaves rows with equal codes in the
        // order valued.
        if (byCode)
            std::stable_sort(v.rows.begin(), v.rows.end(),
                             [](const StockListRow &a, const StockListRow &b) { return a.code < b.code; });
        return v.rows;
    }
    case LevelTwoCategory:
        return readRows(db, QStringLiteral("substr(bianma, 1, 4) = ?"),
                        {CategoryPrefix(c.text9, c.levelTwoEntry)}, byBianma);
    default:
        // Lets a caller tell a mode without a query from a query that found no rows.
        return std::nullopt;
    }
}

ExportSheetText stockExportSheet(const QList<StockListRow> &rows, QString *total)
{
    const QStringList heads = {QStringLiteral("商品编号"), QStringLiteral("名称及规格"),
                               QStringLiteral("库存数量"), QStringLiteral("单位"),
                               QStringLiteral("成本均价"), QStringLiteral("金额")};
    QList<QStringList> lines;
    lines.reserve(rows.size());
    double sum = 0;
    for (const StockListRow &row : rows) {
        lines.append({printedProductCode(row.code), row.name, row.stock, row.unit, row.cost, row.amount});
        sum += Val(row.amount);
    }
    // Amounts are added unrounded, so 1.004 twice gives 2.008. Str puts a blank before a number
    // that is not negative, and Trim takes it off.
    const QString plain = Trim(Str(sum));
    if (total)
        *total = plain;
    return ExportSheetText::table(heads, lines,
                                  {{QStringLiteral("合计金额：") + plain + QStringLiteral("元")}});
}

PictureList stockExportPictures(const QList<StockListRow> &rows)
{
    PictureList pictures(kStockExportPictureSlots);
    for (const StockListRow &row : rows)
        pictures.add(Trim(row.name));
    return pictures;
}

QString stockPrintTotal(const QList<StockListRow> &rows)
{
    QString total = QStringLiteral("0");
    // Each amount and each running sum goes through two-decimal text, so the total agrees with the
    // printed rows and no binary remainder builds up. Amounts of 1.004 and 1.004 add as 1.00 and
    // 1.00 and give 2.00, where stockExportSheet gives 2.008.
    for (const StockListRow &row : rows)
        total = moneyText(Val(total) + Val(moneyText(Val(row.amount))));
    return Format(Val(total), u"###0.00");
}

} // namespace jxc
