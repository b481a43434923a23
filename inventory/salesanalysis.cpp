/*
 * Copies recent sales lines into songhuodantmp1 and builds the queries and figures that set sales
 * against stock. takeSalesSnapshot has to run before a salesAnalysis query is read or
 * productFigures is called, since both look at the snapshot and not at songhuodan. The analysis
 * functions hand back a RecordSource and run nothing themselves, while productFigures queries at
 * once.
 */
#include "inventory/salesanalysis.h"

#include "platform/numbertext.h"

#include <cmath>

namespace jxc {

namespace {

// One list serves as insert target and as select list, so the columns cannot get out of step; id
// is left out of the copy.
const QString kLineColumns = QStringLiteral("bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine, "
                                            "beizhu, shijian, fahuoren, beiyong1, dingdan, beiyong4");

} // namespace

// Comparing dates as text works because year, month and day stand in that order with fixed widths.
// Run on the 15th, the bound is the 5th, and lines of the 5th are included.
void takeSalesSnapshot(Connection &db, const QDate &today)
{
    Transaction t(db);
    db.Execute(QStringLiteral("delete from songhuodantmp1"));
    // The ids the date index finds, in order, and each line read by its id: the lines come in
    // id order without a sort of whole lines (nor a walk of every line in id order).
    db.Execute(
        QStringLiteral("insert into songhuodantmp1 (") + kLineColumns + QStringLiteral(") select ") +
            kLineColumns +
            QStringLiteral(" from songhuodan where id in (select id from songhuodan where shijian >= ?) "
                           "order by id"),
        {today.addDays(-10).toString(QStringLiteral("yyyy-MM-dd"))});
    t.commit();
}

void dropSalesSnapshot(Connection &db)
{
    db.Execute(QStringLiteral("delete from songhuodantmp1"));
}

QStringList stockAnalysisTitles()
{
    return {QStringLiteral("商品库存数量最大10名"), QStringLiteral("商品库存数量最小10名")};
}

QStringList salesAnalysisTitles()
{
    return {QStringLiteral("近10日销售数量最大10名"), QStringLiteral("近10日销售数量最小10名"),
            QStringLiteral("近10日销售金额最大10名"), QStringLiteral("近10日销售金额最小10名"),
            QStringLiteral("平均每日销售与库存对照")};
}

// The argument is the place in stockAnalysisTitles(), 0 being largest first. Equal stocks are
// ordered by id, so a tie at the tenth place is settled the same way on each run.
RecordSource stockAnalysis(int which, const QString &levelOne)
{
    return {QStringLiteral("select bianma as 商品编号, pinming as 商品名称及规格, shuliang as 库存数量 "
                           "from pinming where substr(bianma, 1, 2) = ? order by CAST(shuliang AS REAL) ") +
                (which == 0 ? QStringLiteral("desc") : QStringLiteral("asc")) +
                QStringLiteral(", id limit 10"),
            {levelOne}};
}

RecordSource salesAnalysis(int which)
{
    // Sold names missing from the catalogue are left out, and a name held by several products
    // shows the stock of the lowest id. A total of 35 gives 3.5 a day, the divisor being fixed at
    // 10.
    if (which == 4)
        return {QStringLiteral(
                    "select s.pinming as 商品名称及规格, "
                    "(select p.shuliang from pinming p where p.pinming = s.pinming order by p.id limit 1) "
                    "as 库存数量, sum(coalesce(CAST(s.shuliang AS REAL), 0)) / 10 as "
                    "\"平均每天销售量（近10天）\" "
                    "from songhuodantmp1 s where s.pinming in (select pinming from pinming) "
                    "group by s.pinming"),
                {}};
    // Places 0 and 1 rank by quantity, 2 and 3 by amount, and an even place sorts downwards: 3
    // gives the smallest amounts.
    const bool byAmount = which >= 2;
    const QString column = byAmount ? QStringLiteral("jine") : QStringLiteral("shuliang");
    const QString sum = QStringLiteral("sum(coalesce(CAST(") + column + QStringLiteral(" AS REAL), 0))");
    return {QStringLiteral("select pinming as 商品名称及规格, ") + sum + QStringLiteral(" as ") +
                (byAmount ? QStringLiteral("销售金额") : QStringLiteral("销售数量")) +
                QStringLiteral(" from songhuodantmp1 group by pinming order by ") + sum +
                (which % 2 == 0 ? QStringLiteral(" desc") : QStringLiteral(" asc")) +
                QStringLiteral(" limit 10"),
            {}};
}

// Repeated purchases at one price from one supplier are folded by distinct, so together they take
// one of the three places.
RecordSource cheapestPurchases(const QString &name)
{
    return {QStringLiteral("select distinct pinming as 商品名称及规格, danjia as 供货价, beizhu as 供货单位 "
                           "from jinhuo where pinming = ? order by CAST(danjia AS REAL) limit 3"),
            {name}};
}

RecordSource everyProductCode()
{
    return {QStringLiteral("select bianma as 商品编号, pinming as  商品名称 from pinming"), {}};
}

ProductFigures productFigures(Connection &db, const QString &name, const QString &divisor)
{
    ProductFigures out;
    Recordset product = db.Query(
        QStringLiteral("select shuliang from pinming where pinming = ? order by id limit 1"), {name});
    if (!product.Eof())
        out.stock = product.Text(QStringLiteral("shuliang"));
    // The aggregate gives one row even without lines, with q null, so the count is tested below
    // and not Eof().
    Recordset sold = db.Query(QStringLiteral("select count(*) as n, sum(coalesce(CAST(shuliang AS REAL), 0)) "
                                             "as q from songhuodantmp1 where pinming = ?"),
                              {name});
    const double d = Val(divisor);
    double average = 0;
    if (sold.Text(QStringLiteral("n")).toLongLong() == 0) {
        out.average = QStringLiteral("0");
    } else if (d != 0) {
        average = sold.Fields(QStringLiteral("q")).toDouble() / d;
        out.average = plainNumber(average);
    }
    // A stock of 25 with an average of 3 gives 8.33, cut to 8. Returns can make the average
    // negative; adding 0.0 turns a resulting negative zero into plain zero.
    if (average != 0 && !out.stock.isEmpty())
        out.days = plainNumber(std::trunc(Val(out.stock) / average) + 0.0);
    return out;
}

} // namespace jxc
