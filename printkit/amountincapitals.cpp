/*
 * Spells an amount by position, counting from the right of its fixed two-decimal text, so the
 * length decides which units appear. The signed form normalises its figure to that text first and
 * puts the sign back in front; AmountSpellable applies the same upper length limit to a number.
 */
#include "printkit/amountincapitals.h"

#include "platform/numbertext.h"

#include <cmath>

namespace jxc {

namespace {

// The capital of one character of the amount text.
QString capital(QChar c)
{
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    if (c >= u'0' && c <= u'9')
        return digits.at(c.unicode() - u'0');
    if (c == u'.')
        return QStringLiteral("点");
    if (c == u',')
        return QStringLiteral("豆");
    return {};
}

} // namespace

QString AmountInCapitals(QStringView amount)
{
    const qsizetype L = amount.size();
    if (L < 4 || L > 9)
        return {};
    // Positions count from the right: 0 fen, 1 jiao, 2 the period, 3 yuan, 4 tens, ...
    const auto c = [&](qsizetype n) { return capital(amount.at(L - 1 - n)); };

    const QString yuanJiaoFen =
        c(3) + QStringLiteral("元") + c(1) + QStringLiteral("角") + c(0) + QStringLiteral("分");
    QString words;
    // "1234.50" has seven characters, so it skips this step and gives 壹仟, 贰佰, 叁拾, then 肆元伍角零分.
    if (L >= 8)
        words += c(7) + QStringLiteral("万");
    if (L >= 7)
        words += c(6) + QStringLiteral("仟");
    if (L >= 6)
        words += c(5) + QStringLiteral("佰");
    if (L >= 5)
        words += c(4) + QStringLiteral("拾");
    words += yuanJiaoFen;
    // For "100000.00" the words so far begin with 零万; mid(2) drops those two characters and 壹拾万
    // takes their place. "120000.00" keeps its 贰万 and gains 壹拾 in front.
    if (L == 9) {
        // The ten-thousands zero gives way to the joined word.
        if (amount.at(L - 1 - 7) == u'0')
            words = c(8) + QStringLiteral("拾万") + words.mid(2);
        else
            words = c(8) + QStringLiteral("拾") + words;
    }
    return words;
}

QString SignedAmountInCapitals(QStringView figure)
{
    const QString words = AmountInCapitals(moneyText(std::abs(Val(figure))));
    // The sign comes from the text, not the value, so "-0.00" is also said with 负. The empty check
    // keeps 负 from standing alone.
    return Trim(figure).startsWith(u'-') && !words.isEmpty() ? QStringLiteral("负") + words : words;
}

bool AmountSpellable(double amount)
{
    return std::isfinite(amount) && moneyText(std::abs(amount)).size() <= 9;
}

} // namespace jxc
