/*
 * Checks the sales figures worked out from a snapshot of recent deliveries. shop() fills the
 * catalogue and the delivery lines and then calls takeSalesSnapshot, which copies the lines since
 * ten days ago from songhuodan to songhuodantmp1. The tests then compare single product figures,
 * ranked lists and cheapest purchases with numbers worked out by hand. The snapshot must be taken
 * after the sales are inserted, as later lines would not be in it. The similarly named
 * songhuodantmp is a different table and has to stay untouched.
 */
#include "inventory/salesanalysis.h"
#include "platform/ado.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// A fixed day handed to takeSalesSnapshot keeps the results independent of the clock.
const QDate kToday(2026, 12, 15);

Connection opened()
{
    Connection db;
    db.Open();
    return db;
}

// Negative offsets lie before kToday. With year first and padded parts, the order of these texts
// is the order of the dates.
QString day(int offset)
{
    return kToday.addDays(offset).toString(u"yyyy-MM-dd"_s);
}

void sell(const QString &name, const QString &quantity, const QString &amount, int offset)
{
    test::execute(
        u"insert into songhuodan (bianhao, pinming, shuliang, jine, shijian) values (?, ?, ?, ?, ?)"_s,
        {u"x"_s, name, quantity, amount, day(offset)});
}

// Fields are joined by a blank in the order of the select list and rows by a bar. A stock stored
// as ' 9' therefore shows two blanks in a row.
QString rows(const RecordSource &source)
{
    QStringList out;
    for (Recordset rs = opened().Query(source.sql, source.params); !rs.Eof(); rs.MoveNext()) {
        QStringList cells;
        for (const QString &field : rs.FieldNames())
            cells << rs.Text(field);
        out << cells.join(u' ');
    }
    return out.join(u'|');
}

// A catalogue, its sales of the last days and its purchases; the snapshot taken.
void shop()
{
    test::execute(u"insert into pinming (bianma, pinming, shuliang) values ('10010001', '钢笔', '100'), "
                  "('10010002', '铅笔', ' 9'), ('10010003', '橡皮', '12'), ('10010004', '尺子', '-2'), "
                  "('20010001', '毛巾', '30')"_s);
    // 钢笔 has 20 + 9 + 1 = 30 pieces for 150 inside the period. The line with 500 pieces is eleven
    // days old, so a limit off by one day would change its figures at once.
    sell(u"钢笔"_s, u"20"_s, u"100.00"_s, 0);
    sell(u"钢笔"_s, u"9"_s, u"45.00"_s, -10);
    sell(u"钢笔"_s, u"1"_s, u"5.00"_s, 3);
    sell(u"钢笔"_s, u"500"_s, u"2500.00"_s, -11);
    sell(u"铅笔"_s, u"3"_s, u"3.00"_s, -1);
    sell(u"橡皮"_s, u"2"_s, u"2.00"_s, -2);
    // The return is larger than the sale, so 橡皮 comes to 2 - 5 = -3 in both quantity and amount.
    sell(u"橡皮"_s, u"-5"_s, u"-5.00"_s, -1);
    sell(u"不在目录"_s, u"4"_s, u"4.00"_s, -1);
    // This row belongs to the other staging table; tests look for it later to see that neither the
    // snapshot nor an analysis cleared it.
    test::execute(u"insert into songhuodantmp (pinming) values ('别的窗口的行')"_s);
    Connection db = opened();
    takeSalesSnapshot(db, kToday);
}

} // namespace

class tst_salesanalysis : public QObject
{
    Q_OBJECT

private slots:
    void snapshotTakesTheLastTenDays();
    void productFigures_data();
    void productFigures();
    void stockAnalyses();
    void salesAnalyses_data();
    void salesAnalyses();
    void cheapestPurchasesByNumber();
};

void tst_salesanalysis::snapshotTakesTheLastTenDays()
{
    test::TestProgramFolder folder;
    // A row from an earlier snapshot is put in before shop() runs, to show that a new snapshot
    // replaces the old one instead of adding to it.
    test::execute(u"insert into songhuodantmp1 (pinming) values ('上次的快照')"_s);
    shop();
    // Ten days ago and the future are in, eleven days ago not; the staging table is untouched.
    QCOMPARE(test::joinedRows(u"select pinming || ' ' || shuliang || ' ' || shijian as v from songhuodantmp1 "
                              "order by id"_s),
             QStringList({u"钢笔 20 "_s + day(0), u"钢笔 9 "_s + day(-10), u"钢笔 1 "_s + day(3),
                          u"铅笔 3 "_s + day(-1), u"橡皮 2 "_s + day(-2), u"橡皮 -5 "_s + day(-1),
                          u"不在目录 4 "_s + day(-1)})
                 .join(u'|'));
    QCOMPARE(test::joinedRows(u"select pinming as v from songhuodantmp"_s), u"别的窗口的行"_s);
    Connection db = opened();
    dropSalesSnapshot(db);
    // The table stays and only its rows go, since counting them must still work.
    QCOMPARE(test::joinedRows(u"select count(*) as v from songhuodantmp1"_s), u"0"_s);
}

void tst_salesanalysis::productFigures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("divisor");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("average");
    QTest::addColumn<QString>("days");
    // 30 sold / 10 is 3 a day, and a stock of 100 / 3 lasts 33.3 days, shown as 33.
    QTest::newRow("divisor 10") << u"钢笔"_s << u"10"_s << u"100"_s << u"3"_s << u"33"_s;
    QTest::newRow("divisor 30") << u"钢笔"_s << u"30"_s << u"100"_s << u"1"_s << u"100"_s;
    // A divisor of 0, or one that is no number, leaves average and days empty, while the stock is
    // still shown.
    QTest::newRow("divisor 0") << u"钢笔"_s << u"0"_s << u"100"_s << QString() << QString();
    QTest::newRow("divisor not a number") << u"钢笔"_s << u"x"_s << u"100"_s << QString() << QString();
    // The stock is returned as stored, with its blank, but counts as 9: 3 / 10 is 0.3 and 9 / 0.3
    // is 30.
    QTest::newRow("a blank before the stock") << u"铅笔"_s << u"10"_s << u" 9"_s << u"0.3"_s << u"30"_s;
    // A negative average is carried through: 12 / -0.3 gives -40 days.
    QTest::newRow("returns above sales") << u"橡皮"_s << u"10"_s << u"12"_s << u"-0.3"_s << u"-40"_s;
    QTest::newRow("without lines") << u"毛巾"_s << u"10"_s << u"30"_s << u"0"_s << QString();
    // Without sales lines the average is 0 whatever the divisor, so this case comes before the
    // check of the divisor. The days stay empty because they would divide by 0.
    QTest::newRow("without lines, divisor 0") << u"毛巾"_s << u"0"_s << u"30"_s << u"0"_s << QString();
    // The snapshot still has its lines, so there is an average of 4 / 10, but no stock and hence
    // no days.
    QTest::newRow("not in the catalogue") << u"不在目录"_s << u"10"_s << QString() << u"0.4"_s << QString();
}

void tst_salesanalysis::productFigures()
{
    QFETCH(QString, name);
    QFETCH(QString, divisor);
    QFETCH(QString, stock);
    QFETCH(QString, average);
    QFETCH(QString, days);
    test::TestProgramFolder folder;
    shop();
    Connection db = opened();
    // The namespace is needed: inside the class, the plain name would find the test method
    // productFigures.
    const ProductFigures f = jxc::productFigures(db, name, divisor);
    QCOMPARE(f.stock, stock);
    QCOMPARE(f.average, average);
    QCOMPARE(f.days, days);
}

void tst_salesanalysis::stockAnalyses()
{
    test::TestProgramFolder folder;
    shop();
    // Adds the codes 10010005 to 10010014, padded to two digits, with stocks 5 to 14. First level
    // 10 then has 14 products, more than the ten an analysis lists.
    for (int i = 5; i <= 14; ++i)
        test::execute(u"insert into pinming (bianma, pinming, shuliang) values (?, ?, ?)"_s,
                      {u"100100%1"_s.arg(i, 2, 10, QLatin1Char('0')), u"笔%1"_s.arg(i), QString::number(i)});
    const QString largest = rows(stockAnalysis(0, u"10"_s));
    QCOMPARE(largest.split(u'|').size(), 10);
    // 橡皮 and 笔12 both have 12; the one entered earlier, which also has the lower code, is expected
    // first.
    QVERIFY(largest.startsWith(u"10010001 钢笔 100|10010014 笔14 14|10010013 笔13 13|10010003 橡皮 12|"_s));
    QVERIFY(!largest.contains(u"毛巾"_s));
    // Stocks are ordered as numbers. As text, the ' 9' of 铅笔 would come before -2 because of its
    // blank.
    QVERIFY(rows(stockAnalysis(1, u"10"_s)).startsWith(u"10010004 尺子 -2|10010005 笔5 5|10010006 笔6 6|"_s));
    // A first level with fewer than ten products simply gives a shorter list, here one row.
    QCOMPARE(rows(stockAnalysis(0, u"20"_s)), u"20010001 毛巾 30"_s);
}

void tst_salesanalysis::salesAnalyses_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("expected");
    // The sums include 不在目录, which is not in the catalogue: these rankings need only the sales
    // lines.
    QTest::newRow("quantity, most") << 0 << u"钢笔 30|不在目录 4|铅笔 3|橡皮 -3"_s;
    QTest::newRow("quantity, least") << 1 << u"橡皮 -3|铅笔 3|不在目录 4|钢笔 30"_s;
    QTest::newRow("amount, most") << 2 << u"钢笔 150|不在目录 4|铅笔 3|橡皮 -3"_s;
    QTest::newRow("amount, least") << 3 << u"橡皮 -3|铅笔 3|不在目录 4|钢笔 150"_s;
}

void tst_salesanalysis::salesAnalyses()
{
    QFETCH(int, which);
    QFETCH(QString, expected);
    test::TestProgramFolder folder;
    shop();
    QCOMPARE(rows(salesAnalysis(which)), expected);
    // The average beside the stock: the catalogued products with lines, their tenth.
    QStringList average = rows(salesAnalysis(4)).split(u'|');
    // Sorted because the test does not fix an order for this analysis.
    average.sort();
    // 不在目录 drops out here for want of a stock, and 毛巾 and 尺子 for want of sales lines.
    QCOMPARE(average, (QStringList{u"橡皮 12 -0.3"_s, u"钢笔 100 3"_s, u"铅笔  9 0.3"_s}));
    QCOMPARE(test::joinedRows(u"select pinming as v from songhuodantmp"_s), u"别的窗口的行"_s);
}

void tst_salesanalysis::cheapestPurchasesByNumber()
{
    test::TestProgramFolder folder;
    shop();
    test::execute(u"insert into jinhuo (pinming, danjia, beizhu) values ('钢笔', '12.000', '甲'), "
                  "('钢笔', '9.000', '乙'), ('钢笔', '15.000', '丙'), ('钢笔', '9.000', '乙'), "
                  "('钢笔', '10.500', '退货给： 丁'), ('铅笔', '1.000', '甲')"_s);
    // Prices are compared as numbers; as text, 10.500 would come before 9.000. The two equal lines
    // of 9.000 from 乙 appear once, and of the four prices left the highest, 15.000, is cut off.
    QCOMPARE(rows(cheapestPurchases(u"钢笔"_s)), u"钢笔 9.000 乙|钢笔 10.500 退货给： 丁|钢笔 12.000 甲"_s);
}

QTEST_GUILESS_MAIN(tst_salesanalysis)
#include "tst_salesanalysis.moc"
