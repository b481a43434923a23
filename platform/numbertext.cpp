#include "platform/numbertext.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace jxc {

namespace {

// Decimal digits of |value| to 15 significant digits: value = 0.d1d2...d15 * 10^exp10,
// with trailing zeros removed. Zero gives empty digits.
struct Decimal
{
    bool negative = false;
    std::string digits; // most significant first, no leading zeros
    int pointPos = 0;   // digits before the decimal point (may be <= 0 or > digits.size())
};

Decimal toDecimal(double value)
{
    Decimal d;
    if (!std::isfinite(value) || value == 0.0)
        return d;
    d.negative = value < 0;
    // As printf's "%.14e" gives it (d.dddddddddddddde±xx), several times faster: a recompute of
    // the stock values formats every product twice.
    char buf[40];
    const std::to_chars_result end =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const char *e = std::find(buf, end.ptr, 'e');
    int exp10 = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end.ptr, exp10);
    const char *last = e; // past the last digit that is not a trailing zero
    while (last - buf > 2 && last[-1] == '0')
        --last;
    d.digits.assign(1, buf[0]);
    if (last - buf > 2)
        d.digits.append(buf + 2, size_t(last - (buf + 2)));
    d.pointPos = exp10 + 1;
    return d;
}

// Rounds to `decimals` places, half away from zero, on the decimal digits. In std::string, whose
// short texts need no allocation: every stock value is formatted at the price editors' close.
QString fixed(const Decimal &d, int decimals, int minIntDigits)
{
    std::string intPart;
    std::string fracPart;
    if (!d.digits.empty()) {
        // All digits laid out with the point at pointPos.
        std::string all = d.digits;
        int point = d.pointPos;
        if (point <= 0) {
            all.insert(0, size_t(-point), '0');
            point = 0;
        }
        if (int(all.size()) < point + decimals + 1)
            all.append(size_t(point + decimals + 1 - int(all.size())), '0');
        const bool up = all[size_t(point + decimals)] >= '5';
        std::string kept = all.substr(0, size_t(point + decimals));
        if (up) {
            int i = int(kept.size()) - 1;
            while (i >= 0 && kept[size_t(i)] == '9') {
                kept[size_t(i)] = '0';
                --i;
            }
            if (i >= 0)
                kept[size_t(i)] = char(kept[size_t(i)] + 1);
            else {
                kept.insert(0, 1, '1');
                ++point;
            }
        }
        intPart = kept.substr(0, size_t(point));
        fracPart = kept.substr(size_t(point));
    }
    size_t lead = 0;
    while (lead + 1 < intPart.size() && intPart[lead] == '0')
        ++lead;
    intPart.erase(0, lead);
    if (intPart == "0")
        intPart.clear();
    if (int(intPart.size()) < minIntDigits)
        intPart.insert(0, size_t(minIntDigits - int(intPart.size())), '0');
    if (int(fracPart.size()) < decimals)
        fracPart.append(size_t(decimals - int(fracPart.size())), '0');
    const auto allZero = [](const std::string &t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return c == '0'; });
    };
    const bool zero = allZero(intPart) && allZero(fracPart);
    std::string out;
    if (d.negative && !zero)
        out += '-';
    out += intPart;
    if (decimals > 0) {
        out += '.';
        out += fracPart;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

} // namespace

namespace {

// Val over code units of any width: only ASCII ones take part, so UTF-8 bytes read as UTF-16 would.
template <class Unit> double valOf(const Unit &unit, qsizetype n)
{
    const auto at = [&unit](qsizetype i) { return char32_t(unit(i)); };
    qsizetype i = 0;
    // The blanks SQLite's CAST AS REAL skips, so that the ledger's triggers and SQL's sums read a
    // stored amount as the windows do.
    while (i < n && (at(i) == U' ' || (at(i) >= U'\t' && at(i) <= U'\r')))
        ++i;
    // On the stack: a number's text rarely needs more.
    QVarLengthArray<char, 64> num;
    if (i < n && (at(i) == U'-' || at(i) == U'+'))
        num.append(char(at(i++)));
    bool any = false;
    while (i < n && at(i) >= U'0' && at(i) <= U'9') {
        num.append(char(at(i++)));
        any = true;
    }
    if (i < n && at(i) == U'.') {
        num.append('.');
        ++i;
        while (i < n && at(i) >= U'0' && at(i) <= U'9') {
            num.append(char(at(i++)));
            any = true;
        }
    }
    if (!any)
        return 0.0;
    if (i < n && (at(i) == U'e' || at(i) == U'E')) {
        qsizetype j = i + 1;
        const qsizetype mantissa = num.size();
        num.append('e');
        if (j < n && (at(j) == U'-' || at(j) == U'+'))
            num.append(char(at(j++)));
        bool expDigits = false;
        while (j < n && at(j) >= U'0' && at(j) <= U'9') {
            num.append(char(at(j++)));
            expDigits = true;
        }
        if (!expDigits)
            num.resize(mantissa);
    }
    // from_chars rounds as strtod does and is several times faster: a payee's year of receipts
    // reads four amounts a row. It takes no '+', and leaves the value alone out of range, where
    // strtod's own answer (infinity, or a value near zero) stands.
    const char *first = num.constData() + (num.value(0) == '+' ? 1 : 0);
    const char *last = num.constData() + num.size();
    double v = 0;
    const std::from_chars_result read = std::from_chars(first, last, v);
    if (read.ec != std::errc() || read.ptr != last) {
        num.append('\0');
        v = std::strtod(num.constData(), nullptr);
    }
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
    if (d.digits.empty())
        return QStringLiteral(" 0");
    const std::string &digits = d.digits;
    std::string out(1, d.negative ? '-' : ' ');
    const int exp10 = d.pointPos - 1;
    if (exp10 >= 15 || exp10 < -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exp10 < 0 ? "E-" : "E+";
        const std::string e = std::to_string(std::abs(exp10));
        if (e.size() < 2)
            out += '0';
        out += e;
    } else if (d.pointPos <= 0) {
        out += "0.";
        out.append(size_t(-d.pointPos), '0');
        out += digits;
    } else if (d.pointPos >= int(digits.size())) {
        out += digits;
        out.append(size_t(d.pointPos - int(digits.size())), '0');
    } else {
        out.append(digits, 0, size_t(d.pointPos));
        out += '.';
        out.append(digits, size_t(d.pointPos));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString moneyText(double value)
{
    return Format(value, u"####0.00");
}

QString plainNumber(double value)
{
    return Trim(Str(value));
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

bool WithinPlainAmount(double amount)
{
    return std::isfinite(amount) && moneyText(std::abs(amount)).size() <= largestPlainAmount().size();
}

QString largestPlainAmount()
{
    return QStringLiteral("9999999999.99");
}

long long RoundHalfEven(double value)
{
    return static_cast<long long>(std::nearbyint(value));
}

} // namespace jxc
