#include "common/spreadsheetexport.h"

#include "platform/msgbox.h"
#include "platform/spreadsheet.h"
#include "platform/waitcursor.h"

namespace jxc {

namespace {

bool shown(const Workbook &book)
{
    QString error;
    if (showWorkbook(book, &error))
        return true;
    criticalNotice(QStringLiteral("无法输出数据：") + error);
    return false;
}

} // namespace

bool ExportTextToExcel(const ExportSheetText &sheet)
{
    const WaitCursor wait;
    return shown(exportWorkbook(sheet));
}

bool ExportWithPictures(const ExportSheetText &sheet, const PictureList &pictures, QChar column, int firstRow)
{
    const WaitCursor wait;
    return shown(exportWorkbook(sheet, pictures, column, firstRow));
}

bool ExportTextToExcel(const Workbook &book)
{
    const WaitCursor wait;
    return shown(book);
}

bool ExportWithPictures(Workbook book, const PictureList &pictures, QChar column, int firstRow)
{
    const WaitCursor wait;
    placePictures(book, pictures, column, firstRow);
    return shown(book);
}

} // namespace jxc
