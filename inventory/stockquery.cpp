/*
 * Builds the queries behind the stock lists and the stock limit lists, with the text of the total
 * that goes beside a stock list. Most functions return only SQL and its parameters, which the
 * receiver runs later; the totals are read at once. The supplier valuation is the exception that
 * writes: it fills songhuodantmp, and its list is then read back from those staged lines by
 * valuationRows. The last function decides which list boxes a query mode accepts.
 */
#include "inventory/stockquery.h"

#include "common/productcodes.h"
#include "platform/numbertext.h"
#include "platform/sqlitehandle.h"

namespace jxc {

namespace {

const QString kListColumns = QStringLiteral("bianma, pinming, shuliang, danwei, jinhuojia, jine");
const QString kLevelColumns = QStringLiteral("id, bianma, pinming, shuliang, shangxian, xiaxian");

// The order text is appended as it stands, so it must begin with a blank. An empty condition
// leaves out the where clause and gives the whole table.
RecordSource stockWhere(const QString &condition, const QVariantList &params, const QString &order)
{
    return {QStringLiteral("select ") + kListColumns + QStringLiteral(" from pinming") +
                (condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition) + order,
            params};
}

// The sum of the values over the rows a condition gives, "####0.00"; "" when it gives none.
QString summedValue(Connection &db, const QString &condition, const QVariantList &params)
{
    // An aggregate without grouping gives one row even when nothing matches, so no Eof test is
    // needed. The count separates no products, an empty text, from products whose values add up to
    // 0.00.
    Recordset rs = db.Query(QStringLiteral("select count(*) as n, sum(coalesce(CAST(jine AS REAL), 0)) as s "
                                           "from pinming") +
                                (condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition),
                            params);
    if (rs.Text(QStringLiteral("n")).toLongLong() == 0)
        return QString();
    return moneyText(rs.Fields(QStringLiteral("s")).toDouble());
}

StockList summedList(Connection &db, const QString &condition, const QVariantList &params)
{
    // The same condition and parameters go to both queries, so the total covers the rows that the
    // list selects.
    return {stockWhere(condition, params, QStringLiteral(" order by bianma")),
            summedValue(db, condition, params)};
}

// The rows of one exact value; the first product's value (table order) as stored is the total.
std::optional<StockList> exactList(Connection &db, const QString &column, const QString &value)
{
    // The column name becomes part of the SQL, so it must be a real column of pinming; the value
    // is bound.
    const QString condition = column + QStringLiteral(" = ?");
    Recordset rs = db.Query(QStringLiteral("select jine from pinming where ") + condition +
                                QStringLiteral(" order by id limit 1"),
                            {value});
    // An exact search that finds nothing gives no list at all, unlike the summed lists, which come
    // back with an empty total.
    if (rs.Eof())
        return std::nullopt;
    return StockList{stockWhere(condition, {value}, QString()), rs.Text(QStringLiteral("jine"))};
}

// Unlike stockWhere, this writes the where clause in every case, so the condition must not be
// empty.
RecordSource levelsWhere(const QString &condition, const QVariantList &params, const QString &order)
{
    return {QStringLiteral("select ") + kLevelColumns + QStringLiteral(" from pinming where ") + condition +
                order,
            params};
}

} // namespace

StockList wholeStock(Connection &db)
{
    return summedList(db, QString(), {});
}

std::optional<StockList> stockNamed(Connection &db, const QString &name)
{
    return exactList(db, QStringLiteral("pinming"), name);
}

StockList stockInLevelOne(Connection &db, const QString &levelOneCode)
{
    // An empty code would otherwise find the products without a code.
    return summedList(db, QStringLiteral("? <> '' and substr(bianma, 1, 2) = ?"),
                      {levelOneCode, levelOneCode});
}

std::optional<StockList> stockCoded(Connection &db, const QString &code)
{
    return exactList(db, QStringLiteral("bianma"), code);
}

StockList stockInCategory(Connection &db, const QString &categoryPrefix)
{
    // Compares four characters where stockInLevelOne compares two: 1001 finds 100123 but not
    // 100212.
    return summedList(db, QStringLiteral("substr(bianma, 1, 4) = ?"), {categoryPrefix});
}

SupplierValuation valueSupplierStock(Connection &db, const QString &supplier)
{
    // Lines of an earlier valuation are cleared before the new ones are staged.
    discardStaging(db, StagingTables::Lines);
    SupplierValuation out;
    Transaction t(db);
    // The products with the price of their newest purchase line, in one read: each price is the
    // first entry of the product's run in idx_jinhuo_pinming_shijian.
    QList<QStringList> products;
    // Picks the products whose name occurs in a purchase with this supplier in beizhu. Rows equal
    // in code, name, unit and stock become one, placed by their lowest id. The price subquery has
    // no supplier condition: the newest purchase of that name sets the price, with the higher id
    // deciding between equal times.
    forEachRow(
        db,
        QStringLiteral("select p.bianma, p.pinming, p.danwei, p.shuliang, (select j.danjia from jinhuo j "
                       "where j.pinming = p.pinming order by j.shijian desc, j.id desc limit 1) "
                       "from (select bianma, pinming, danwei, shuliang, min(id) as first from pinming "
                       "where pinming in (select pinming from jinhuo where beizhu = ?) "
                       "group by bianma, pinming, danwei, shuliang) p order by p.first"),
        {supplier}, [&products](const QStringList &cells) { products.append(cells); });
    RepeatedWrite insert(db, QStringLiteral("insert into songhuodantmp (bianma, pinming, danwei, shuliang, "
                                            "danjia, jine) values (?, ?, ?, ?, ?, ?)"));
    double total = 0;
    for (const QStringList &p : std::as_const(products)) {
        const QString &name = p.at(1);
        const QString &unit = p.at(2);
        const double stock = Val(p.at(3));
        const QString &storedPrice = p.at(4);
        const double price = Val(storedPrice);
        // The value is rounded to two decimals before it is staged or added, so the total is the
        // sum of the values shown. A stock of 3 at 0.333 makes 0.999, shown as 1.00, and adds 1.
        const QString formattedValue = Format(stock * price, u"###0.00");
        const double value = Val(formattedValue);
        const QString code = printedProductCode(p.at(0));
        // What run returns is kept in out.lines, from which valuationRows later selects these
        // lines.
        out.lines.add(
            insert.run({code, name, unit, plainNumber(stock), plainNumber(price), plainNumber(value)}));
        // Here the stock comes before the unit, as in StockListRow, while the insert above has the
        // unit first. Stock and price keep their stored text.
        out.rows.append({code, name, p.at(3), unit, storedPrice, formattedValue});
        total += value;
    }
    t.commit();
    // An empty total means that no product was found; a valuation that adds up to nothing still
    // gives a number.
    out.list = {valuationRows(out.lines), out.lines.isEmpty() ? QString() : plainNumber(total)};
    return out;
}

RecordSource valuationRows(const StagedLines &lines)
{
    const RecordSource staged = lines.rows(QStringLiteral("pinming, danjia, jine"));
    // The join goes by name alone. Two products sharing a name, both staged, make four pairs, and
    // distinct drops those equal in all six columns. The price is renamed to jinhuojia so that the
    // columns match kListColumns.
    return {
        QStringLiteral("select distinct p.bianma, p.pinming, p.shuliang, p.danwei, t.danjia as jinhuojia, "
                       "t.jine from pinming p, (") +
            staged.sql + QStringLiteral(") t where p.pinming = t.pinming"),
        staged.params};
}

RecordSource alertLevelsInLevelOne(const QString &levelOneCode)
{
    return levelsWhere(QStringLiteral("substr(bianma, 1, 2) = ?"), {levelOneCode},
                       QStringLiteral(" order by bianma"));
}

RecordSource alertLevelsInCategory(const QString &categoryPrefix)
{
    return levelsWhere(QStringLiteral("substr(bianma, 1, 4) = ?"), {categoryPrefix},
                       QStringLiteral(" order by bianma"));
}

RecordSource alertLevelsNamed(const QString &name)
{
    return levelsWhere(QStringLiteral("pinming = ?"), {name}, QString());
}

RecordSource alertLevelsAtOrAboveUpper()
{
    // A blank upper limit is left out first, because it would be cast to 0 and nearly every
    // product would reach it. The casts compare numbers, since as text 9 would rank above 10. A
    // stock equal to the limit is listed.
    return levelsWhere(QStringLiteral("trim(coalesce(shangxian, '')) <> '' and "
                                      "coalesce(CAST(shuliang AS REAL), 0) >= CAST(shangxian AS REAL)"),
                       {}, QStringLiteral(" order by bianma"));
}

RecordSource alertLevelsAtOrBelowLower()
{
    // A missing stock counts as 0, so a product without one is listed when its lower limit is 0 or
    // more.
    return levelsWhere(QStringLiteral("trim(coalesce(xiaxian, '')) <> '' and "
                                      "coalesce(CAST(shuliang AS REAL), 0) <= CAST(xiaxian AS REAL)"),
                       {}, QStringLiteral(" order by bianma"));
}

// Gives the reason why a list box may not be used in the current mode; an empty text lets the
// choice go ahead. Modes without a case of their own accept every list.
QString stockListRefusal(int mode, StockListBox list)
{
    switch (mode) {
    case WholeStock:
        return QStringLiteral("当前状态是显示所有库存商品！只需点“立即查询”");
    case LevelOneCategory:
        return list == StockListBox::Products ? QStringLiteral("当前状态是按一级分类查询！只能点选“一级分类”")
                                              : QString();
    // Both branches refuse, because the code has to be typed by hand; only the wording differs.
    case ProductByCode:
        return list == StockListBox::Products ? QStringLiteral("当前状态是按商品编号查询！请手工填入编号")
                                              : QStringLiteral("当前状态是按商品编号查询！请手工填写编号");
    case SupplierStock:
        return list == StockListBox::LevelTwo ? QStringLiteral("当前状态是按供货单位查询！请点选“供货单位”")
                                              : QString();
    case LevelTwoCategory:
        return list == StockListBox::Products ? QStringLiteral("当前状态是按二级分类查询！只能点选“二级分类”")
                                              : QString();
    case LevelsByCategory:
        return list == StockListBox::Products ? QStringLiteral("当前状态是按商品分类设置上下限！")
                                              : QString();
    default:
        return QString();
    }
}

} // namespace jxc
