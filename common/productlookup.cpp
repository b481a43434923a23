/*
 * Looks up products and categories in the catalogue, and builds the statements that fill the
 * lists. The single lookups run at once and give a row or nothing, while the functions returning a
 * RecordSource only pair a statement with its parameters for a data control to run. Searches by
 * part of a name count just far enough to tell none, one and several apart. The small text helpers
 * at the end derive code prefixes and picture paths.
 */
#include "common/productlookup.h"

#include "common/liststatements.h"
#include "platform/ado.h"
#include "platform/numbertext.h"
#include "platform/settings.h"

namespace jxc {

namespace {

// Reads the columns by name, so each query passed here must select all seven; the order of values
// must follow the fields of ProductRow.
ProductRow productOf(const Recordset &rs)
{
    return {rs.Text(QStringLiteral("bianma")),  rs.Text(QStringLiteral("pinming")),
            rs.Text(QStringLiteral("danwei")),  rs.Text(QStringLiteral("xiaoshoujia")),
            rs.Text(QStringLiteral("by5")),     rs.Text(QStringLiteral("jinhuojia")),
            rs.Text(QStringLiteral("shuliang"))};
}

std::optional<ProductRow> firstProduct(Connection &db, const QString &sql, const QString &value)
{
    // The statement must have exactly one placeholder, which takes the value.
    Recordset rs = db.Query(sql, {value});
    if (rs.Eof())
        return std::nullopt;
    return productOf(rs);
}

} // namespace

std::optional<ProductRow> productByCode(Connection &db, const QString &code)
{
    return firstProduct(db, QStringLiteral("select * from pinming where bianma = ? order by id limit 1"),
                        code);
}

std::optional<ProductRow> productByName(Connection &db, const QString &name)
{
    return firstProduct(db, QStringLiteral("select * from pinming where pinming = ? order by id limit 1"),
                        name);
}

std::optional<ProductRow> productTypedWhole(Connection &db, const QString &typed)
{
    const QString name = Trim(typed);
    // Stops before the query, so a blank entry cannot pick up a product stored without a name.
    if (name.isEmpty())
        return std::nullopt;
    return productByName(db, name);
}

std::optional<QString> productCodeByName(Connection &db, const QString &name)
{
    Recordset rs =
        db.Query(QStringLiteral("select bianma from pinming where pinming = ? order by id limit 1"), {name});
    if (rs.Eof())
        return std::nullopt;
    // Trimmed here, whereas productOf gives the code as stored.
    return Trim(rs.Text(QStringLiteral("bianma")));
}

NameMatches productsContaining(Connection &db, const QString &part)
{
    // Two rows tell "two or more" as well as all of them would.
    Recordset rs =
        db.Query(QStringLiteral("select * from pinming where pinming like '%' || ? || '%' escape '\\' "
                                "order by pinming limit 2"),
                 {likeEscaped(part)});
    NameMatches m;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++m.count;
        m.only = productOf(rs);
    }
    // The loop leaves the last row read in `only`; with two matches that row would look like a
    // unique answer, so it is emptied.
    if (m.count != 1)
        m.only = {};
    return m;
}

NameMatches productsAmongNames(Connection &db, const QString &part, const QStringList &names, bool complete)
{
    NameMatches m;
    // Two different names already prove two rows, so no query is needed and `only` stays empty.
    if (names.size() >= 2) {
        m.count = 2;
        return m;
    }
    if (!complete)
        return productsContaining(db, part);
    // A complete list without names proves that nothing matches.
    if (names.isEmpty())
        return m;
    // One name: its products by the name index, not a second scan of every name.
    for (Recordset rs =
             db.Query(QStringLiteral("select * from pinming where pinming = ? order by id limit 2"),
                      {names.constFirst()});
         !rs.Eof(); rs.MoveNext()) {
        ++m.count;
        m.only = productOf(rs);
    }
    // The list holds distinct names, so one name may still cover two catalogue rows; that counts
    // as 2 and yields no product.
    if (m.count != 1)
        m.only = {};
    return m;
}

std::optional<QString> levelOneCode(Connection &db, const QString &entry)
{
    Recordset rs = db.Query(
        QStringLiteral("select shouhao from spfl where shangpinfenlei = ? order by id limit 1"), {entry});
    // No value means the entry is unknown, which differs from an entry found with an empty code.
    if (rs.Eof())
        return std::nullopt;
    return rs.Text(QStringLiteral("shouhao"));
}

std::optional<QString> lowStock(Connection &db, const QString &name)
{
    // The casts make stock "50" fall below level "100", which a text comparison would deny.
    // Without the test for a blank level, that level would read as 0 and report products whose
    // stock is 0. If several rows share the name, the first one that is low counts, even if an
    // earlier row is not.
    Recordset rs = db.Query(QStringLiteral("select shuliang from pinming where pinming = ? "
                                           "and trim(coalesce(xiaxian, '')) <> '' "
                                           "and CAST(shuliang AS REAL) <= CAST(xiaxian AS REAL) "
                                           "order by id limit 1"),
                            {name});
    if (rs.Eof())
        return std::nullopt;
    return rs.Text(QStringLiteral("shuliang"));
}

RecordSource productNamesContaining(const QString &part)
{
    // likeEscaped and the escape clause belong together: without the clause, the backslashes it
    // puts before wildcards would be searched for as text.
    return {
        QStringLiteral("select distinct pinming from pinming where pinming like '%' || ? || '%' escape '\\' "
                       "order by pinming"),
        {likeEscaped(part)}};
}

RecordSource productNamesInLevelOne(const QString &levelOne)
{
    return {QStringLiteral(
                "select distinct pinming from pinming where substr(bianma, 1, 2) = ? order by pinming"),
            {levelOne}};
}

RecordSource productsWithCodeStart(const QString &codeStart)
{
    // The text is bound twice, once for its length and once for the comparison: "0101" compares
    // the first four characters and finds "01010001".
    return {QStringLiteral("select bianma, pinming, jinhuojia, danwei, shuliang, jine from pinming "
                           "where substr(bianma, 1, length(?)) = ? order by pinming"),
            {codeStart, codeStart}};
}

RecordSource productsInCategory(const QString &categoryPrefix)
{
    // Trimmed because CategoryPrefix trims its parts too: level-2 entry "5 x" under "01" gives
    // "015", which must match codes starting with "015 ".
    return {QStringLiteral("select distinct substr(bianma, 1, 4) as bm, pinming from pinming "
                           "where trim(substr(bianma, 1, 4)) = ?"),
            {categoryPrefix}};
}

RecordSource levelTwoEntries(const QString &levelOne)
{
    return {QStringLiteral("select erjifenlei from spfl2 where yijihao = ? order by id"), {levelOne}};
}

RefreshSources refreshSources()
{
    return {{QStringLiteral("select distinct pinming from pinming"), {}},
            lists::keywords(),
            lists::levelTwoCategories(),
            lists::levelOneCategories()};
}

QString LevelOneCodeStart(const QString &levelOne)
{
    // The length is taken untrimmed, so a blank counts as a character.
    if (levelOne.size() == 2)
        return levelOne;
    if (levelOne.size() == 1)
        return levelOne + u'0';
    return QString();
}

QString CategoryPrefix(const QString &levelOne, const QString &levelTwoEntry)
{
    return Trim(levelOne) + Trim(levelTwoEntry.left(2));
}

QString PictureStore(const QString &productName)
{
    // The name becomes part of a path, so a separator in it, as in "1/2", would point to another
    // folder instead of a file in img.
    if (productName.contains(u'/') || productName.contains(u'\\') || productName.contains(QChar(0)) ||
        productName == u"." || productName == u"..")
        return QString();
    return PictureFolder() + u'/' + productName + QStringLiteral(".jpg");
}

QString PictureFolder()
{
    return programPath(QStringLiteral("img"));
}

} // namespace jxc
