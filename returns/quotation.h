#pragma once

#include "common/exportsheet.h"

#include <QList>
#include <QString>

// The rules of a quotation or order document: its lines as staged, read back and exported.
namespace jxc {

class Connection;

/// One quotation line as the entry row holds it; every value is staged as it stands.
struct QuotationLine
{
    QString customer; // DataCombo1
    QString code;     // Text1
    QString name;     // Text18
    QString unit;     // DataCombo3
    QString quantity; // Text4
    QString price;    // Text5
    QString amount;   // Text6
    QString remark;   // DataCombo5
    QString date;     // Text8
};

/// "客户、商品名称规格、数量、单价、金额不能空白！" when customer, name, quantity, price or amount is
/// empty; then a quantity or a price too long to print (quantityTooLong, priceTooLong), and, as the sale
/// refuses them, an amount, or a total with the lines already added (linesTotal, "0" before the first), that
/// the print's capitals cannot write (above 999999.99); else empty.
QString checkQuotationLine(const QuotationLine &line, const QString &linesTotal);

/// Stages the line in songhuodantmp (no number, shipper or profit); the id of its row. Throws
/// DataError when it fails.
qint64 stageQuotationLine(Connection &db, const QuotationLine &line);

/// A staged quotation line as the print and the export read it (Null as "").
struct QuotationRow
{
    QString code, name, unit, quantity, price, amount, remark;
};

/// The document's own staged lines, in table order. Throws DataError when they cannot be read.
QList<QuotationRow> quotationRows(Connection &db, const QList<qint64> &ids);

/// The sum of the rows' amounts, each read as its "####0.00" form, in "####0.00".
QString quotationTotal(const QList<QuotationRow> &rows);

/// The export of "数据输出": letterhead, an empty row, the heads ending in "备注", one row per line
/// (code as printed, price "####0.000", amount "####0.00"), and after an empty row the total line
/// "合计金额：" total "元"; without lines no rows and no total.
ExportSheetText quotationExportSheet(const QList<QuotationRow> &rows);

/// The pictures of the export: one per line by its name as it stands, 100 slots.
PictureList quotationPictures(const QList<QuotationRow> &rows);

} // namespace jxc
