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

QString distinctPeriodsDescending(const QString &table, int n, const QString &alias)
{
    // Every date that begins with a value v sorts at or above v, and every date between v and the
    // largest date that begins with it begins with it too: the largest date below v starts the
    // next lower value.
    const QString cut = n > 0 ? QStringLiteral("substr(%2, 1, %1)").arg(n) : QStringLiteral("%2");
    const QString first = cut.arg(QStringLiteral("(select max(shijian) from %1)").arg(table));
    const QString next =
        cut.arg(QStringLiteral("(select max(shijian) from %1 where shijian < p.v)").arg(table));
    return QStringLiteral("with recursive p(k, v) as (select 1, %1 union all select k + 1, %2 from p "
                          "where p.v is not null) "
                          "select v as %3 from (select k, v from p where v is not null union all "
                          "select 9223372036854775807, null where exists "
                          "(select 1 from %4 where shijian is null)) order by k")
        .arg(first, next, alias, table);
}

} // namespace jxc
