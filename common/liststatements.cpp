/*
 * Supplies the SQL behind the windows' lists and combos, as RecordSource values of a statement and
 * its parameters. Nothing is run here. Fixed statements go through one helper, and those that
 * depend on a parent category bind it as a parameter.
 */
#include "common/liststatements.h"

namespace jxc::lists {

namespace {

RecordSource statement(const char *sql)
{
    // Latin-1 conversion suits these statements because they are plain ASCII. The empty braces
    // mean no parameters, so a statement with "?" cannot be built here.
    return {QString::fromLatin1(sql), {}};
}

} // namespace

RecordSource customers()
{
    return statement("select distinct kehu from kehu order by kehu");
}

RecordSource shippers()
{
    return statement("select distinct fahuoren from fahuoren order by fahuoren");
}

RecordSource staff()
{
    // Without distinct or order by, repeated names stay and the order is left to the database.
    return statement("select yuangong1 from yuangong");
}

RecordSource units()
{
    return statement("select distinct danwei from danwei order by danwei");
}

RecordSource catalogueUnits()
{
    // These units come from the products themselves, while units() reads the separate danwei
    // table.
    return statement("select distinct danwei from pinming order by danwei");
}

RecordSource remarks()
{
    return statement("select distinct beizhu from songhuodan order by beizhu");
}

RecordSource numbers()
{
    return statement("select distinct bianhao from bianhao order by bianhao");
}

RecordSource productNames()
{
    return statement("select distinct pinming from pinming order by pinming");
}

RecordSource catalogue()
{
    // distinct covers whole rows here, so products that share a name but differ in another column
    // all appear.
    return statement("select distinct * from pinming order by pinming");
}

RecordSource levelOneCategories()
{
    return statement("select * from spfl");
}

RecordSource levelOneCategoryNames()
{
    return statement("select shangpinfenlei from spfl");
}

RecordSource levelTwoCategories()
{
    return statement("select * from spfl2");
}

RecordSource levelTwoCategoriesByParent()
{
    return statement("select * from spfl2 order by yijihao desc");
}

RecordSource levelTwoCategoriesOf(const QString &parent)
{
    // The parent is bound to "?", so quotes in a category name cannot alter the statement.
    return {QStringLiteral("select * from spfl2 where yijihao = ?"), {parent}};
}

RecordSource levelTwoCategoriesOfByCode(const QString &parent)
{
    return {QStringLiteral("select * from spfl2 where yijihao = ? order by erjifenlei"), {parent}};
}

RecordSource levelTwoCategoryNames()
{
    return statement("select distinct erjifenlei from spfl2");
}

RecordSource keywords()
{
    return statement("select distinct guanjian from guanjian order by guanjian");
}

} // namespace jxc::lists
