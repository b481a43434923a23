/*
 * Checks the stock queries against a small catalogue: lists by code range, exact lookups, a
 * supplier valuation that passes through the staging table songhuodantmp, the alert level reports
 * and the texts that refuse a list click. The tests that read or write data first make a
 * TestProgramFolder and then fill the tables over short-lived connections. The queries under test
 * mostly hand back a RecordSource, SQL with its parameters, which a helper runs on a connection of
 * its own and flattens to text. Row order, column order and number format are therefore compared
 * along with the values.
 */
#include "common/stagedlines.h"
#include "inventory/stockquery.h"
#include "platform/ado.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Open() gets no path, so the test's TestProgramFolder has to exist before the first call. The
// connection is returned by value, and a temporary one lasts for a single statement.
Connection opened()
{
    Connection db;
    db.Open();
    return db;
}

// The small catalogue: code, name, unit, cost, stock, value.
void addCatalogue()
{
    // Each value is bound as text. The codes are deliberately out of order, 25020001 before
    // 25010001, so that a list sorted by code differs from one in order of entry. The last two
    // rows are the edge cases: apostrophes in code and name, a value with a leading blank, a
    // two-digit code and a value that is no number.
    for (const QStringList &p : {
             QStringList{u"10030001"_s, u"螺丝M6"_s, u"个"_s, u"0.5"_s, u"100"_s, u"50"_s},
             QStringList{u"10030002"_s, u"螺丝M8"_s, u"个"_s, u"0.8"_s, u"50"_s, u"40"_s},
             QStringList{u"10040001"_s, u"钉"_s, u"盒"_s, u"2"_s, u"3"_s, u"6"_s},
             QStringList{u"20010001"_s, u"毛巾"_s, u"条"_s, u"3"_s, u"20"_s, u"60"_s},
             QStringList{u"25020001"_s, u"浴巾"_s, u"条"_s, u"12"_s, u"3"_s, u"36"_s},
             QStringList{u"25010001"_s, u"浴巾"_s, u"条"_s, u"10"_s, u"5"_s, u"50"_s},
             QStringList{u"3001'001"_s, u"O'Neil扳手"_s, u"把"_s, u"12.5"_s, u"3"_s, u" 37.5"_s},
             QStringList{u"41"_s, u"旧编号"_s, u"个"_s, u"1"_s, u"2"_s, u"x"_s},
         })
        opened().Execute(u"insert into pinming (bianma, pinming, danwei, jinhuojia, shuliang, jine) "
                         "values (?, ?, ?, ?, ?, ?)"_s,
                         QVariantList(p.cbegin(), p.cend()));
}

// The stock list as shown: "code name stock unit cost value" rows joined with "|".
QString listed(const RecordSource &rows)
{
    // Cells follow the field order of the query itself, so a changed column order fails the
    // comparison too. No rows give an empty string.
    QStringList out;
    for (Recordset rs = opened().Query(rows.sql, rows.params); !rs.Eof(); rs.MoveNext()) {
        QStringList cells;
        for (const QString &field : rs.FieldNames())
            cells << rs.Text(field);
        out << cells.join(u' ');
    }
    return out.join(u'|');
}

// The supplier is stored in the remark column beizhu. Calls with the same date differ just by
// their order of entry, which the valuation test relies on.
void addPurchase(const QString &name, const QString &price, const QString &supplier, const QString &date)
{
    opened().Execute(u"insert into jinhuo (pinming, danjia, beizhu, shijian) values (?, ?, ?, ?)"_s,
                     {name, price, supplier, date});
}

QString staged()
{
    // In SQL, || with a Null operand gives Null for the whole row. Of the six columns the unit
    // alone is guarded by coalesce, so a Null in another one loses the row's text.
    return test::joinedRows(u"select bianma || ' ' || pinming || ' ' || coalesce(danwei, '') || ' ' || "
                            "shuliang || ' ' || danjia || ' ' || jine as v from songhuodantmp order by id"_s);
}

} // namespace

// Qt Test runs a slot once per row of the _data slot with the same name. Each run builds its own
// folder and catalogue where it needs them, so the rows don't influence each other.
class tst_stockquery : public QObject
{
    Q_OBJECT

private slots:
    void summedLists_data();
    void summedLists();
    void exactLists_data();
    void exactLists();
    void valuation_data();
    void valuation();
    void valuationEmptiesTheStagingTableAndTellsTheWindows();
    void valuationIsAllOrNothing();
    void alertLevelRows();
    void alertReports_data();
    void alertReports();
    void listRefusals_data();
    void listRefusals();
};

void tst_stockquery::summedLists_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("total");
    // The total adds the stored values: 50 + 40 + 6 + 60 + 50 + 36 + 37.5 = 279.50. The leading
    // blank in " 37.5" does no harm and "x" counts as 0. Codes sort as text, which puts "41" last
    // although it is the smallest number.
    QTest::newRow("whole stock by code")
        << u"whole"_s << QString()
        << u"10030001 螺丝M6 100 个 0.5 50|10030002 螺丝M8 50 个 0.8 40|10040001 钉 3 盒 2 6|"
           "20010001 毛巾 20 条 3 60|25010001 浴巾 5 条 10 50|25020001 浴巾 3 条 12 36|"
           "3001'001 O'Neil扳手 3 把 12.5  37.5|41 旧编号 2 个 1 x"_s
        << u"279.50"_s;
    // Level one is the first two digits of the code, so 20 finds 20010001 and neither 10030001 nor
    // 25010001. A summed total has two decimals, 60 becoming 60.00.
    QTest::newRow("level one 20") << u"levelOne"_s << u"20"_s << u"20010001 毛巾 20 条 3 60"_s << u"60.00"_s;
    QTest::newRow("level one 25") << u"levelOne"_s << u"25"_s
                                  << u"25010001 浴巾 5 条 10 50|25020001 浴巾 3 条 12 36"_s << u"86.00"_s;
    // An empty criterion must not match the whole stock as an empty prefix would. With no rows the
    // total is empty too, not 0.00.
    QTest::newRow("level one empty") << u"levelOne"_s << QString() << QString() << QString();
    QTest::newRow("level one without products") << u"levelOne"_s << u"99"_s << QString() << QString();
    // The category is the first four digits: 10030001 and 10030002 match, 10040001 doesn't, and 50
    // + 40 gives 90.00.
    QTest::newRow("category 1003") << u"category"_s << u"1003"_s
                                   << u"10030001 螺丝M6 100 个 0.5 50|10030002 螺丝M8 50 个 0.8 40"_s
                                   << u"90.00"_s;
    QTest::newRow("category without products") << u"category"_s << u"1009"_s << QString() << QString();
}

void tst_stockquery::summedLists()
{
    QFETCH(QString, kind);
    QFETCH(QString, criterion);
    QFETCH(QString, rows);
    QFETCH(QString, total);
    test::TestProgramFolder folder;
    addCatalogue();
    Connection db = opened();
    // A kind other than "whole" or "levelOne" falls through to the category query, so a new row
    // needs one of the three spellings.
    const StockList list = kind == u"whole"      ? wholeStock(db)
                           : kind == u"levelOne" ? stockInLevelOne(db, criterion)
                                                 : stockInCategory(db, criterion);
    QCOMPARE(listed(list.rows), rows);
    QCOMPARE(list.total, total);
}

void tst_stockquery::exactLists_data()
{
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("total");
    // Both rows come in order of entry, not by code, and the total is the stored value of the
    // first, 36, rather than the sum 86.
    QTest::newRow("a name two products share: both, the first one's value")
        << false << u"浴巾"_s << true << u"25020001 浴巾 3 条 12 36|25010001 浴巾 5 条 10 50"_s << u"36"_s;
    // The total is the stored text itself, blank included. In the expected row one of the two
    // blanks before 37.5 is the separator and the other belongs to the value.
    QTest::newRow("name with an apostrophe, value as stored")
        << false << u"O'Neil扳手"_s << true << u"3001'001 O'Neil扳手 3 把 12.5  37.5"_s << u" 37.5"_s;
    // 浴 begins 浴巾 but doesn't equal it. The result is then no list at all, unlike the summed
    // lists, which return an empty one.
    QTest::newRow("no such name") << false << u"浴"_s << false << QString() << QString();
    QTest::newRow("code") << true << u"20010001"_s << true << u"20010001 毛巾 20 条 3 60"_s << u"60"_s;
    QTest::newRow("code with an apostrophe")
        << true << u"3001'001"_s << true << u"3001'001 O'Neil扳手 3 把 12.5  37.5"_s << u" 37.5"_s;
    QTest::newRow("no such code") << true << u"99999999"_s << false << QString() << QString();
}

void tst_stockquery::exactLists()
{
    QFETCH(bool, byCode);
    QFETCH(QString, criterion);
    QFETCH(bool, found);
    QFETCH(QString, rows);
    QFETCH(QString, total);
    test::TestProgramFolder folder;
    addCatalogue();
    Connection db = opened();
    const std::optional<StockList> list = byCode ? stockCoded(db, criterion) : stockNamed(db, criterion);
    QCOMPARE(list.has_value(), found);
    // The comparison above has already confirmed that no list was expected here, so there is
    // nothing left to read.
    if (!list)
        return;
    QCOMPARE(listed(list->rows), rows);
    QCOMPARE(list->total, total);
}

void tst_stockquery::valuation_data()
{
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("staged");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("total");
    // The supplier decides which products are valued, not whose price counts. 五金城 last sold 螺丝M6
    // at 0.400, but 永兴 sold it later at 0.550, so 100 pieces are worth 55. 螺丝M8 stays out because
    // its remark only contains the supplier's name and doesn't equal it.
    QTest::newRow("a newer price of another supplier wins")
        << u"五金城"_s << u"10030001 螺丝M6 个 100 0.55 55"_s << u"10030001 螺丝M6 100 个 0.55 55"_s
        << u"55"_s;
    // Two purchases of 钉 share a date, and the later entry wins: 3 × 2.5 = 7.5. With 2 × 0.125 =
    // 0.25 the total is 7.75. The staged code is padded to six digits, 000041, while the list
    // shows 41 as the catalogue has it.
    QTest::newRow("3 at 2.500 is 7.5; a short code padded")
        << u"杂货铺"_s << u"10040001 钉 盒 3 2.5 7.5|000041 旧编号 个 2 0.125 0.25"_s
        << u"10040001 钉 3 盒 2.5 7.5|41 旧编号 2 个 0.125 0.25"_s << u"7.75"_s;
    // The whole remark, prefix included, is the supplier to ask for: 50 × 0.8 = 40.
    QTest::newRow("a return's remark values what went back")
        << u"退货给： 五金城"_s << u"10030002 螺丝M8 个 50 0.8 40"_s << u"10030002 螺丝M8 50 个 0.8 40"_s
        << u"40"_s;
    QTest::newRow("a code with a leading zero keeps it")
        << u"老店"_s << u"01010001 铜钉 盒 4 1.5 6"_s << u"01010001 铜钉 4 盒 1.5 6"_s << u"6"_s;
    QTest::newRow("a supplier without products") << u"无名氏"_s << QString() << QString() << QString();
}

void tst_stockquery::valuation()
{
    QFETCH(QString, supplier);
    QFETCH(QString, staged);
    QFETCH(QString, rows);
    QFETCH(QString, total);
    test::TestProgramFolder folder;
    addCatalogue();
    // Entry order and date order differ here: the last 螺丝M6 row entered is the oldest purchase.
    // Taking the newest entry would price it at 0.500 and give 50 instead of 55.
    addPurchase(u"螺丝M6"_s, u"0.400"_s, u"五金城"_s, u"2026-01-01"_s);
    addPurchase(u"螺丝M6"_s, u"0.550"_s, u"永兴"_s, u"2026-02-01"_s);
    addPurchase(u"螺丝M6"_s, u"0.500"_s, u"五金城"_s, u"2025-12-01"_s);
    addPurchase(u"钉"_s, u"2.400"_s, u"杂货铺"_s, u"2026-03-01"_s);
    addPurchase(u"钉"_s, u"2.500"_s, u"杂货铺"_s, u"2026-03-01"_s); // the same day, entered later
    addPurchase(u"旧编号"_s, u"0.125"_s, u"杂货铺"_s, u"2026-01-05"_s);
    addPurchase(u"螺丝M8"_s, u"0.800"_s, u"退货给： 五金城"_s, u"2026-01-07"_s);
    // This product is added here and not in addCatalogue(), whose rows and sums the list tests
    // spell out in full.
    opened().Execute(u"insert into pinming (bianma, pinming, danwei, jinhuojia, shuliang, jine) "
                     "values ('01010001', '铜钉', '盒', '1.5', '4', '6')"_s);
    addPurchase(u"铜钉"_s, u"1.500"_s, u"老店"_s, u"2026-02-02"_s);
    // A row left by other work must be gone after the valuation, as the expected staged rows don't
    // include it.
    opened().Execute(u"insert into songhuodantmp (pinming, shuliang) values ('另一窗口的行', '1')"_s);

    Connection db = opened();
    const SupplierValuation v = valueSupplierStock(db, supplier);
    // The local variable staged hides the helper of that name, hence the :: in front.
    QCOMPARE(::staged(), staged);
    QCOMPARE(listed(v.list.rows), rows);
    QCOMPARE(v.list.total, total);
    // One id is kept per staged row. Rows are joined with "|", so one separator means two ids, and
    // an empty text has to be told apart as zero.
    QCOMPARE(v.lines.ids().size(), staged.isEmpty() ? 0 : staged.count(u'|') + 1);
    // The list can be built again from the kept ids alone and must come out the same.
    QCOMPARE(listed(valuationRows(v.lines)), rows);
}

void tst_stockquery::valuationEmptiesTheStagingTableAndTellsTheWindows()
{
    test::TestProgramFolder folder;
    addCatalogue();
    addPurchase(u"钉"_s, u"2.500"_s, u"杂货铺"_s, u"2026-03-01"_s);
    Connection db = opened();
    // Both staging tables start with a row. The valuation clears the first and has to leave
    // songhuodantmp1 as it is.
    db.Execute(u"insert into songhuodantmp (pinming) values ('一张销售单的行')"_s);
    db.Execute(u"insert into songhuodantmp1 (pinming) values ('分析')"_s);
    // The watch captures told by reference, so told is declared first and outlives it.
    int told = 0;
    StagingWatch watch([&told] { ++told; });
    const SupplierValuation first = valueSupplierStock(db, u"杂货铺"_s);
    // Clearing and filling the table together are announced once, not once per row.
    QCOMPARE(told, 1);
    QCOMPARE(::staged(), u"10040001 钉 盒 3 2.5 7.5"_s);
    QCOMPARE(test::joinedRows(u"select pinming as v from songhuodantmp1"_s), u"分析"_s);

    // The next valuation takes the first one's rows away; the list reads only its own.
    const SupplierValuation second = valueSupplierStock(db, u"无名氏"_s);
    // The windows are told even when nothing was staged, because the earlier rows have gone.
    QCOMPARE(told, 2);
    QCOMPARE(::staged(), QString());
    // The first valuation's ids no longer match a row, so its list is empty instead of showing
    // what another valuation staged.
    QCOMPARE(listed(valuationRows(first.lines)), QString());
    QCOMPARE(second.lines.ids(), QList<qint64>());
}

void tst_stockquery::valuationIsAllOrNothing()
{
    test::TestProgramFolder folder;
    addCatalogue();
    addPurchase(u"钉"_s, u"2.500"_s, u"杂货铺"_s, u"2026-03-01"_s);
    addPurchase(u"旧编号"_s, u"0.125"_s, u"杂货铺"_s, u"2026-01-05"_s);
    Connection db = opened();
    // The trigger lets 钉 in and aborts at 旧编号, so the failure comes with one row already inserted.
    // That row has to be rolled back, leaving the table empty.
    db.Execute(u"create trigger fail_second after insert on songhuodantmp when new.pinming = '旧编号' "
               "begin select raise(abort, 'injected'); end"_s);
    QVERIFY_THROWS_EXCEPTION(DataError, valueSupplierStock(db, u"杂货铺"_s));
    QCOMPARE(::staged(), QString());
}

void tst_stockquery::alertLevelRows()
{
    test::TestProgramFolder folder;
    addCatalogue();
    // Keeps the order of the rows, so the comparisons below check the sorting by code as well:
    // 25010001 comes first though it was entered second.
    const auto codes = [](const RecordSource &rows) {
        QStringList out;
        for (Recordset rs = opened().Query(rows.sql, rows.params); !rs.Eof(); rs.MoveNext())
            out << rs.Text(u"bianma"_s);
        return out;
    };
    QCOMPARE(codes(alertLevelsInLevelOne(u"25"_s)), (QStringList{u"25010001"_s, u"25020001"_s}));
    QCOMPARE(codes(alertLevelsInCategory(u"1003"_s)), (QStringList{u"10030001"_s, u"10030002"_s}));
    QCOMPARE(codes(alertLevelsNamed(u"O'Neil扳手"_s)), QStringList{u"3001'001"_s});
    Recordset rs = opened().Query(alertLevelsNamed(u"毛巾"_s).sql, alertLevelsNamed(u"毛巾"_s).params);
    // The id comes first and the two levels last, a different set of columns from the stock lists.
    QCOMPARE(rs.FieldNames(),
             (QStringList{u"id"_s, u"bianma"_s, u"pinming"_s, u"shuliang"_s, u"shangxian"_s, u"xiaxian"_s}));
}

void tst_stockquery::alertReports_data()
{
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QVariant>("upper"); // a Null QVariant: Null
    QTest::addColumn<QVariant>("lower");
    QTest::addColumn<bool>("above"); // listed at or above the upper level
    QTest::addColumn<bool>("below"); // listed at or below the lower level
    // Both limits are inclusive: a stock of 10 with an upper level of 10 is listed.
    QTest::newRow("equal to the upper level")
        << u"10"_s << QVariant(u"10"_s) << QVariant(u"5"_s) << true << false;
    QTest::newRow("equal to the lower level")
        << u"5"_s << QVariant(u"20"_s) << QVariant(u"5"_s) << false << true;
    QTest::newRow("equal to both") << u"7"_s << QVariant(u"7"_s) << QVariant(u"7"_s) << true << true;
    // Levels compare as numbers. As text, " 50" would sort before "10" and miss the upper report.
    QTest::newRow("' 50' is above '10'")
        << u" 50"_s << QVariant(u"10"_s) << QVariant(u"60"_s) << true << true;
    // As text, "9" would sort after "10" and land in the wrong report.
    QTest::newRow("'9' is below '10'") << u"9"_s << QVariant(u"10"_s) << QVariant(u"10"_s) << false << true;
    QTest::newRow("Null levels") << u"5"_s << QVariant() << QVariant() << false << false;
    // Blank levels mean that no level is set. Read as 0, they would put a stock of 5 into the
    // upper report.
    QTest::newRow("empty levels") << u"5"_s << QVariant(u""_s) << QVariant(u"  "_s) << false << false;
    QTest::newRow("a negative stock") << u"-3"_s << QVariant() << QVariant(u"0"_s) << false << true;
    // Zero written out is a real level, unlike a blank: 0 >= 0 and 0 <= 0 put the product in both
    // reports.
    QTest::newRow("levels of 0.000") << u"0"_s << QVariant(u"0.000"_s) << QVariant(u"0.000"_s) << true
                                     << true;
}

void tst_stockquery::alertReports()
{
    QFETCH(QString, stock);
    QFETCH(QVariant, upper);
    QFETCH(QVariant, lower);
    QFETCH(bool, above);
    QFETCH(bool, below);
    test::TestProgramFolder folder;
    // Two more products beside it, entered out of code order, that both reports list.
    opened().Execute(u"insert into pinming (bianma, pinming, shuliang, shangxian, xiaxian) values "
                     "('30010001', '丙', '100', '1', '200'), ('20010001', '乙', ?, ?, ?), "
                     "('10010001', '甲', '100', '1', '200')"_s,
                     {stock, upper, lower});
    const auto codes = [](const RecordSource &rows) {
        QStringList out;
        for (Recordset rs = opened().Query(rows.sql, rows.params); !rs.Eof(); rs.MoveNext())
            out << rs.Text(u"bianma"_s);
        return out;
    };
    // The neighbours have stock 100 between the levels 1 and 200, so they satisfy both conditions.
    // The product under test belongs between them by code.
    const auto expected = [](bool listed) {
        return listed ? QStringList{u"10010001"_s, u"20010001"_s, u"30010001"_s}
                      : QStringList{u"10010001"_s, u"30010001"_s};
    };
    QCOMPARE(codes(alertLevelsAtOrAboveUpper()), expected(above));
    QCOMPARE(codes(alertLevelsAtOrBelowLower()), expected(below));
    QCOMPARE(opened().Query(alertLevelsAtOrAboveUpper().sql).FieldNames(),
             (QStringList{u"id"_s, u"bianma"_s, u"pinming"_s, u"shuliang"_s, u"shangxian"_s, u"xiaxian"_s}));
}

// An empty expected text means that the box may be used in that mode.
void tst_stockquery::listRefusals_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("levelOne");
    QTest::addColumn<QString>("levelTwo");
    QTest::addColumn<QString>("products");
    const QString all = u"当前状态是显示所有库存商品！只需点“立即查询”"_s;
    QTest::newRow("3") << 3 << all << all << all;
    QTest::newRow("5") << 5 << QString() << QString() << u"当前状态是按一级分类查询！只能点选“一级分类”"_s;
    // The third text has 填入 where the other two have 填写, so these can't share one constant as the
    // texts of mode 3 do.
    QTest::newRow("6") << 6 << u"当前状态是按商品编号查询！请手工填写编号"_s
                       << u"当前状态是按商品编号查询！请手工填写编号"_s
                       << u"当前状态是按商品编号查询！请手工填入编号"_s;
    QTest::newRow("7") << 7 << QString() << u"当前状态是按供货单位查询！请点选“供货单位”"_s << QString();
    QTest::newRow("8") << 8 << QString() << QString() << u"当前状态是按二级分类查询！只能点选“二级分类”"_s;
    QTest::newRow("11") << 11 << QString() << QString() << u"当前状态是按商品分类设置上下限！"_s;
    // In these modes none of the three boxes is refused.
    for (int mode : {0, 4, 12, 21, 22})
        QTest::newRow(qPrintable(QString::number(mode))) << mode << QString() << QString() << QString();
}

// Needs no folder or database: the answer depends on the mode and the box alone.
void tst_stockquery::listRefusals()
{
    QFETCH(int, mode);
    QFETCH(QString, levelOne);
    QFETCH(QString, levelTwo);
    QFETCH(QString, products);
    QCOMPARE(stockListRefusal(mode, StockListBox::LevelOne), levelOne);
    QCOMPARE(stockListRefusal(mode, StockListBox::LevelTwo), levelTwo);
    QCOMPARE(stockListRefusal(mode, StockListBox::Products), products);
}

// No widgets are used, so a core application without a GUI is enough. The moc file is included
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_stockquery)
#include "tst_stockquery.moc"
