#pragma once

#include "common/exportsheet.h"
#include "purchasing/purchasequeries.h"

// What the purchasing window's "输出数据" and "输出数据(图)" hand to the spreadsheet program.
namespace jxc {

/// The picture slots of the purchasing window's export: the rows after the 300th get none.
constexpr int kPurchaseExportPictureSlots = 300;

/// The sheet of a purchase list: the letterhead, the heads "商品编号" to "时间", one row per line
/// (the code as prints show it, every other value as stored), and the total line "合计金额："
/// with the sum of the rows' amounts ("####0.00", as the print sums them) and "元".
ExportSheetText purchaseExportSheet(const QList<PurchaseListRow> &rows);

/// The pictures of a purchase list, one per row by its product name without surrounding blanks,
/// for the first kPurchaseExportPictureSlots rows.
PictureList purchaseExportPictures(const QList<PurchaseListRow> &rows);

} // namespace jxc
