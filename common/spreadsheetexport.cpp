#include "common/spreadsheetexport.h"

#include "platform/msgbox.h"
#include "platform/spreadsheet.h"

namespace jxc {

namespace {

bool shown(const Workbook &book)
{
    QString error;
    if (showWorkbook(book, &error))
        return true;
    MsgBox(QStringLiteral("无法输出数据：") + error, vbCritical, QStringLiteral("提示"));
    return false;
}

} // namespace

bool ExportTextToExcel(const ExportSheetText &sheet)
{
    return shown(exportWorkbook(sheet));
}

bool ExportWithPictures(const ExportSheetText &sheet, const PictureList &pictures, QChar column, int firstRow)
{
    return shown(exportWorkbook(sheet, pictures, column, firstRow));
}

} // namespace jxc
