#pragma once

#include "platform/printer.h"

#include <QStringList>

class QPagedPaintDevice;

namespace jxc {

/// Draws a job on a paged device (a QPrinter or a QPdfWriter): twips scaled to the device's
/// resolution, texts in the printing face with the top of their cell at y, lines in black.
/// Returns false and fills *error when the device cannot be painted on or refuses a new page.
bool renderPrintJob(QPagedPaintDevice *device, const QList<PrintOp> &job, QString *error);

/// The system's default printer (CUPS through Qt Print Support), with its own paper settings.
class SystemPrintBackend : public PrintBackend
{
public:
    /// Whether the system has a default printer.
    static bool available();
    bool send(const QList<PrintOp> &job, QString *error) override;
    /// The printable height of the default printer's paper, with its margins (A4 without one).
    double printableHeight() const override;
};

/// One PDF file per job in a folder (created when missing), named by the time of the job and a
/// serial, like 20261215-143001-001.pdf. Paper A4 portrait; the printable area is the whole sheet.
class PdfPrintBackend : public PrintBackend
{
public:
    /// The folder; an empty one means the program folder's prints/ at the time of each job.
    explicit PdfPrintBackend(const QString &folder = QString());
    bool send(const QList<PrintOp> &job, QString *error) override;
    /// The folder the next job goes into.
    QString folder() const;

private:
    QString m_folder;
};

/// The program's choice for every job: the default printer when there is one and the setting
/// print/backend is not "pdf", else PDF. Without a printer a failed PDF says "没有可用的打印机";
/// the first job that becomes a file for want of a printer says, once, in which folder it lies
/// (a shop that chose "pdf" knows).
class AutoPrintBackend : public PrintBackend
{
public:
    bool send(const QList<PrintOp> &job, QString *error) override;
    double printableHeight() const override;

    /// The information box "提示" that says a print became a PDF file in folder, and that later
    /// prints go there too.
    static void tellWhereFilesGo(const QString &folder);

private:
    bool toSystem() const;

    PdfPrintBackend m_pdf;
    SystemPrintBackend m_system;
    bool m_toldWhereFilesGo = false;
};

/// Keeps every job as text lines for tests, sent or abandoned:
///   "begin", "text 1200 300 11 bold 销售单" (x y size bold|regular text),
///   "line 100 950 3900 950", "newpage", then "end" (sent) or "abort" (nothing sent).
class RecordingPrintBackend : public PrintBackend
{
public:
    bool send(const QList<PrintOp> &job, QString *error) override;
    void discard(const QList<PrintOp> &job) override;

    /// Every job so far, boundaries included.
    QStringList lines() const { return m_lines; }
    /// The operation lines of each job that was sent (without "begin" and "end").
    QList<QStringList> sentJobs() const { return m_sent; }
    void clear();
    /// Makes every later job fail to send with this reason; an empty reason sends again.
    void setFailure(const QString &reason) { m_failure = reason; }
    /// The page height the recording reports (A4 until set).
    double printableHeight() const override { return m_printableHeight; }
    void setPrintableHeight(double twips) { m_printableHeight = twips; }

    /// One operation as a recorded line.
    static QString describe(const PrintOp &op);

private:
    QStringList m_lines;
    QList<QStringList> m_sent;
    QString m_failure;
    double m_printableHeight = A4Height;
};

} // namespace jxc
