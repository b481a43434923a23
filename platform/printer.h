#pragma once

#include <QList>
#include <QString>

namespace jxc {

/// One operation of a print job. Positions are twips from the top left of the printable area.
struct PrintOp
{
    enum class Kind { Text, Line, NewPage };
    Kind kind = Kind::Text;
    double x = 0;          ///< text: left of its cell; line: start
    double y = 0;          ///< text: top of its cell; line: start
    double x2 = 0, y2 = 0; ///< line: end
    double size = 0;       ///< text: points
    bool bold = false;
    QString text;
};

/// Where a finished job goes: the system's printer, a PDF file, or a recording for tests.
class PrintBackend
{
public:
    virtual ~PrintBackend() = default;
    /// Renders and sends one whole job. Returns false and fills *error
    /// when it could not be sent; then nothing of it has been sent.
    virtual bool send(const QList<PrintOp> &job, QString *error) = 0;
    /// A job that was abandoned (KillDoc, or an operation of it failed): nothing is sent.
    virtual void discard(const QList<PrintOp> &job) { Q_UNUSED(job) }
    /// How high the printable area of a page is, in twips: what a print that runs over several
    /// pages fills before it starts a new one.
    virtual double printableHeight() const { return A4Height; }

    /// An A4 sheet printed to its edges, in whole twips (297 mm).
    static constexpr double A4Height = 16837;
};

/// The program's printer, in the manner of the original platform's printer object.
/// Operations are kept until EndDoc, which hands the whole job to the backend, so a job that
/// fails is never half sent. A failed operation (a position out of range, an invalid size)
/// fails the job: its later operations are ignored and EndDoc discards it and returns false.
class Printer
{
public:
    /// The current position in twips; a new value is rounded to a whole twip, halves to the
    /// even neighbour, and must lie in -32768..32767, else the job fails.
    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x);
    void setCurrentY(double y);

    /// Font size in points (above 0, at most 2048) and bold for the texts that follow.
    double fontSize() const { return m_size; }
    void setFontSize(double points);
    bool fontBold() const { return m_bold; }
    void setFontBold(bool bold);

    /// Prints one line of text with the top of its cell at the current position, then moves to
    /// the start of the next line: x to 0, y down by the line height of the current font.
    void Print(const QString &text);
    /// A straight line; its end becomes the current position. Ends are rounded to whole twips.
    void Line(double x1, double y1, double x2, double y2);
    /// Width and line height of a text in the current font, in twips (measuring service).
    double TextWidth(const QString &text) const;
    double TextHeight(const QString &text) const;

    /// Ends the page; the following operations go on a new one, from position (0, 0).
    void NewPage();
    /// The height of a page's printable area in twips, as the backend in use gives it.
    double printableHeight() { return backend().printableHeight(); }
    /// Ends the job and sends it. True when it was sent or nothing was printed since the last
    /// end; false when the job had failed or could not be sent, with the reason in lastError().
    bool EndDoc();
    /// Abandons the job: nothing of it is sent.
    void KillDoc();

    /// Whether a job is open (something was printed or failed since the last end).
    bool jobOpen() const { return m_jobOpen; }
    /// Whether the open job has failed.
    bool failed() const { return m_failed; }
    /// Why the last job failed ("没有可用的打印机", or the error); empty after a job that was sent.
    QString lastError() const { return m_lastError; }

    /// Sends every later job to this backend (the caller keeps it alive); nullptr restores the
    /// program's choice: the default printer, else PDF files in the program folder's prints/.
    /// Returns the backend installed before (nullptr for the program's choice).
    PrintBackend *installBackend(PrintBackend *backend);

private:
    bool beginOperation();
    void fail(const QString &reason);
    void closeJob();
    PrintBackend &backend();

    double m_x = 0;
    double m_y = 0;
    double m_size = 9;
    bool m_bold = false;
    bool m_jobOpen = false;
    bool m_failed = false;
    QString m_lastError;
    QList<PrintOp> m_job;
    PrintBackend *m_backend = nullptr;
};

/// The one printer of the program.
Printer &printer();

/// One print job for a scope: starts from a clean printer (a job left open by someone else is
/// abandoned) and abandons its own job when the scope is left without end().
class PrintJobGuard
{
public:
    PrintJobGuard();
    ~PrintJobGuard();
    PrintJobGuard(const PrintJobGuard &) = delete;
    PrintJobGuard &operator=(const PrintJobGuard &) = delete;

    /// EndDoc: true when the job was sent (or nothing was printed).
    bool end();
    /// The reason of a failed end().
    QString error() const { return m_error; }

private:
    bool m_ended = false;
    QString m_error;
};

} // namespace jxc
