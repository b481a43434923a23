#include "common/exportsheet.h"

#include "common/module1.h"
#include "common/productlookup.h"

namespace jxc {

ExportSheetText ExportSheetText::withLetterhead()
{
    ExportSheetText sheet;
    sheet.addLine({Module1::HeaderLine1});
    sheet.addLine({Module1::HeaderLine2});
    sheet.addLine({Module1::HeaderLine3});
    sheet.addEmptyLine();
    return sheet;
}

ExportSheetText ExportSheetText::table(const QStringList &heads, const QList<QStringList> &rows,
                                       const QList<QStringList> &totals)
{
    ExportSheetText sheet = withLetterhead();
    sheet.addLine(heads);
    for (const QStringList &row : rows)
        sheet.addLine(row);
    sheet.addEmptyLine();
    for (const QStringList &total : totals)
        sheet.addLine(total);
    return sheet;
}

QString ExportSheetText::text() const
{
    QString out;
    for (const QStringList &line : m_lines)
        out += line.join(u',') + QStringLiteral("\r\n");
    return out;
}

void PictureList::add(const QString &productName)
{
    if (m_names.size() < m_slots)
        m_names.append(productName);
}

Workbook exportWorkbook(const ExportSheetText &sheet)
{
    return Workbook{sheet.lines(), {}};
}

Workbook exportWorkbook(const ExportSheetText &sheet, const PictureList &pictures, QChar column, int firstRow)
{
    Workbook book = exportWorkbook(sheet);
    placePictures(book, pictures, column, firstRow);
    return book;
}

void placePictures(Workbook &book, const PictureList &pictures, QChar column, int firstRow)
{
    const int col = column.toUpper().unicode() - u'A';
    for (qsizetype k = 0; k < pictures.names().size(); ++k) {
        const QString &name = pictures.names().at(k);
        const QString file = name.isEmpty() ? QString() : PictureStore(name);
        if (!file.isEmpty())
            book.pictures.append({firstRow - 1 + int(k), col, file});
    }
}

} // namespace jxc
