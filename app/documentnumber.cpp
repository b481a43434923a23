/*
 * Forms document numbers from a prefix and a six-digit counter: 41 used numbers give the prefix
 * followed by 000042.
 */
#include "app/documentnumber.h"

#include "app/module1.h"
#include "app/numbertext.h"
#include "platform/ado.h"

namespace jxc {

QString DocumentNumber(const QVariant &prefix, qint64 usedNumbers)
{
    return variantText(prefix) + Format(double(usedNumbers + 1), u"000000");
}

qint64 countUsedNumbers(Connection &db)
{
    // A number stored in several rows counts once.
    Recordset rs = db.Query(QStringLiteral("select count(*) as n from (select distinct bianhao from bianhao)"));
    return rs.Text(QStringLiteral("n")).toLongLong();
}

} // namespace jxc
