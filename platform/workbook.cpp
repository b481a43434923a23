#include "platform/workbook.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <xlsxwriter.h>

#include <iterator>
#include <memory>
#include <optional>

namespace jxc {

namespace {

// The most characters a cell of a sheet holds.
constexpr qsizetype cellTextLimit = 32767;

struct WorkbookCloser
{
    void operator()(lxw_workbook *book) const { workbook_close(book); }
};

QString libraryError(lxw_error code)
{
    return QString::fromUtf8(lxw_strerror(code));
}

// The value of a plain decimal number, read in one pass. With at most 15 significant digits the
// digits form an exact integer and the division by an exact power of ten rounds once, so the
// result is the double nearest to the text.
std::optional<double> readPlainNumber(QStringView text)
{
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    const bool negative = p != end && *p == u'-';
    if (negative)
        ++p;
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    if (p == end || !digit(*p) || (*p == u'0' && p + 1 != end && digit(p[1])))
        return std::nullopt;
    qint64 mantissa = 0;
    int significant = 0;
    int fraction = 0;
    bool point = false;
    for (; p != end; ++p) {
        if (*p == u'.') {
            if (point || p + 1 == end)
                return std::nullopt;
            point = true;
            continue;
        }
        if (!digit(*p))
            return std::nullopt;
        if ((mantissa != 0 || *p != u'0') && ++significant > 15) // zeros in front are not significant
            return std::nullopt;
        mantissa = mantissa * 10 + (*p - u'0');
        if (point)
            ++fraction;
    }
    if (negative && mantissa == 0) // "-0" would come back as "0"
        return std::nullopt;
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (fraction >= int(std::size(powers)))
        return std::nullopt;
    const double value = double(mantissa) / powers[fraction];
    return negative ? -value : value;
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A sheet reads "_xHHHH_" in a string as the character HHHH, so such a text would not come back
// as stored; its leading "_" is written as "_x005F_". A null string when there is nothing to escape.
QString escapedForSheet(QStringView text)
{
    QString out;
    qsizetype copied = -1;
    for (qsizetype i = text.indexOf(u"_x"); i >= 0 && i + 7 <= text.size(); i = text.indexOf(u"_x", i + 1)) {
        if (!(isHexDigit(text[i + 2]) && isHexDigit(text[i + 3]) && isHexDigit(text[i + 4]) &&
              isHexDigit(text[i + 5]) && text[i + 6] == u'_'))
            continue;
        out += text.mid(copied < 0 ? 0 : copied, i - (copied < 0 ? 0 : copied));
        out += u"_x005F";
        copied = i;
    }
    if (copied < 0)
        return QString();
    out += text.mid(copied);
    return out;
}

} // namespace

bool isPlainNumber(QStringView text)
{
    return readPlainNumber(text).has_value();
}

QString cellAddress(int row, int column)
{
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

bool isPlaceablePicture(const QString &file)
{
    QFile f(file);
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(8);
    return head.startsWith("\xFF\xD8\xFF") || head.startsWith("\x89PNG\r\n\x1A\n") ||
           head.startsWith("GIF87a") || head.startsWith("GIF89a") || head.startsWith("BM");
}

void Workbook::forEachRow(const WorkbookRowSink &row) const
{
    if (streamed) {
        streamed(row);
        return;
    }
    for (const QStringList &cells : rows)
        row(cells);
}

namespace {

// Writes the rows as they come; after the first fault the rest are only counted.
class SheetWriter
{
public:
    explicit SheetWriter(lxw_worksheet *sheet) : m_sheet(sheet) {}

    void write(const QStringList &row)
    {
        const qint64 r = m_rows++;
        if (!m_error.isEmpty() || m_failed != LXW_NO_ERROR)
            return;
        if (r >= WorkbookRowLimit)
            return; // the message needs the whole count
        if (row.size() > WorkbookColumnLimit) {
            m_error = QStringLiteral("一行有 %1 个单元格，超过工作表的 %2 列")
                          .arg(row.size())
                          .arg(WorkbookColumnLimit);
            return;
        }
        for (qsizetype c = 0; c < row.size() && m_failed == LXW_NO_ERROR; ++c) {
            const QStringView text = QStringView(row.at(c)).left(cellTextLimit);
            if (text.isEmpty())
                continue;
            const auto rr = lxw_row_t(r);
            const auto cc = lxw_col_t(c);
            if (const std::optional<double> number = readPlainNumber(text)) {
                m_failed = worksheet_write_number(m_sheet, rr, cc, *number, nullptr);
                continue;
            }
            const QString escaped = escapedForSheet(text);
            const QStringView cell = escaped.isNull() ? text : QStringView(escaped);
            const qsizetype space = m_utf8.requiredSpace(cell.size()) + 1;
            if (m_buffer.size() < space)
                m_buffer.resize(space);
            char *end = m_utf8.appendToBuffer(m_buffer.data(), cell);
            *end = '\0';
            m_failed = worksheet_write_string(m_sheet, rr, cc, m_buffer.constData(), nullptr);
        }
    }

    /// Empty when every row was written, else why not.
    QString error() const
    {
        if (!m_error.isEmpty())
            return m_error;
        if (m_rows > WorkbookRowLimit)
            return QStringLiteral("数据有 %1 行，超过工作表的 %2 行").arg(m_rows).arg(WorkbookRowLimit);
        if (m_failed != LXW_NO_ERROR)
            return QStringLiteral("写入单元格失败：%1").arg(libraryError(m_failed));
        return QString();
    }

private:
    lxw_worksheet *m_sheet;
    qint64 m_rows = 0;
    QString m_error;
    lxw_error m_failed = LXW_NO_ERROR;
    // One buffer for the UTF-8 of every string cell: a long list costs no allocation per cell.
    QStringEncoder m_utf8{QStringEncoder::Utf8};
    QByteArray m_buffer;
};

} // namespace

bool writeXlsx(const Workbook &book, const QString &path, QString *error)
{
    // Held rows are checked before anything is written; streamed ones as they come.
    if (!book.streamed) {
        if (book.rows.size() > WorkbookRowLimit) {
            *error = QStringLiteral("数据有 %1 行，超过工作表的 %2 行")
                         .arg(book.rows.size())
                         .arg(WorkbookRowLimit);
            return false;
        }
        for (const QStringList &row : book.rows)
            if (row.size() > WorkbookColumnLimit) {
                *error = QStringLiteral("一行有 %1 个单元格，超过工作表的 %2 列")
                             .arg(row.size())
                             .arg(WorkbookColumnLimit);
                return false;
            }
    }

    const QByteArray file = QFile::encodeName(path);
    QByteArray tmpdir = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go to disk as they are written
    options.tmpdir = tmpdir.data();
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new_opt(file.constData(), &options));
    if (!workbook) {
        *error = QStringLiteral("无法建立工作簿 %1").arg(path);
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(workbook.get(), nullptr);
    if (!sheet) {
        *error = QStringLiteral("无法建立工作表");
        return false;
    }

    SheetWriter writer(sheet);
    try {
        book.forEachRow([&writer](const QStringList &row) { writer.write(row); });
    } catch (...) {
        // A streamed source that fails leaves no half-written file behind.
        workbook.reset();
        QFile::remove(path);
        throw;
    }
    if (const QString failed = writer.error(); !failed.isEmpty()) {
        workbook.reset();
        QFile::remove(path);
        *error = failed;
        return false;
    }

    // A picture the library refuses (a damaged image) is left out; the others still go in.
    for (const WorkbookPicture &p : book.pictures)
        if (p.row >= 0 && p.row < WorkbookRowLimit && p.column >= 0 && p.column < WorkbookColumnLimit)
            worksheet_insert_image(sheet, lxw_row_t(p.row), lxw_col_t(p.column),
                                   QFile::encodeName(p.file).constData());

    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR) {
        QFile::remove(path);
        *error = QStringLiteral("无法写入工作簿 %1：%2").arg(path, libraryError(closed));
        return false;
    }
    return true;
}

} // namespace jxc
