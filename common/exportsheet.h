#pragma once

#include "platform/workbook.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The sheet every window's export hands to the spreadsheet program, as rows of cells: a value
// with a comma or a line break stays in its own cell.
namespace jxc {

class Utf8Row;

/// The sheet a window assembles for its export, line by line; line i becomes sheet row i and the
/// k-th cell of a line the k-th column. The windows lay it out alike: the letterhead in rows 1 to
/// 3, row 4 empty, the column heads in row 5, one line per row from row 6, an empty line, then
/// the total line or lines.
class ExportSheetText
{
public:
    ExportSheetText() = default;
    /// A sheet that begins with the letterhead lines (HeaderLine1 to 3) and an empty line.
    static ExportSheetText withLetterhead();
    /// The whole sheet of a list: letterhead, empty line, heads, rows, empty line, total lines.
    static ExportSheetText table(const QStringList &heads, const QList<QStringList> &rows,
                                 const QList<QStringList> &totals);

    void addLine(const QStringList &cells) { m_lines.append(cells); }
    void addEmptyLine() { m_lines.append(QStringList()); }

    const QList<QStringList> &lines() const { return m_lines; }
    /// The lines as one text: cells joined by ",", each line ended with CR LF (for reading only:
    /// a comma inside a value cannot be told from a cell boundary there).
    QString text() const;

private:
    QList<QStringList> m_lines;
};

/// A sheet held as one UTF-8 text with the ends of its cells and lines, for a list of tens of
/// thousands of rows: it costs the rows' bytes and four more a cell, not a string a cell. Lines
/// read back as ExportSheetText's do (a Null read from the database as an empty cell).
class CompactSheet
{
public:
    CompactSheet() = default;
    /// A sheet that begins with the letterhead lines (HeaderLine1 to 3) and an empty line.
    static CompactSheet withLetterhead();
    /// Adds the letterhead lines and an empty line.
    void addLetterhead();

    void addLine(const QStringList &cells);
    /// A line of the row's columns, their UTF-8 taken as it is.
    void addLine(const Utf8Row &row);
    void addEmptyLine() { m_lineEnds.push_back(quint32(m_cellEnds.size())); }

    /// Empties the sheet and keeps up to `keepBytes` of its room for the next one: a window that
    /// builds one long sheet after another writes into memory it already holds.
    void clear(qsizetype keepBytes = 0);

    qsizetype lineCount() const { return qsizetype(m_lineEnds.size()); }
    /// The UTF-8 of a cell of the last line, as it was added (empty for a Null or past its end).
    QByteArrayView lastLineCell(qsizetype column) const;
    QStringList line(qsizetype i) const;
    QList<QStringList> lines() const;
    /// The lines as ExportSheetText::text() gives them.
    QString text() const;
    void forEachLine(const WorkbookRowSink &line) const;
    /// The sheet as a workbook whose rows are made as it is written, never all at once.
    Workbook workbook() const;

private:
    // Vectors: their clear() keeps the room, which the next sheet writes into (a QByteArray's
    // clear() lets it go).
    std::vector<char> m_text;
    std::vector<quint32> m_cellEnds; // where each cell ends in m_text
    std::vector<quint32> m_lineEnds; // how many cells there are up to the end of each line
};

/// The pictures of an export: entry k belongs to the k-th row after the column heads. A window
/// has a number of slots; the rows beyond them get no picture.
class PictureList
{
public:
    explicit PictureList(int slotCount) : m_slots(slotCount) {}
    /// The picture of the next row, by product name as the window gives it (an empty name: none).
    void add(const QString &productName);
    const QStringList &names() const { return m_names; }
    int slotCount() const { return m_slots; }

private:
    int m_slots;
    QStringList m_names;
};

/// The workbook of a sheet: its lines as rows; with pictures, picture k of the list in `column`
/// ("A" to "Z") of sheet row firstRow - 1 + k, its file from PictureStore. A name that
/// PictureStore refuses, or an empty one, places nothing; the next picture keeps its own row.
Workbook exportWorkbook(const ExportSheetText &sheet);
Workbook exportWorkbook(const ExportSheetText &sheet, const PictureList &pictures, QChar column,
                        int firstRow);
/// Places the pictures of the list in a workbook as exportWorkbook does.
void placePictures(Workbook &book, const PictureList &pictures, QChar column, int firstRow);

} // namespace jxc
