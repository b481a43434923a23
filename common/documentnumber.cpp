/*
 * Finds the next free document number by starting from the count of numbers in use and stepping
 * upwards past those already taken.
 */
#include "common/documentnumber.h"

#include "common/module1.h"
#include "platform/ado.h"
#include "platform/numbertext.h"

namespace jxc {

QString DocumentNumber(const QVariant &prefix, qint64 usedNumbers)
{
    // The running part is one above the count, padded to six digits: with 41 numbers used it is
    // 000042.
    return variantText(prefix) + Format(double(usedNumbers + 1), u"000000");
}

qint64 countUsedNumbers(Connection &db)
{
    // A database made with the count table keeps it by its three triggers; an older one
    // (made before them, or restored from one) is counted.
    const bool kept =
        db.Query(QStringLiteral("select count(*) as n from sqlite_master where (type = 'table' and name "
                                "= 'bianhaoshu') or (type = 'trigger' and name in ('bianhao_count_insert', "
                                "'bianhao_count_delete', 'bianhao_count_update'))"))
            .Text(QStringLiteral("n")) == QLatin1String("4");
    // One table and three triggers make four; with any of them absent the kept count could be out
    // of date.
    if (kept) {
        Recordset count = db.Query(QStringLiteral("select shu from bianhaoshu where id = 1"));
        if (!count.Eof() && !count.IsNull(QStringLiteral("shu")))
            return count.Text(QStringLiteral("shu")).toLongLong();
    }
    Recordset rs =
        db.Query(QStringLiteral("select count(*) as n from (select distinct bianhao from bianhao)"));
    return rs.Text(QStringLiteral("n")).toLongLong();
}

bool numberTaken(Connection &db, const QString &number)
{
    return !db.Query(QStringLiteral("select id from bianhao where bianhao = ? limit 1"), {number}).Eof();
}

QString FreeDocumentNumber(Connection &db, const QVariant &prefix)
{
    // The count is only a starting point, as deletions leave gaps: with 1 and 3 left it is 2,
    // number 3 is taken, and 4 is returned.
    for (qint64 used = countUsedNumbers(db);; ++used) {
        const QString number = DocumentNumber(prefix, used);
        if (!numberTaken(db, number))
            return number;
    }
}

} // namespace jxc
