/*
 * Answers the live search of the name box and builds the statements behind the product and
 * supplier lists. The search runs its SQL here, while the list functions only pair a statement
 * with its bound values for the caller to run.
 */
#include "purchasing/purchaselookup.h"

#include "platform/ado.h"

namespace jxc {

PurchaseNameSearch searchPurchaseName(Connection &db, const QString &part)
{
    return searchPurchaseName(db, part, productsContaining(db, part));
}

PurchaseNameSearch searchPurchaseName(Connection &db, const QString &part, const NameMatches &matches)
{
    PurchaseNameSearch found{matches.count, matches.only, QString()};
    if (matches.count == 0)
        return found;
    if (matches.count == 1) {
        // A single match needs no query: code "01020003" gives "0102", and an empty code leaves
        // the prefix empty.
        found.prefix = matches.only.bianma.left(4);
        return found;
    }
    // The last match by name that has a code gives the prefix: one row, read from the end.
    Recordset rs =
        db.Query(QStringLiteral("select substr(bianma, 1, 4) as prefix from pinming "
                                "where pinming like '%' || ? || '%' escape '\\' and bianma is not null "
                                "order by pinming desc, id desc limit 1"),
                 {likeEscaped(part)});
    // No row comes back when none of the matches has a code; the prefix then stays empty.
    if (!rs.Eof())
        found.prefix = rs.Text(QStringLiteral("prefix"));
    return found;
}

RecordSource productsOfLevelOneCode(const QString &levelOne)
{
    return {QStringLiteral("select bianma, pinming, jinhuojia, danwei, shuliang, jine from pinming "
                           "where substr(bianma, 1, 2) = ? order by pinming"),
            {levelOne}};
}

RecordSource productNamesWithUnit(const QString &unit)
{
    return {QStringLiteral("select distinct pinming from pinming where danwei = ? order by pinming"), {unit}};
}

RecordSource suppliersOfProduct(const QString &name)
{
    return {QStringLiteral("select distinct beizhu from jinhuo where pinming = ? order by beizhu"), {name}};
}

RecordSource purchaseSuppliersOfProduct(const QString &name)
{
    // A line whose beizhu is Null is left out too, because comparing Null with <> is not true in
    // SQL.
    return {QStringLiteral("select distinct beizhu from jinhuo where pinming = ? "
                           "and substr(beizhu, 1, 2) <> '退货' order by beizhu"),
            {name}};
}

} // namespace jxc
