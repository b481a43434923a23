/*
 * Prints one blank form on paper of format "0" or "1" and turns other formats away with a message
 * before a print job starts. printBlankDocument picks the layout, runs drawPage inside printJob
 * and reports a non-empty failure text as Failed. drawPage takes its grid positions from that one
 * PaperLayout and leaves the measured title width in Module1::PrintTextWidth, which is
 * program-wide state. BlankDocumentInput::current fills the input from Module1's variables, but a
 * caller may hand in its own.
 */
#include "printing/blankdocument.h"

#include "common/module1.h"
#include "platform/numbertext.h"
#include "platform/printer.h"
#include "printkit/centredletterhead.h"
#include "printkit/paperlayout.h"
#include "printkit/printjob.h"

namespace jxc {

namespace {

// A blank form always has eight rows, whatever a document would have.
constexpr int kBlankRows = 8;

void line(double x1, double y1, double x2, double y2)
{
    printer().Line(x1, y1, x2, y2);
}

void drawPage(const PaperLayout &l, const BlankDocumentInput &in, const TitleRuler &ruler)
{
    // The title measured on screen centres it on paper, its blanks included.
    Module1::PrintTextWidth = QString::number(RoundHalfEven(ruler(in.title)));
    CentredLetterhead(l.letterhead, in.title);

    // Every text fits its cell as a document's of the same layout does.
    printDocumentHead(l, QStringLiteral("编号: "), QStringLiteral("客户名称: "), QStringLiteral("日期: "));
    printDocumentHeadings(l);
    line(l.gridLeft, l.gridTop, l.gridRight, l.gridTop);

    // The bound is inclusive: eight rows need nine lines, j = 0 to 8, and the last one closes row
    // eight.
    for (int j = 0; j <= kBlankRows; ++j)
        line(l.gridLeft, l.rowLineY(j), l.gridRight, l.rowLineY(j));
    // The column lines stop at the last row's line, so they do not run on into the totals box
    // below it.
    for (int x : l.innerLines)
        line(x, l.gridTop, x, l.rowLineY(kBlankRows));
    printDocumentTotals(l, l.rowLineY(kBlankRows), QString(), QStringLiteral("￥："));
    const int bottom = l.boxBottomY(kBlankRows);
    line(l.gridLeft, l.gridTop, l.gridLeft, bottom);
    line(l.gridRight, l.gridTop, l.gridRight, bottom);
    line(l.gridLeft, bottom, l.boxBottomRight, bottom);

    printDocumentFoot(l, bottom,
                      {Trim(in.footerLine1), QStringLiteral("收款人："), Trim(in.footerLine2), QString(),
                       in.printCellText});
}

} // namespace

BlankDocumentInput BlankDocumentInput::current()
{
    return {variantText(Module1::PaperFormat), Module1::DocumentTitle, Module1::FooterLine1,
            Module1::FooterLine2, Module1::PrintCellText};
}

QString paperFormatCaption(const QString &format)
{
    if (format == u"0")
        return QStringLiteral("210x140");
    if (format == u"1")
        return QStringLiteral("210x90");
    if (format == u"2")
        return QStringLiteral("140x90");
    if (format == u"3")
        return QStringLiteral("105x90");
    return format;
}

BlankDocumentResult printBlankDocument(const BlankDocumentInput &in, const TitleRuler &ruler)
{
    // This test comes before the layout lookup, whose pointer is dereferenced below without a
    // further test. An empty format is named as 未设置, "2" as “140x90”.
    if (in.paperFormat != u"0" && in.paperFormat != u"1") {
        const QString shown = in.paperFormat.isEmpty()
                                  ? QStringLiteral("未设置")
                                  : QStringLiteral("“%1”").arg(paperFormatCaption(in.paperFormat));
        return {BlankDocumentResult::NotThisFormat,
                QStringLiteral("空白单据只能用 210x140 或 210x90 的纸张打印，当前的纸张格式是%1，没有打印。\n"
                               "请在“打印表格设置”中选择纸张格式。")
                    .arg(shown)};
    }
    const PaperLayout *layout = paperLayout(in.paperFormat);
    // An empty ruler falls back to measureTitle. The conditional yields a temporary, which the
    // reference keeps alive until the function returns, so the lambda may capture it by reference.
    const TitleRuler &measure = ruler ? ruler : TitleRuler(measureTitle);
    const QString failure = printJob([&] { drawPage(*layout, in, measure); });
    if (!failure.isEmpty())
        return {BlankDocumentResult::Failed, failure};
    return {};
}

} // namespace jxc
