/*
 * Collects status lines in memory; the three public writers share writeNotice, two of them through
 * writeStatus, so the printing text has one source.
 */
#include "printkit/pagewindow.h"

namespace jxc {

void PageWindow::printLine(const QString &text, int indent)
{
    m_lines.append({indent, text});
}

QStringList PageWindow::texts() const
{
    QStringList out;
    // The indent is stored apart from the text and becomes blanks only here, so lines() still
    // gives the bare text.
    for (const Line &line : m_lines)
        out << QString(line.indent, u' ') + line.text;
    return out;
}

namespace {

void writeNotice(PageWindow &page, int indent)
{
    for (int i = 0; i < 3; ++i)
        page.printLine();
    page.printLine(QStringLiteral("正在打印,请稍后......"), indent);
}

void writeStatus(PageWindow &page, int indent)
{
    writeNotice(page, indent);
    for (int i = 0; i < 2; ++i)
        page.printLine();
    page.printLine(QStringLiteral("打印完成后请关闭此页"), indent);
}

} // namespace

void writePrintingStatus(PageWindow &page, QStringView paperFormat)
{
    if (paperFormat == u"0") {
        for (int i = 0; i < 5; ++i)
            page.printLine();
        return;
    }
    writeStatus(page, 20);
}

void writePrintingNotice(PageWindow &page)
{
    writeNotice(page, 20);
}

void writeReprintStatus(PageWindow &page, QStringView paperFormat)
{
    // Format "0" has no early return here, so it gets the full text at 20.
    writeStatus(page, paperFormat == u"1" ? 15 : 20);
}

} // namespace jxc
