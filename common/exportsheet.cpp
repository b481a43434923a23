/*
 * Builds the rows of an export and turns them into a Workbook. ExportSheetText keeps a string per
 * cell, while CompactSheet appends UTF-8 to one buffer and records where cells and lines end, so a
 * cell is found from the end before it. Rows go in through addLine, in sheet order, and come out
 * through lines, text or forEachLine. Pictures are placed afterwards, by row position.
 */
#include "common/exportsheet.h"

#include "common/module1.h"
#include "common/productlookup.h"
#include "platform/sqlitehandle.h"

#include <memory>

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

CompactSheet CompactSheet::withLetterhead()
{
    CompactSheet sheet;
    sheet.addLetterhead();
    return sheet;
}

void CompactSheet::addLetterhead()
{
    addLine({Module1::HeaderLine1});
    addLine({Module1::HeaderLine2});
    addLine({Module1::HeaderLine3});
    addEmptyLine();
}

void CompactSheet::addLine(const QStringList &cells)
{
    for (const QString &cell : cells) {
        const QByteArray utf8 = cell.toUtf8();
        m_text.insert(m_text.end(), utf8.begin(), utf8.end());
        // An end is stored even for an empty cell, so the columns keep their places: "ab", "" and
        // "c" store the ends 2, 2 and 3. Offsets have 32 bits, so the text must stay below 4 GiB.
        m_cellEnds.push_back(quint32(m_text.size()));
    }
    m_lineEnds.push_back(quint32(m_cellEnds.size()));
}

void CompactSheet::addLine(const Utf8Row &row)
{
    for (int c = 0; c < row.size(); ++c) {
        // A Null column adds no bytes, but its end is still recorded below.
        if (const char *text = row.text(c))
            m_text.insert(m_text.end(), text, text + row.bytes(c));
        m_cellEnds.push_back(quint32(m_text.size()));
    }
    m_lineEnds.push_back(quint32(m_cellEnds.size()));
}

QByteArrayView CompactSheet::lastLineCell(qsizetype column) const
{
    const size_t lines = m_lineEnds.size();
    if (lines == 0 || column < 0)
        return {};
    // With line ends 2 and 5, the last line holds cells 2 to 4, so column 1 is cell 3 and column 3
    // is past the end.
    const size_t cell = (lines == 1 ? 0 : m_lineEnds[lines - 2]) + size_t(column);
    if (cell >= m_lineEnds[lines - 1])
        return {};
    const size_t from = cell == 0 ? 0 : m_cellEnds[cell - 1];
    // The view points into m_text: use it before the next addLine or clear, which may move or drop
    // the bytes.
    return {m_text.data() + from, qsizetype(m_cellEnds[cell] - from)};
}

void CompactSheet::clear(qsizetype keepBytes)
{
    const auto keep = [keepBytes](auto &array) {
        array.clear();
        // The limit is tested for each of the three arrays by itself. clear() on a vector keeps
        // its capacity, so an array above the limit is swapped with an empty one to give the
        // memory back.
        if (qsizetype(array.capacity() * sizeof(array[0])) > keepBytes)
            std::remove_reference_t<decltype(array)>().swap(array);
    };
    keep(m_text);
    keep(m_cellEnds);
    keep(m_lineEnds);
}

QStringList CompactSheet::line(qsizetype i) const
{
    // at() throws std::out_of_range for a line index past the end.
    const qsizetype firstCell = i == 0 ? 0 : m_lineEnds.at(size_t(i - 1));
    const qsizetype endCell = m_lineEnds.at(size_t(i));
    QStringList cells;
    cells.reserve(endCell - firstCell);
    for (qsizetype c = firstCell; c < endCell; ++c) {
        const qsizetype from = c == 0 ? 0 : m_cellEnds[size_t(c - 1)];
        cells << QString::fromUtf8(m_text.data() + from, m_cellEnds[size_t(c)] - from);
    }
    return cells;
}

QList<QStringList> CompactSheet::lines() const
{
    QList<QStringList> out;
    out.reserve(lineCount());
    forEachLine([&out](const QStringList &cells) { out.append(cells); });
    return out;
}

QString CompactSheet::text() const
{
    QString out;
    forEachLine([&out](const QStringList &cells) { out += cells.join(u',') + QStringLiteral("\r\n"); });
    return out;
}

void CompactSheet::forEachLine(const WorkbookRowSink &line) const
{
    for (qsizetype i = 0; i < lineCount(); ++i)
        line(this->line(i));
}

Workbook CompactSheet::workbook() const
{
    Workbook book;
    // The callback owns a copy of the sheet, so this one may be cleared or refilled before the
    // workbook is written. Copies of the callback share that one sheet.
    book.streamed = [sheet = std::make_shared<const CompactSheet>(*this)](const WorkbookRowSink &row) {
        sheet->forEachLine(row);
    };
    return book;
}

void PictureList::add(const QString &productName)
{
    // Names beyond the slots are dropped silently, so callers may add one for each row without
    // counting.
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
        // k counts skipped names too, which keeps later pictures on their own rows. With firstRow
        // 6 and column "C", the third name (k = 2) gets row 7 and column 2, both counted from 0.
        if (!file.isEmpty())
            book.pictures.append({firstRow - 1 + int(k), col, file});
    }
}

} // namespace jxc
