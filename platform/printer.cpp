/*
 * Collects print operations in m_job and hands them over as one list at EndDoc, so a backend gets
 * a job whole, either to send or to discard. The first operation or failure opens the job in
 * beginOperation; after a failure later operations are dropped, and closeJob makes the printer
 * ready for the next job. PrintJobGuard ties this cycle to a scope on the one shared printer.
 */
#include "platform/printer.h"

#include "platform/numbertext.h"
#include "platform/printbackends.h"
#include "platform/textmetrics.h"

#include <cmath>
#include <optional>
#include <utility>

namespace jxc {

namespace {

// Whole twips as the original's 16-bit positions; nothing when out of range.
std::optional<int> positionTwips(double value)
{
    // Checked before the conversion, since NaN and infinity have no integer value. The range below
    // applies to the rounded value: 32767.4 passes as 32767, while 32767.5 becomes 32768 and is
    // refused.
    if (!std::isfinite(value))
        return std::nullopt;
    const long long whole = RoundHalfEven(value);
    if (whole < -32768 || whole > 32767)
        return std::nullopt;
    return int(whole);
}

// Line ends are single-precision in the original, so they may lie beyond 32767.
std::optional<int> lineTwips(double value)
{
    // The bound keeps the rounded value within int.
    if (!std::isfinite(value) || std::abs(value) > 1e9)
        return std::nullopt;
    return int(RoundHalfEven(value));
}

QString outOfRange(double value)
{
    return QStringLiteral("打印位置超出范围：%1").arg(value);
}

} // namespace

void Printer::setCurrentX(double x)
{
    if (const auto whole = positionTwips(x))
        m_x = *whole;
    else
        fail(outOfRange(x));
}

void Printer::setCurrentY(double y)
{
    if (const auto whole = positionTwips(y))
        m_y = *whole;
    else
        fail(outOfRange(y));
}

void Printer::setFontSize(double points)
{
    if (std::isfinite(points) && points > 0 && points <= 2048)
        m_size = points;
    else
        fail(QStringLiteral("字号无效：%1").arg(points));
}

void Printer::setFontBold(bool bold)
{
    m_bold = bold;
}

void Printer::Print(const QString &text)
{
    if (!beginOperation())
        return;
    PrintOp op;
    op.kind = PrintOp::Kind::Text;
    op.x = m_x;
    op.y = m_y;
    op.size = m_size;
    op.bold = m_bold;
    op.text = text;
    m_job.append(op);
    m_x = 0;
    m_y += TextHeight(text);
}

void Printer::Line(double x1, double y1, double x2, double y2)
{
    // All four values are checked before anything is added to the job, so the dereferences below
    // are sure to find a value.
    for (double v : {x1, y1, x2, y2})
        if (!lineTwips(v)) {
            fail(outOfRange(v));
            return;
        }
    if (!beginOperation())
        return;
    PrintOp op;
    op.kind = PrintOp::Kind::Line;
    op.x = *lineTwips(x1);
    op.y = *lineTwips(y1);
    op.x2 = *lineTwips(x2);
    op.y2 = *lineTwips(y2);
    m_job.append(op);
    // Set directly, so the position may lie beyond the range that setCurrentX accepts.
    m_x = op.x2;
    m_y = op.y2;
}

double Printer::TextWidth(const QString &text) const
{
    return measureTextWidth(text, m_size, m_bold);
}

double Printer::TextHeight(const QString &) const
{
    return measureTextHeight(m_size, m_bold);
}

void Printer::NewPage()
{
    if (!beginOperation())
        return;
    PrintOp op;
    op.kind = PrintOp::Kind::NewPage;
    m_job.append(op);
    m_x = 0;
    m_y = 0;
}

bool Printer::EndDoc()
{
    if (!m_jobOpen)
        return true;
    const QList<PrintOp> job = std::exchange(m_job, {});
    bool sent = false;
    if (m_failed) {
        backend().discard(job);
    } else {
        QString error;
        sent = backend().send(job, &error);
        if (!sent)
            m_lastError = error.isEmpty() ? QStringLiteral("打印失败") : error;
    }
    // Leaves m_lastError alone, so the reason can be read until the next job opens.
    closeJob();
    return sent;
}

void Printer::KillDoc()
{
    if (!m_jobOpen)
        return;
    backend().discard(std::exchange(m_job, {}));
    closeJob();
}

PrintBackend *Printer::installBackend(PrintBackend *backend)
{
    // A job already open goes to whichever backend is installed when it ends.
    return std::exchange(m_backend, backend);
}

bool Printer::beginOperation()
{
    if (!m_jobOpen) {
        m_jobOpen = true;
        m_lastError.clear();
    }
    return !m_failed;
}

// Opens a job if none is open, so EndDoc returns false even when nothing was printed:
// setFontSize(0) as the first call is enough.
void Printer::fail(const QString &reason)
{
    if (!beginOperation())
        return; // the first failure is the reason
    m_failed = true;
    m_lastError = reason;
}

// Font size and bold are not reset and carry over to the next job.
void Printer::closeJob()
{
    m_job.clear();
    m_jobOpen = false;
    m_failed = false;
    m_x = 0;
    m_y = 0;
}

PrintBackend &Printer::backend()
{
    // One instance for the whole program, so its notice about the PDF folder appears once.
    static AutoPrintBackend automatic;
    return m_backend ? *m_backend : automatic;
}

Printer &printer()
{
    static Printer thePrinter;
    return thePrinter;
}

PrintJobGuard::PrintJobGuard()
{
    printer().KillDoc();
}

PrintJobGuard::~PrintJobGuard()
{
    if (!m_ended)
        printer().KillDoc();
}

bool PrintJobGuard::end()
{
    // From here on the destructor leaves the printer alone, whether or not the job was sent.
    m_ended = true;
    const bool sent = printer().EndDoc();
    // Copied, since the printer clears its own lastError when the next job opens.
    m_error = sent ? QString() : printer().lastError();
    return sent;
}

} // namespace jxc
