/*
 * Builds a workbook from a sheet, or takes one already laid out, and passes it to shown(), which
 * has it opened and turns the outcome into message boxes and the returned bool, all under one wait
 * cursor.
 */
#include "common/spreadsheetexport.h"

#include "platform/msgbox.h"
#include "platform/spreadsheet.h"
#include "platform/waitcursor.h"

#include <QDir>

namespace jxc {

namespace {

bool shown(const Workbook &book)
{
    // error serves both outcomes: after a false return it is the reason for the failure, after a
    // true one it may hold why the exports folder was not used.
    QString error;
    QString savedOnly;
    if (!showWorkbook(book, &error, &savedOnly)) {
        criticalNotice(QStringLiteral("无法输出数据：") + error);
        return false;
    }
    // Kept elsewhere than in exports/, it says why.
    if (!savedOnly.isEmpty())
        MsgBox(QStringLiteral("工作簿已保存在：\n%1\n\n%2这台电脑上没有可以打开工作簿的程序，"
                              "请用电子表格程序（例如 LibreOffice Calc）打开它。")
                   .arg(QDir::toNativeSeparators(savedOnly),
                        error.isEmpty()
                            ? QString()
                            : QStringLiteral("它没能保存到程序文件夹的 exports 文件夹里：%1\n\n").arg(error)),
               vbInformation, QStringLiteral("提示"));
    return true;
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
    // The pictures go into the by-value copy, and before shown() writes it out.
    placePictures(book, pictures, column, firstRow);
    return shown(book);
}

} // namespace jxc
