#include "common/dateperiod.h"

namespace jxc {

namespace {

// The text that follows every text beginning with `prefix` in the database's binary order: the
// prefix with its last character one up. Empty when there is none to give.
QString successor(const QString &prefix)
{
    QList<uint> codes = prefix.toUcs4();
    if (codes.isEmpty() || codes.last() >= 0x10FFFF)
        return QString();
    codes.last() = codes.last() + 1 == 0xD800 ? 0xE000 : codes.last() + 1;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(codes.constData()), codes.size());
}

} // namespace

QString datePeriodCondition(int n, const QString &value, QVariantList *params)
{
    const QString exact = QStringLiteral("substr(shijian, 1, %1) = ?").arg(n);
    const QString next = successor(value);
    if (value.toUcs4().size() == n && !next.isEmpty()) {
        *params << value << next << value;
        return QStringLiteral("shijian >= ? and shijian < ? and ") + exact;
    }
    *params << value << value;
    return QStringLiteral("shijian = ? and ") + exact;
}

} // namespace jxc
