#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// A workbook of one sheet as the exports hand it to the spreadsheet program: rows of cells and
// pictures placed by their top-left cell. Cells are written as strings or numbers, never formulas.
namespace jxc {

/// A picture at a cell: row and column from 0 (row 0, column 0 is A1); the file as given.
struct WorkbookPicture
{
    int row = 0;
    int column = 0;
    QString file;
};

/// Takes the rows of a sheet one by one, in sheet order.
using WorkbookRowSink = std::function<void(const QStringList &cells)>;
/// Hands every row of a sheet to the sink in order, reading each as it goes.
using WorkbookRowSource = std::function<void(const WorkbookRowSink &row)>;

/// One sheet: row r of `rows` is sheet row r + 1, its k-th text the k-th column (A, B, …).
/// An empty row, or an empty text, leaves its cells empty. A sheet too long to hold gives its
/// rows through `streamed` instead: they are read while the workbook is written, never all at once.
struct Workbook
{
    QList<QStringList> rows;
    QList<WorkbookPicture> pictures;
    /// When set, the sheet's rows in place of `rows`.
    WorkbookRowSource streamed = {};

    /// Hands every row to `row` in sheet order: streamed's when it is set, else those of `rows`.
    void forEachRow(const WorkbookRowSink &row) const;
};

/// Whether a cell's text is written as a number: a plain decimal number with at most 15 significant
/// digits ("0.5", "-3", "12.50"), without blanks, sign "+", exponent or leading zero ("007",
/// "01010001" and " 5" are strings). Every other text is a string, "=1+1" included.
bool isPlainNumber(QStringView text);

/// The address of a cell, as the spreadsheet names it: column 0, row 0 is "A1"; column 26 is "AA".
QString cellAddress(int row, int column);

/// Whether a file can be placed as a picture: it exists and holds a JPEG, PNG, GIF or BMP image
/// (judged by its first bytes, not its name).
bool isPlaceablePicture(const QString &file);

/// The most rows and columns a sheet holds.
constexpr int WorkbookRowLimit = 1048576;
constexpr int WorkbookColumnLimit = 16384;

/// Writes the workbook as an .xlsx file (libxlsxwriter, rows in order, little memory); temporary
/// files go beside the file. A picture the library cannot place is left out and the rest goes on.
/// False with the reason in *error when the file cannot be written, or the sheet has more rows or
/// columns than a sheet holds; then no file is left at the path. What a streamed source throws
/// passes on, and no file is left either.
bool writeXlsx(const Workbook &book, const QString &path, QString *error);

} // namespace jxc
