/*
 * Turns purchase rows that are already in memory into a text table with a closing total and a list
 * of picture names for the spreadsheet program. Both functions work from the rows passed in alone
 * and keep no state.
 */
#include "purchasing/purchaseexport.h"

#include "common/productcodes.h"
#include "platform/numbertext.h"

namespace jxc {

ExportSheetText purchaseExportSheet(const QList<PurchaseListRow> &rows)
{
    const QStringList heads = {QStringLiteral("商品编号"), QStringLiteral("商品名称及规格"),
                               QStringLiteral("单位"),     QStringLiteral("数量"),
                               QStringLiteral("单价"),     QStringLiteral("金额"),
                               QStringLiteral("供货单位"), QStringLiteral("时间")};
    QList<QStringList> lines;
    lines.reserve(rows.size());
    // Values are tied to their heads by position alone, so this order has to follow heads.
    for (const PurchaseListRow &row : rows)
        lines.append({printedProductCode(row.code), row.name, row.unit, row.quantity, row.price, row.amount,
                      row.supplier, row.date});
    // The total of the rows written, not whatever the total box kept from an earlier query.
    const QString total = QStringLiteral("合计金额：") + purchaseListTotal(rows) + QStringLiteral("元");
    return ExportSheetText::table(heads, lines, {{total}});
}

PictureList purchaseExportPictures(const QList<PurchaseListRow> &rows)
{
    PictureList pictures(kPurchaseExportPictureSlots);
    // The loop has no bound of its own; the slot count given to the constructor sets the limit.
    for (const PurchaseListRow &row : rows)
        pictures.add(Trim(row.name));
    return pictures;
}

} // namespace jxc
