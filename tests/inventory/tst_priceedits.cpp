/*
 * Runs the price edit functions against a real database in a temporary program folder and checks
 * both what they return and what they leave in the table pinming. A test creates the folder,
 * inserts its rows as text, opens a connection and calls the function. Most of the weight lies on
 * recomputeStockValues, which is checked with single cases, with many rows at once, and against a
 * plain row by row calculation written out in the test. The folder has to exist before anything is
 * inserted or opened.
 */
#include "inventory/priceedits.h"
#include "platform/ado.h"
#include "platform/numbertext.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Hands back an open connection by value. Callers set up their TestProgramFolder first, so that
// the connection and the rows inserted earlier belong to the same database.
Connection opened()
{
    Connection db;
    db.Open();
    return db;
}

} // namespace

class tst_priceedits : public QObject
{
    Q_OBJECT

private slots:
    void withoutRetailPrice();
    void recompute_data();
    void recompute();
    void recomputeOfManyRowsKeepsEachToItsRow();
    void recomputeAsTheRowByRowReads();
    void renameRefusals();
};

void tst_priceedits::withoutRetailPrice()
{
    test::TestProgramFolder folder;
    test::execute(u"insert into pinming (bianma, pinming, xiaoshoujia) values ('1', '无价', NULL), "
                  "('2', '空', ''), ('3', '零', '0'), ('4', '零点零', '0.000'), ('5', '有价', '12'), "
                  "('6', '空格', ' ')"_s);
    // The argument is the select list, so the rows come back with just these columns. Null, an
    // empty text, a lone blank and any spelling of zero such as '0.000' count as no price; only
    // the row with '12' stays out.
    const RecordSource source = productsWithoutRetailPrice(u"id, pinming"_s);
    QStringList names;
    // The Connection is a temporary that ends with this initialisation, while the loop goes on
    // reading. The test therefore also needs a Recordset that can be read after its Connection
    // object is gone.
    for (Recordset rs = opened().Query(source.sql, source.params); !rs.Eof(); rs.MoveNext())
        names << rs.Text(u"pinming"_s);
    QCOMPARE(names, (QStringList{u"无价"_s, u"空"_s, u"零"_s, u"零点零"_s, u"空格"_s}));
}

void tst_priceedits::recompute_data()
{
    QTest::addColumn<QVariant>("cost");
    QTest::addColumn<QVariant>("stock");
    QTest::addColumn<QString>("value");
    // 2.125 * 5 is 10.625, which rounds up to 10.63. The expected text starts with a blank, the
    // place Str keeps for the sign of a number that is not negative.
    QTest::newRow("a blank before the stock, rounded to cents")
        << QVariant(u"2.125"_s) << QVariant(u" 5"_s) << u" 10.63"_s;
    QTest::newRow("no 12.3456") << QVariant(u"1.2345"_s) << QVariant(u"10"_s) << u" 12.35"_s;
    QTest::newRow("zero stock") << QVariant(u"3"_s) << QVariant(u"0"_s) << u" 0"_s;
    // 老值 is what recompute() puts into jine beforehand, so expecting it means that the row must be
    // left alone.
    QTest::newRow("negative stock keeps") << QVariant(u"3"_s) << QVariant(u"-3"_s) << u"老值"_s;
    QTest::newRow("Null stock keeps") << QVariant(u"3"_s) << QVariant() << u"老值"_s;
    QTest::newRow("empty stock keeps") << QVariant(u"3"_s) << QVariant(u""_s) << u"老值"_s;
    QTest::newRow("a stock that is no number keeps") << QVariant(u"3"_s) << QVariant(u"5箱"_s) << u"老值"_s;
    // A missing cost is treated differently from a missing stock: it counts as 0 and the value is
    // overwritten with 0, whereas a stock that is Null, empty or no number keeps the old value.
    QTest::newRow("no cost counts 0") << QVariant() << QVariant(u"4"_s) << u" 0"_s;
}

void tst_priceedits::recompute()
{
    QFETCH(QVariant, cost);
    QFETCH(QVariant, stock);
    QFETCH(QString, value);
    test::TestProgramFolder folder;
    test::execute(u"insert into pinming (pinming, jinhuojia, shuliang, jine) values ('甲', ?, ?, '老值')"_s,
                  {cost, stock});
    Connection db = opened();
    // The return value counts rows written, not rows looked at: 0 where the old value is kept, 1
    // otherwise.
    QCOMPARE(recomputeStockValues(db), value == u"老值" ? 0 : 1);
    QCOMPARE(test::joinedRows(u"select jine as v from pinming"_s), value);
    // A second run finds the stored text equal to the computed one and writes nothing. This fails
    // if the stored form and the compared form ever differ, for instance in the leading blank.
    QCOMPARE(recomputeStockValues(db), 0);
}

void tst_priceedits::recomputeOfManyRowsKeepsEachToItsRow()
{
    test::TestProgramFolder folder;
    // More rows than one statement writes, every third one unchanged or kept.
    QStringList expected;
    // The remainder of i by 3 decides the row. 0 has a negative stock and is kept, 1 already holds
    // the right value, 2 holds 旧 and must be rewritten: row 2 becomes 0.5 * 2, stored as " 1".
    for (int i = 1; i <= 95; ++i) {
        const QString stock = i % 3 == 0 ? u"-1"_s : QString::number(i);
        test::execute(u"insert into pinming (pinming, jinhuojia, shuliang, jine) values (?, '0.5', ?, ?)"_s,
                      {u"品%1"_s.arg(i), stock, i % 3 == 1 ? Str(0.5 * i) : u"旧"_s});
        expected << (i % 3 == 0 ? u"旧"_s : Str(0.5 * i));
    }
    Connection db = opened();
    // Of 95 rows, 32 are already right (1, 4, ... 94) and 31 have a negative stock (3, 6, ... 93),
    // which leaves 32 to write.
    QCOMPARE(recomputeStockValues(db), 95 - 32 - 31);
    QCOMPARE(test::joinedRows(u"select jine as v from pinming order by id"_s), expected.join(u'|'));
}

void tst_priceedits::recomputeAsTheRowByRowReads()
{
    test::TestProgramFolder folder;
    const QVariant null;
    const QVariantList texts{null,     u""_s,    u" 3"_s,    u"12kg"_s, u"abc"_s, u"2.125"_s, u"-1"_s,
                             u"1e2"_s, u" 5 "_s, u"0.005"_s, u"-0"_s,   u"7"_s,   u"1.5"_s};
    // The 13 by 13 pairs of cost and stock cycle through these five old values. As 13 and 5 share
    // no factor, each stock text meets each old value under some cost.
    const QVariantList stored{null, u" 10.63"_s, u"旧"_s, u" 0"_s, u""_s};
    int n = 0;
    // The braced list is evaluated from left to right, so the name uses n before n++ in the last
    // element moves it on.
    for (const QVariant &cost : texts)
        for (const QVariant &stock : texts)
            test::execute(u"insert into pinming (pinming, jinhuojia, shuliang, jine) values (?, ?, ?, ?)"_s,
                          {u"品%1"_s.arg(n), cost, stock, stored.at(n++ % stored.size())});
    // The rows as the reads through the driver, one by one, would leave them.
    QStringList expected;
    int changes = 0;
    // The expected values have to be read before recomputeStockValues runs, since it overwrites
    // the column they start from.
    Connection db = opened();
    for (Recordset rs = db.Query(u"select jinhuojia, shuliang, jine from pinming order by id"_s); !rs.Eof();
         rs.MoveNext()) {
        bool ok = false;
        // The whole trimmed text must be a number: " 5 " gives 5 and "1e2" gives 100, but "12kg"
        // and an empty text fail and keep the row. "-0" passes the test for >= 0 and is computed.
        const double stock = rs.Fields(1).toString().trimmed().toDouble(&ok);
        QVariant value = rs.Fields(2);
        if (ok && stock >= 0) {
            // The cost goes through Val with no such check, so an odd cost does not hold the row
            // back. Format rounds to cents, then Val and Str drop trailing zeros: 1.5 * 7 gives
            // "10.50" and ends as " 10.5".
            const QString computed = Str(Val(Format(Val(rs.Fields(0).toString()) * stock, u"0.00")));
            if (value.isNull() || computed != value.toString()) {
                value = computed;
                ++changes;
            }
        }
        // A Null that stays is written as "-" to match the way joinedRows shows it, which keeps it
        // distinct from an empty text.
        expected << (value.isNull() ? u"-"_s : value.toString());
    }
    QCOMPARE(recomputeStockValues(db), changes);
    QCOMPARE(test::joinedRows(u"select jine as v from pinming order by id"_s), expected.join(u'|'));
}

void tst_priceedits::renameRefusals()
{
    test::TestProgramFolder folder;
    test::execute(u"insert into pinming (id, pinming) values (1, '钢笔'), (2, '铅笔')"_s);
    Connection db = opened();
    // An empty result means that the name is allowed. Product 1 may keep its own name, so the
    // search for duplicates has to leave out the product being renamed.
    QCOMPARE(productNameRefusal(db, 1, u"钢笔"_s), QString());
    QCOMPARE(productNameRefusal(db, 1, u"毛笔"_s), QString());
    QCOMPARE(productNameRefusal(db, 1, u""_s), u"商品名称不能为空！"_s);
    // A name of blanks only is refused with the same message as an empty one.
    QCOMPARE(productNameRefusal(db, 1, u"  "_s), u"商品名称不能为空！"_s);
    QCOMPARE(productNameRefusal(db, 1, u"铅笔"_s), u"已经有商品叫“铅笔”，请换一个名称！"_s);
}

QTEST_GUILESS_MAIN(tst_priceedits)
#include "tst_priceedits.moc"
