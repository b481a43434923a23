/*
 * Moves and deletes rows of pinming by product code, whose first two characters are the
 * first-level category and the next two the second-level one. A move checks the category pair in
 * spfl2, gets a code under that prefix from nextProductCode and then rewrites the rows; the
 * deletes match by prefix or by name.
 */
#include "inventory/productedits.h"

#include "common/productcodes.h"

namespace jxc {

namespace {

// An entry starting with 7 and a blank gives the one-character code 7, which the length check in
// changeProductCode turns down.
QString codeOf(const QString &entry)
{
    return entry.left(2).trimmed();
}

} // namespace

CodeChange changeProductCode(Connection &db, const QString &code, const QString &levelOneEntry,
                             const QString &levelTwoEntry)
{
    const QString levelOne = codeOf(levelOneEntry);
    const QString levelTwo = codeOf(levelTwoEntry);
    // A first-level pick after a second-level one would join codes of two parents: a product
    // filed there is found by no list.
    Recordset category = db.Query(QStringLiteral("select 1 as found from spfl2 where trim(yijihao) = ? "
                                                 "and trim(substr(erjifenlei, 1, 2)) = ? limit 1"),
                                  {levelOne, levelTwo});
    if (levelOne.size() != 2 || levelTwo.size() != 2 || category.Eof())
        return {CodeChange::NoSuchCategory, {}};
    const QString next = nextProductCode(db, levelOne + levelTwo);
    if (next.isEmpty())
        return {CodeChange::SerialsUsedUp, {}};
    db.Execute(QStringLiteral("update pinming set bianma = ? where bianma = ?"), {next, code.trimmed()});
    return {CodeChange::Moved, next};
}

int deleteProductsInLevelOne(Connection &db, const QString &levelOne)
{
    if (levelOne.isEmpty())
        return 0;
    return db.Execute(QStringLiteral("delete from pinming where substr(bianma, 1, 2) = ?"), {levelOne});
}

int deleteProductsInCategory(Connection &db, const QString &levelOne, const QString &levelTwo)
{
    // With the second code empty, 01 alone would be compared with four characters and match a
    // product whose whole code is 01.
    if (levelOne.isEmpty() || levelTwo.isEmpty())
        return 0;
    return db.Execute(QStringLiteral("delete from pinming where substr(bianma, 1, 4) = ?"),
                      {levelOne + levelTwo});
}

int deleteProductsNamed(Connection &db, const QString &name)
{
    return db.Execute(QStringLiteral("delete from pinming where pinming = ?"), {name});
}

} // namespace jxc
