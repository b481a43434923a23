#include "printkit/centredletterhead.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
#include "platform/numbertext.h"
#include "platform/textmetrics.h"
#include "printkit/documentfigures.h"
#include "printkit/printcell.h"
#include "printkit/printfailure.h"

namespace jxc {

double centringWidth(const QString &variable, const QString &name)
{
    const std::optional<double> width = numberIn(variable);
    if (!width)
        throw PrintFailure(QStringLiteral("无法居中打印：%1“%2”不是数字").arg(name, variable));
    return *width;
}

double CentredX(int W, int M, double width)
{
    return double(RoundHalfEven((W - width) / 2.0 + M));
}

namespace {

// A letterhead line at x, where its width on screen centres it, when it prints on the paper
// there. The screen's width is no measure of a line that would pass the paper's edge: such a line
// is fitted by the face it prints in, as a cell's text is, between the margin and the paper's edge
// less the margin, and centred there by the width it prints at.
void printLetterheadLine(const LetterheadPlace &place, double x, double y, double size, const QString &text)
{
    if (x >= 0 && x + measureTextWidth(text, size, true) <= place.paperWidth) {
        prnt1(x, y, size, text);
        return;
    }
    const double left = place.M;
    const double right = place.paperWidth - place.M;
    // The band's edge is the paper's, not a next column's: the line may reach it.
    const FittedCell line = fitCell(CellText::Text, left, y, size, text, right + kCellGap);
    const double width = measureTextWidth(line.text, line.size, true);
    prnt1(qBound(left, CentredX(place.W, place.M, width), right - width), y, line.size, line.text);
}

} // namespace

void CentredLetterhead(const LetterheadPlace &place, const std::optional<QString> &title)
{
    const double line1 = centringWidth(Module1::TitleWidth, QStringLiteral("TitleWidth"));
    const double lines23 = centringWidth(Module1::SubtitleWidth, QStringLiteral("SubtitleWidth"));
    const double titleWidth =
        title ? centringWidth(Module1::PrintTextWidth, QStringLiteral("PrintTextWidth")) : 0;

    printLetterheadLine(place, CentredX(place.W, place.M, line1), place.y1, place.size1,
                        Module1::HeaderLine1);
    const double x23 = CentredX(place.W, place.M, lines23);
    printLetterheadLine(place, x23, place.y2, 10, Module1::HeaderLine2);
    printLetterheadLine(place, x23, place.y3, 10, Module1::HeaderLine3);
    if (title)
        prnt1(CentredX(place.W, place.M, titleWidth), place.yTitle, 15, *title);
}

} // namespace jxc
