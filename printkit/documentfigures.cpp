/*
 * Reads stored texts strictly as numbers, falling back to one copy or to the text itself when they
 * are not, and keeps a copy's running total as formatted text.
 */
#include "printkit/documentfigures.h"

#include "platform/numbertext.h"

#include <QLocale>

#include <climits>
#include <cmath>

namespace jxc {

std::optional<double> numberIn(QStringView text)
{
    const QString trimmed = Trim(text);
    // Digits, sign, point and exponent only: the C locale would also take "inf" and "nan".
    for (QChar c : trimmed)
        if (!(c.isDigit() && c.unicode() < 0x80) && c != u'.' && c != u'-' && c != u'+' && c != u'e' &&
            c != u'E')
            return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int copyCount(QStringView printCopies)
{
    const std::optional<double> value = numberIn(printCopies);
    if (!value)
        return 1;
    if (*value < 1)
        return 0;
    // Converting a double beyond the int range is undefined, so large values are capped before the
    // cast.
    return *value >= double(INT_MAX) ? INT_MAX : int(std::floor(*value));
}

QString formatCell(const QString &stored, QStringView pattern)
{
    const std::optional<double> value = numberIn(stored);
    return value ? Format(*value, pattern) : stored;
}

void DocumentTally::addRow(QStringView formattedAmount)
{
    // The sum is rounded to two decimals after each row, so the total adds up the amounts as
    // printed, not unrounded values.
    RunningTotal = moneyText(Val(RunningTotal) + Val(formattedAmount));
    ++RowCount;
}

void DocumentTally::closeGrid()
{
    if (RowCount < 5)
        RowCount = 5;
}

QString DocumentTally::totalText() const
{
    // Drops the sign for the text alone; RunningTotal keeps it.
    return moneyText(std::abs(Val(RunningTotal)));
}

} // namespace jxc
