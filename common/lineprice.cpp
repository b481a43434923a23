/*
 * Calculates and checks the figures of a document line from the texts as typed. Amounts and prices
 * are trimmed, read with Val, rounded and formatted back to text, while the length checks count
 * characters and return a message or an empty string.
 */
#include "common/lineprice.h"

#include "platform/numbertext.h"

namespace jxc {

QString LineAmount(QStringView price, QStringView quantity)
{
    const double p = Val(Trim(price));
    const double q = Val(Trim(quantity));
    // For 0.125 × 2.5 = 0.3125, the sum 312.5 + 0.5 gives 313, hence 0.313, which is written
    // "0.31".
    return moneyText(Int(p * q * 1000 + 0.5) / 1000);
}

QString DiscountedPrice(QStringView basePrice, QStringView discount)
{
    const double d = Val(Trim(discount));
    const double b = Val(Trim(basePrice));
    // Multiplying by 100 but dividing by 1000 applies the tenths: 8.5 on a base of 20 gives 17000
    // / 1000, "17.000".
    return Format(Int(d * b * 100 + 0.5) / 1000, u"####0.000");
}

bool DiscountValid(QStringView discount)
{
    const double d = Val(Trim(discount));
    return d >= 0 && d <= 10;
}

QString quantityTooLong(QStringView quantity)
{
    QString digits = Trim(quantity);
    // "-12345678" passes with eight characters after its sign; priceTooLong would refuse it.
    if (digits.startsWith(u'-'))
        digits.remove(0, 1);
    if (digits.size() <= kQuantityLength)
        return {};
    return QStringLiteral("数量 %1 太长：数量最多 %2 位（小数点也算一位），单据上才印得下，请检查数量。")
        .arg(Trim(quantity))
        .arg(kQuantityLength);
}

QString priceTooLong(QStringView price)
{
    const QString digits = Trim(price);
    if (digits.size() <= kPriceLength)
        return {};
    return QStringLiteral(
               "单价 %1 太长：单价最多 %2 位（小数点和负号也算一位），单据上才印得下，请检查单价。")
        .arg(digits)
        .arg(kPriceLength);
}

QString LowStockNote(QStringView stock)
{
    return QStringLiteral("  当前库存量\r\n     ") + stock.toString() + QStringLiteral("\r\n请及时补充库存");
}

bool NumberKeyAccepted(int KeyAscii, NumberKeys keys)
{
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '.' || KeyAscii == 8 || KeyAscii == 13)
        return true;
    return KeyAscii == '-' && keys == NumberKeys::Signed;
}

} // namespace jxc
