#include "printkit/letterheadsheet.h"

#include "common/module1.h"
#include "platform/printer.h"
#include "platform/textmetrics.h"
#include "printkit/centredletterhead.h"
#include "printkit/printjob.h"

#include <QtGlobal>

namespace jxc {

namespace {

// The main window's load measures line 1 at this size; every other print centres it by that.
constexpr int kDocumentLine1Points = 16;
constexpr int kSheetLine1Points = 20;

// A width as TitleWidth holds it: whole twips, written as the main window's load writes it.
QString widthText(double twips)
{
    return QString::number(qRound64(twips));
}

// Puts line 1 back at the document size however the print ends.
class Line1Restore
{
public:
    explicit Line1Restore(const LetterheadRuler &ruler) : m_ruler(ruler) {}
    ~Line1Restore() { Module1::TitleWidth = widthText(m_ruler(Module1::HeaderLine1, kDocumentLine1Points)); }
    Line1Restore(const Line1Restore &) = delete;
    Line1Restore &operator=(const Line1Restore &) = delete;

private:
    const LetterheadRuler &m_ruler;
};

} // namespace

double measureLetterheadLine(const QString &text, int points)
{
    return measureTextWidth(text, points);
}

QString printLetterheadSheet(const LetterheadRuler &ruler)
{
    const LetterheadRuler &measure = ruler ? ruler : LetterheadRuler(measureLetterheadLine);
    Line1Restore restore(measure);
    Module1::TitleWidth = widthText(measure(Module1::HeaderLine1, kSheetLine1Points));
    return printJob([] {
        CentredLetterhead({11800, 200, 400, 900, 1100, 0, kSheetLine1Points}, std::nullopt);
        for (int y : {1500, 1505, 1510})
            printer().Line(200, y, 12000, y);
    });
}

} // namespace jxc
