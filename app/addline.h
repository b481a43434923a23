#pragma once

#include <QString>

namespace jxc {

class Connection;

/// One line of the open document as the entry row holds it.
struct DocumentLine
{
    QString customer; // DataCombo1
    QString name;     // Text18
    QString unit;     // DataCombo3
    QString quantity; // Text4
    QString price;    // Text5
    QString amount;   // Text6
    QString remark;   // DataCombo5
    QString number;   // Text9
    QString date;     // Text8
    QString shipper;  // DataCombo4
    QString cost;     // Text23
};

/// The first check the line fails, as its message; empty when the line may be added.
/// documentCustomer/documentShipper are those of the document's first line ("" before it),
/// linesTotal the sum of the amounts of the lines already added ("0" before the first). A line
/// whose amount, or a document whose total with it, is too large to be written in capitals on
/// the bill (above 999999.99) is refused, as is a quantity or a unit price too long to print
/// (quantityTooLong, priceTooLong).
QString checkLine(const DocumentLine &line, const QString &documentCustomer, const QString &documentShipper,
                  const QString &linesTotal);

/// The line's profit as "####0.00": (price - cost) x quantity, or, when the amount was typed over
/// (it is not LineAmount of price and quantity), amount - cost x quantity, so the profit follows
/// what the line books.
QString lineProfit(const DocumentLine &line);

struct StagedLine
{
    qint64 id = 0;  // the staged row
    QString code;   // the product code it carries
    QString profit; // its profit
    bool newProduct = false;
};

/// Stages the line in songhuodantmp and, in the same transaction, creates a product that is
/// new to the catalogue under the next code of the counter's prefix "1001" and adds a new unit and shipper to
/// their lists. The product is found and stored by its trimmed name. Returns a zero id when the product is
/// new and the counter codes are used up (nothing written then).
StagedLine stageLine(Connection &db, const DocumentLine &line);

} // namespace jxc
