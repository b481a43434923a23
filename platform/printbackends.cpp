/*
 * Turns a finished list of print operations into output. renderPrintJob replays the list on a
 * paged device; the system backend gives it the default printer, and the PDF backend gives it an
 * in-memory writer whose bytes are then mended and saved. The automatic backend chooses between
 * those two anew for each job, while the recording backend draws nothing and keeps each operation
 * as a line of text.
 */
#include "platform/printbackends.h"

#include "platform/privatefiles.h"

#include "platform/msgbox.h"
#include "platform/pdftextlayer.h"
#include "platform/settings.h"
#include "platform/textmetrics.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cerrno>
#include <cmath>
#include <utility>

namespace jxc {

namespace {

// The original's default line is thin; half a point stays visible on paper and on screen.
constexpr double lineWidthTwips = 10;

QString noPrinter()
{
    return QStringLiteral("没有可用的打印机");
}

QString number(double value)
{
    return QString::number(value, 'g', 12);
}

} // namespace

// Walks the job in order with one painter that stays active over all pages. begin opens the first
// page, so a job needs a NewPage only between pages.
bool renderPrintJob(QPagedPaintDevice *device, const QList<PrintOp> &job, QString *error)
{
    QPainter painter;
    if (!painter.begin(device)) {
        *error = QStringLiteral("无法开始打印");
        return false;
    }
    // From here on coordinates and the pen width are twips: on a 600 dpi device 1440 twips become
    // 600 device units.
    painter.scale(device->logicalDpiX() / 1440.0, device->logicalDpiY() / 1440.0);
    QPen pen(Qt::black);
    pen.setWidthF(lineWidthTwips);
    painter.setPen(pen);
    for (const PrintOp &op : job) {
        switch (op.kind) {
        case PrintOp::Kind::Text: {
            // Drawn from the glyphs it was shaped into, so that the PDF's text layer can be told
            // which characters each glyph stands for; the baseline lies the face's ascent below
            // the top of the cell.
            const QFont font = printingFont(op.size, op.bold);
            const ShapedText shaped = shapeText(op.text, font);
            // The runs carry their baseline at shaped.ascent, so the origin makes up the
            // difference to the font's own ascent: with y 300, font ascent 200 and shaped ascent
            // 190 it is 310, and the baseline lands on 310 + 190 = 500, which is 300 + 200.
            const QPointF origin(op.x, op.y + QFontMetricsF(font).ascent() - shaped.ascent);
            for (const QGlyphRun &run : shaped.runs)
                painter.drawGlyphRun(origin, run);
            break;
        }
        case PrintOp::Kind::Line:
            painter.drawLine(QLineF(op.x, op.y, op.x2, op.y2));
            break;
        case PrintOp::Kind::NewPage:
            if (!device->newPage()) {
                painter.end();
                *error = QStringLiteral("无法开始新的一页");
                return false;
            }
            break;
        }
    }
    if (!painter.end()) {
        *error = QStringLiteral("打印失败");
        return false;
    }
    return true;
}

bool SystemPrintBackend::available()
{
    return !QPrinterInfo::defaultPrinter().isNull();
}

bool SystemPrintBackend::send(const QList<PrintOp> &job, QString *error)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        *error = noPrinter();
        return false;
    }
    // The printer's own paper, orientation and margins apply; the origin is its printable area.
    QPrinter device(info, QPrinter::HighResolution);
    device.setDocName(QStringLiteral("jxcdesk"));
    if (!renderPrintJob(&device, job, error)) {
        device.abort();
        return false;
    }
    return true;
}

double SystemPrintBackend::printableHeight() const
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return A4Height;
    QPrinter device(info, QPrinter::HighResolution);
    // A point is 20 twips. Rounding down keeps a page filled to this height inside the paintable
    // area: 800.33 points are 16006.6 twips and give 16006.
    return std::floor(device.pageLayout().paintRect(QPageLayout::Point).height() * 20);
}

PdfPrintBackend::PdfPrintBackend(const QString &folder) : m_folder(folder) {}

QString PdfPrintBackend::folder() const
{
    return m_folder.isEmpty() ? programPath(QStringLiteral("prints")) : m_folder;
}

bool PdfPrintBackend::send(const QList<PrintOp> &job, QString *error)
{
    const QString folder = this->folder();
    if (!makePrivateFolder(folder)) {
        // Copied at once, since later calls may change errno.
        const int e = errno;
        *error = QStringLiteral("无法建立文件夹 %1：%2").arg(folder, fileErrorText(e, folder));
        return false;
    }

    // Drawn in memory first, so a file only appears when the whole job is there.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        // Without margins the origin is the corner of the sheet, which fits the A4Height this
        // backend inherits as its printable height. At 1440 dpi, set next, a device unit is one
        // twip and the scale in renderPrintJob is 1.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(1440);
        writer.setCreator(QStringLiteral("jxcdesk"));
        writer.setTitle(QStringLiteral("jxcdesk"));
        if (!renderPrintJob(&writer, job, error))
            return false;
    }

    QByteArray bytes = pdf.data();
    // Runs after the writer is gone and needs the same job that was drawn, because glyph codes are
    // matched by their order of first use.
    PdfTextLayer(job).mend(bytes);

    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path;
    // Takes the first free serial: a second job within the same second finds -001 on disk and gets
    // -002. With all 999 taken, path stays empty and the job fails.
    for (int serial = 1; serial <= 999 && path.isEmpty(); ++serial) {
        const QString candidate = QDir(folder).filePath(
            QStringLiteral("%1-%2.pdf").arg(stamp).arg(serial, 3, 10, QLatin1Char('0')));
        if (!QFileInfo::exists(candidate))
            path = candidate;
    }
    if (path.isEmpty()) {
        *error = QStringLiteral("无法在 %1 中命名打印文件").arg(folder);
        return false;
    }
    // The owner's alone from its first byte, and whole or not there.
    QString why;
    if (!writePrivateFile(path, bytes, &why)) {
        *error = QStringLiteral("无法写入 %1：%2").arg(path, why);
        return false;
    }
    return true;
}

bool AutoPrintBackend::toSystem() const
{
    // Surrounding blanks and case do not matter, so " PDF " also rules out the printer.
    const bool pdfOnly = settings::printBackend().trimmed().compare(u"pdf", Qt::CaseInsensitive) == 0;
    return !pdfOnly && SystemPrintBackend::available();
}

double AutoPrintBackend::printableHeight() const
{
    return toSystem() ? m_system.printableHeight() : m_pdf.printableHeight();
}

bool AutoPrintBackend::send(const QList<PrintOp> &job, QString *error)
{
    // Makes the same test as toSystem but keeps pdfOnly, which below tells a chosen PDF from one
    // made for want of a printer.
    const bool pdfOnly = settings::printBackend().trimmed().compare(u"pdf", Qt::CaseInsensitive) == 0;
    if (!pdfOnly && SystemPrintBackend::available())
        return m_system.send(job, error);
    const QString folder = m_pdf.folder();
    if (m_pdf.send(job, error)) {
        // Without it a shop clicks 打印 and sees nothing happen.
        if (!pdfOnly && !std::exchange(m_toldWhereFilesGo, true))
            tellWhereFilesGo(folder);
        return true;
    }
    if (!pdfOnly)
        *error = noPrinter();
    return false;
}

void AutoPrintBackend::tellWhereFilesGo(const QString &folder)
{
    MsgBox(QStringLiteral("没有找到打印机，打印的单据已存成 PDF 文件，放在这个文件夹里：\n%1\n"
                          "以后的打印也存在那里，可以用看 PDF 的程序打开或打印。")
               .arg(QDir::toNativeSeparators(QDir(folder).absolutePath())),
           vbInformation, QStringLiteral("提示"));
}

bool RecordingPrintBackend::send(const QList<PrintOp> &job, QString *error)
{
    // A set failure still leaves a trace: the job is recorded as aborted and does not reach
    // m_sent.
    if (!m_failure.isEmpty()) {
        discard(job);
        *error = m_failure;
        return false;
    }
    QStringList ops;
    for (const PrintOp &op : job)
        ops << describe(op);
    m_lines << QStringLiteral("begin") << ops << QStringLiteral("end");
    m_sent << ops;
    return true;
}

void RecordingPrintBackend::discard(const QList<PrintOp> &job)
{
    m_lines << QStringLiteral("begin");
    for (const PrintOp &op : job)
        m_lines << describe(op);
    m_lines << QStringLiteral("abort");
}

// Forgets the recorded jobs; a set failure and page height stay in force.
void RecordingPrintBackend::clear()
{
    m_lines.clear();
    m_sent.clear();
}

QString RecordingPrintBackend::describe(const PrintOp &op)
{
    switch (op.kind) {
    case PrintOp::Kind::Text:
        // The text comes last, so blanks in it do not blur the other fields. The multi-argument
        // arg replaces in one pass, so a "%1" inside the text stays as it is.
        return QStringLiteral("text %1 %2 %3 %4 %5")
            .arg(number(op.x), number(op.y), number(op.size),
                 op.bold ? QStringLiteral("bold") : QStringLiteral("regular"), op.text);
    case PrintOp::Kind::Line:
        return QStringLiteral("line %1 %2 %3 %4")
            .arg(number(op.x), number(op.y), number(op.x2), number(op.y2));
    case PrintOp::Kind::NewPage:
        break;
    }
    return QStringLiteral("newpage");
}

} // namespace jxc
