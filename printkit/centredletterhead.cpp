#include "printkit/centredletterhead.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
#include "platform/numbertext.h"
#include "printkit/documentfigures.h"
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

void CentredLetterhead(const LetterheadPlace &place, const std::optional<QString> &title)
{
    const double line1 = centringWidth(Module1::TitleWidth, QStringLiteral("TitleWidth"));
    const double lines23 = centringWidth(Module1::SubtitleWidth, QStringLiteral("SubtitleWidth"));
    const double titleWidth =
        title ? centringWidth(Module1::PrintTextWidth, QStringLiteral("PrintTextWidth")) : 0;

    prnt1(CentredX(place.W, place.M, line1), place.y1, place.size1, Module1::HeaderLine1);
    const double x23 = CentredX(place.W, place.M, lines23);
    prnt1(x23, place.y2, 10, Module1::HeaderLine2);
    prnt1(x23, place.y3, 10, Module1::HeaderLine3);
    if (title)
        prnt1(CentredX(place.W, place.M, titleWidth), place.yTitle, 15, *title);
}

} // namespace jxc
