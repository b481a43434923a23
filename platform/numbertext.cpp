#include "platform/numbertext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace jxc {

namespace {

// Decimal digits of |value| to 15 significant digits: value = 0.d1d2...d15 * 10^exp10,
// with trailing zeros removed. Zero gives empty digits.
struct Decimal
{
    bool negative = false;
    QByteArray digits; // most significant first, no leading zeros
    int pointPos = 0;  // digits before the decimal point (may be <= 0 or > digits.size())
};

Decimal toDecimal(double value)
{
    Decimal d;
    if (!std::isfinite(value) || value == 0.0)
        return d;
    d.negative = value < 0;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value)); // d.dddddddddddddde±xx
    QByteArray s(buf);
    const int e = s.indexOf('e');
    const int exp10 = std::atoi(s.constData() + e + 1);
    QByteArray digits = s.left(e);
    digits.remove(1, 1); // the point
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    d.digits = digits;
    d.pointPos = exp10 + 1;
    return d;
}

// Rounds to `decimals` places, half away from zero, on the decimal digits.
QString fixed(const Decimal &d, int decimals, int minIntDigits)
{
    QByteArray intPart;
    QByteArray fracPart;
    if (!d.digits.isEmpty()) {
        // All digits laid out with the point at pointPos.
        QByteArray all = d.digits;
        int point = d.pointPos;
        if (point <= 0) {
            all.prepend(QByteArray(-point, '0'));
            point = 0;
        }
        if (all.size() < point + decimals + 1)
            all.append(QByteArray(point + decimals + 1 - all.size(), '0'));
        const bool up = all.at(point + decimals) >= '5';
        QByteArray kept = all.left(point + decimals);
        if (up) {
            int i = kept.size() - 1;
            while (i >= 0 && kept[i] == '9') {
                kept[i] = '0';
                --i;
            }
            if (i >= 0)
                kept[i] = char(kept[i] + 1);
            else {
                kept.prepend('1');
                ++point;
            }
        }
        intPart = kept.left(point);
        fracPart = kept.mid(point);
    }
    while (intPart.size() > 1 && intPart.startsWith('0'))
        intPart.remove(0, 1);
    if (intPart == "0")
        intPart.clear();
    if (intPart.size() < minIntDigits)
        intPart.prepend(QByteArray(minIntDigits - intPart.size(), '0'));
    if (fracPart.size() < decimals)
        fracPart.append(QByteArray(decimals - fracPart.size(), '0'));
    const bool zero = intPart.count('0') == intPart.size() && fracPart.count('0') == fracPart.size();
    QString out;
    if (d.negative && !zero)
        out += u'-';
    out += QString::fromLatin1(intPart);
    if (decimals > 0) {
        out += u'.';
        out += QString::fromLatin1(fracPart);
    }
    return out;
}

} // namespace

namespace {

// Val over code units of any width: only ASCII ones take part, so UTF-8 bytes read as UTF-16 would.
template <class Unit> double valOf(const Unit &unit, qsizetype n)
{
    const auto at = [&unit](qsizetype i) { return char32_t(unit(i)); };
    qsizetype i = 0;
    while (i < n && (at(i) == U' ' || at(i) == U'\t'))
        ++i;
    QByteArray num;
    if (i < n && (at(i) == U'-' || at(i) == U'+'))
        num += char(at(i++));
    bool any = false;
    while (i < n && at(i) >= U'0' && at(i) <= U'9') {
        num += char(at(i++));
        any = true;
    }
    if (i < n && at(i) == U'.') {
        num += '.';
        ++i;
        while (i < n && at(i) >= U'0' && at(i) <= U'9') {
            num += char(at(i++));
            any = true;
        }
    }
    if (!any)
        return 0.0;
    if (i < n && (at(i) == U'e' || at(i) == U'E')) {
        qsizetype j = i + 1;
        QByteArray ex = "e";
        if (j < n && (at(j) == U'-' || at(j) == U'+'))
            ex += char(at(j++));
        bool expDigits = false;
        while (j < n && at(j) >= U'0' && at(j) <= U'9') {
            ex += char(at(j++));
            expDigits = true;
        }
        if (expDigits)
            num += ex;
    }
    const double v = std::strtod(num.constData(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

double Val(QStringView text)
{
    return valOf([&text](qsizetype i) { return text[i].unicode(); }, text.size());
}

double ValUtf8(const char *text, qsizetype size)
{
    return valOf([text](qsizetype i) { return static_cast<unsigned char>(text[i]); }, size);
}

QString Format(double value, QStringView pattern)
{
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView intPattern = point < 0 ? pattern : pattern.left(point);
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    const int minIntDigits = int(intPattern.count(u'0'));
    return fixed(toDecimal(value), decimals, minIntDigits);
}

QString Str(double value)
{
    const Decimal d = toDecimal(value);
    const QString sign = d.negative ? QStringLiteral("-") : QStringLiteral(" ");
    if (d.digits.isEmpty())
        return QStringLiteral(" 0");
    const QString digits = QString::fromLatin1(d.digits);
    const int exp10 = d.pointPos - 1;
    if (exp10 >= 15 || exp10 < -5) {
        QString mant = digits.left(1);
        if (digits.size() > 1)
            mant += u'.' + digits.mid(1);
        const QString e = QString::number(std::abs(exp10)).rightJustified(2, u'0');
        return sign + mant + (exp10 < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + e;
    }
    QString body;
    if (d.pointPos <= 0)
        body = QStringLiteral("0.") + QString(-d.pointPos, u'0') + digits;
    else if (d.pointPos >= digits.size())
        body = digits + QString(d.pointPos - digits.size(), u'0');
    else
        body = digits.left(d.pointPos) + u'.' + digits.mid(d.pointPos);
    return sign + body;
}

double Int(double value)
{
    return std::floor(value);
}

QString Trim(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b] == u' ')
        ++b;
    while (e > b && text[e - 1] == u' ')
        --e;
    return text.mid(b, e - b).toString();
}

bool IsPlainDecimal(QStringView text, bool allowMinus)
{
    const QString t = Trim(text);
    qsizetype i = 0;
    if (allowMinus && i < t.size() && t[i] == u'-')
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            digit = true;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

long long RoundHalfEven(double value)
{
    return static_cast<long long>(std::nearbyint(value));
}

} // namespace jxc
