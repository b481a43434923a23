#pragma once

#include "common/exportsheet.h"

// The two exports every window's "输出数据" buttons run.
namespace jxc {

/// Writes the sheet into a new workbook of the spreadsheet program, which opens it and leaves it
/// to the user. When it cannot be written, a box says why ("无法输出数据：" and the reason); when
/// no program can open it, a notice says where it was saved. Returns whether the workbook was
/// shown or saved.
bool ExportTextToExcel(const ExportSheetText &sheet);

/// The same, with picture k of the list beside the k-th row: in `column` of sheet row
/// firstRow - 1 + k. A picture that cannot be placed is skipped; the export goes on.
bool ExportWithPictures(const ExportSheetText &sheet, const PictureList &pictures, QChar column,
                        int firstRow);

/// The same two for a workbook already laid out, whose rows may be read as it is written.
bool ExportTextToExcel(const Workbook &book);
bool ExportWithPictures(Workbook book, const PictureList &pictures, QChar column, int firstRow);

} // namespace jxc
