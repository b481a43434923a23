/*
 * Tests the purchase queries and lists directly on a database, without the window.
 * runPurchaseQuery answers a mode and its criteria with a refusal message or with a row source and
 * a total, while purchaseModeRows gives the source of a mode's rows without refusing an empty
 * criterion. readPurchaseList turns such a source into rows, and purchaseListTotal sums their
 * amounts. The ledger tests create a program folder, open the connection and fill in the same
 * small ledger, in this order; the staged-lines test fills the staging table instead.
 */
#include "common/stagedlines.h"
#include "platform/ado.h"
#include "purchasing/purchasequeries.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// A small ledger: on 12-01 a purchase of 锤子 from 永兴五金 and a return of two of them to it; on
// 12-02 one slip from 宏达 with two lines; one line whose date and supplier are empty.
void fillLedger(Connection &db)
{
    // The order matters, because modeRows expects the rows back in the order inserted here. Each
    // list holds slip number, name, quantity, amount, supplier remark and date; code, unit, price
    // and operator are the same for all lines.
    const QList<QStringList> lines = {
        {u"000001"_s, u"锤子"_s, u"10"_s, u"50.00"_s, u"永兴五金"_s, u"2026-12-01"_s},
        {u"000002"_s, u"锤子"_s, u"-2"_s, u"-10.00"_s, u"退货给： 永兴五金"_s, u"2026-12-01"_s},
        {u"000003"_s, u"钳子"_s, u"4"_s, u"24.00"_s, u"宏达"_s, u"2026-12-02"_s},
        {u"000003"_s, u"锤子"_s, u"3"_s, u"16.50"_s, u"宏达"_s, u"2026-12-02"_s},
        {u"000004"_s, u"螺丝"_s, u"1"_s, u"1.00"_s, QString(), QString()},
    };
    for (const QStringList &l : lines)
        db.Execute(
            u"insert into jinhuo (b, bianma, pinming, danwei, shuliang, danjia, jine, beizhu, shijian, "
            "jingshouren) values (?, '10010007', ?, '把', ?, '5.000', ?, ?, ?, '李会计')"_s,
            {l.at(0), l.at(1), l.at(2), l.at(3), l.at(4), l.at(5)});
}

// The rows of a source as "name:quantity" in their order.
QStringList listed(Connection &db, const RecordSource &source)
{
    QStringList out;
    // Runs the source with its own parameters, so the SQL text and the values bound to it are
    // tested together.
    for (Recordset rs = db.Query(source.sql, source.params); !rs.Eof(); rs.MoveNext())
        out << rs.Text(u"pinming"_s) + u':' + rs.Text(u"shuliang"_s);
    return out;
}

// The criteria with the box of a mode holding the criterion; the other boxes as given.
PurchaseCriteria withCriterion(PurchaseCriteria c, int mode, const QString &criterion)
{
    // Works on a copy, so the caller's criteria stay as they were. Modes come in pairs, a purchase
    // query and its return query three higher, which share a box.
    if (mode == 1 || mode == 4)
        c.date = criterion;
    else if (mode == 2 || mode == 5)
        c.product = criterion;
    else if (mode == 3 || mode == 6)
        c.supplier = criterion;
    else
        c.slipNumber = criterion;
    return c;
}

} // namespace

class tst_purchasequeries : public QObject
{
    Q_OBJECT

private slots:
    void query_data();
    void query();
    void theQueryListsEveryColumn();
    void modeRows_data();
    void modeRows();
    void theSlipsOwnLines();
    void listTotal();
};

// Each row gives a mode, its criterion and the expected message, total and rows. Purchase modes
// accept a criterion that finds nothing and leave the total empty, not 0.00; the return modes
// answer the same case with a message.
void tst_purchasequeries::query_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("rows");
    const QStringList none;
    // Purchases less returns: the purchase queries show both kinds of line.
    QTest::newRow("1: a date") << 1 << u"2026-12-01"_s << QString() << u"40.00"_s
                               << QStringList{u"锤子:10"_s, u"锤子:-2"_s};
    QTest::newRow("1: a date without lines") << 1 << u"2026-11-30"_s << QString() << QString() << none;
    QTest::newRow("1: no date") << 1 << QString() << u"选择日期。"_s << QString() << none;
    // The purchase of 12-02 comes first, then the two lines of 12-01 with the later slip ahead.
    // The total is 16.50 - 10.00 + 50.00 = 56.50.
    QTest::newRow("2: a product, newest first")
        << 2 << u"锤子"_s << QString() << u"56.50"_s << QStringList{u"锤子:3"_s, u"锤子:-2"_s, u"锤子:10"_s};
    QTest::newRow("2: part of a name") << 2 << u"锤"_s << QString() << QString() << none;
    QTest::newRow("2: no product") << 2 << QString() << u"请选择商品。"_s << QString() << none;
    // The return is not taken off here, because its remark carries a prefix and so is not equal to
    // the supplier's name.
    QTest::newRow("3: a supplier") << 3 << u"永兴五金"_s << QString() << u"50.00"_s
                                   << QStringList{u"锤子:10"_s};
    QTest::newRow("3: a return remark as a whole")
        << 3 << u"退货给： 永兴五金"_s << QString() << u"-10.00"_s << QStringList{u"锤子:-2"_s};
    QTest::newRow("3: no supplier") << 3 << QString() << u"请选择供货单位。"_s << QString() << none;
    QTest::newRow("4: the returns of a date")
        << 4 << u"2026-12-01"_s << QString() << u"-10.00"_s << QStringList{u"锤子:-2"_s};
    QTest::newRow("4: a date without returns")
        << 4 << u"2026-12-02"_s << u"     没有查询记录！"_s << QString() << none;
    QTest::newRow("5: the returns of a product")
        << 5 << u"锤子"_s << QString() << u"-10.00"_s << QStringList{u"锤子:-2"_s};
    QTest::newRow("5: a product never returned")
        << 5 << u"钳子"_s << u"     没有查询记录！"_s << QString() << none;
    QTest::newRow("5: no product") << 5 << QString() << u"请选择商品名称。"_s << QString() << none;
    QTest::newRow("6: the returns to a supplier")
        << 6 << u"永兴五金"_s << QString() << u"-10.00"_s << QStringList{u"锤子:-2"_s};
    // The prefix is added a second time.
    QTest::newRow("6: an entry that carries the prefix")
        << 6 << u"退货给： 永兴五金"_s << u"     没有查询记录！"_s << QString() << none;
    QTest::newRow("6: no supplier") << 6 << QString() << u"请选择供货单位。"_s << QString() << none;
    // Both lines of the slip count: 24.00 + 16.50 = 40.50.
    QTest::newRow("7: a slip") << 7 << u"000003"_s << QString() << u"40.50"_s
                               << QStringList{u"钳子:4"_s, u"锤子:3"_s};
    QTest::newRow("7: not all six digits") << 7 << u"3"_s << QString() << QString() << none;
    // This query takes the number as it stands, so a leading blank finds nothing. purchaseModeRows
    // drops the blanks and does find the slip.
    QTest::newRow("7: blanks around it") << 7 << u" 000003"_s << QString() << QString() << none;
    QTest::newRow("7: no number") << 7 << QString() << u"请输入进货单号。"_s << QString() << none;
}

// The other three boxes hold values that match ledger lines, so a mode that read the wrong box, or
// several at once, would list the wrong rows or find some where none are expected.
void tst_purchasequeries::query()
{
    QFETCH(int, mode);
    QFETCH(QString, criterion);
    QFETCH(QString, message);
    QFETCH(QString, total);
    QFETCH(QStringList, rows);
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    fillLedger(db);
    // Each mode reads its own box only.
    const PurchaseCriteria c =
        withCriterion({u"2026-12-01"_s, u"锤子"_s, u"永兴五金"_s, u"000003"_s}, mode, criterion);
    const PurchaseQueryResult r = runPurchaseQuery(db, mode, c);
    QCOMPARE(r.message, message);
    // A refusal must say why. It has no row source to run, so the test ends here.
    if (r.result == PurchaseQueryResult::Missing) {
        QVERIFY(!message.isEmpty());
        return;
    }
    QCOMPARE(r.result, PurchaseQueryResult::Listed);
    QCOMPARE(r.total, total);
    QCOMPARE(listed(db, r.rows), rows);
}

// The columns are compared by name and order, with id first. The criteria are given as date,
// product, supplier and slip number, so only the last one is set here.
void tst_purchasequeries::theQueryListsEveryColumn()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    fillLedger(db);
    const PurchaseQueryResult r = runPurchaseQuery(db, 7, {QString(), QString(), QString(), u"000001"_s});
    Recordset rs = db.Query(r.rows.sql, r.rows.params);
    QCOMPARE(rs.FieldNames(),
             (QStringList{u"id"_s, u"b"_s, u"bianma"_s, u"pinming"_s, u"danwei"_s, u"shuliang"_s, u"danjia"_s,
                          u"jine"_s, u"beizhu"_s, u"shijian"_s, u"jingshouren"_s}));
    // Modes 0, 8 and 10 list nothing.
    for (int mode : {0, 8, 10})
        QCOMPARE(runPurchaseQuery(db, mode, {u"2026-12-01"_s, u"锤子"_s, u"宏达"_s, u"000003"_s}).result,
                 PurchaseQueryResult::NoQuery);
}

// The rows come back in table order, so 锤子 gives 10, -2, 3 where the query above gives 3, -2, 10.
// Each entry expects at least one row, which modeRows needs when it reads the first.
void tst_purchasequeries::modeRows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("1: a date") << 1 << u"2026-12-01"_s << QStringList{u"锤子:10"_s, u"锤子:-2"_s};
    // No refusal of an empty criterion: it finds the lines that hold the empty text.
    QTest::newRow("1: the empty date") << 1 << QString() << QStringList{u"螺丝:1"_s};
    QTest::newRow("2: a product, unsorted")
        << 2 << u"锤子"_s << QStringList{u"锤子:10"_s, u"锤子:-2"_s, u"锤子:3"_s};
    QTest::newRow("3: the empty supplier") << 3 << QString() << QStringList{u"螺丝:1"_s};
    QTest::newRow("4: the returns of a date") << 4 << u"2026-12-01"_s << QStringList{u"锤子:-2"_s};
    QTest::newRow("5: the returns of a product") << 5 << u"锤子"_s << QStringList{u"锤子:-2"_s};
    QTest::newRow("6: the returns to a supplier") << 6 << u"永兴五金"_s << QStringList{u"锤子:-2"_s};
    QTest::newRow("7: the number without its blanks")
        << 7 << u" 000003 "_s << QStringList{u"钳子:4"_s, u"锤子:3"_s};
}

void tst_purchasequeries::modeRows()
{
    QFETCH(int, mode);
    QFETCH(QString, criterion);
    QFETCH(QStringList, rows);
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    fillLedger(db);
    // The unused boxes point to other lines than most criteria do, so a mix-up of boxes shows as
    // wrong rows.
    const PurchaseCriteria c =
        withCriterion({u"2026-12-02"_s, u"钳子"_s, u"宏达"_s, u"000004"_s}, mode, criterion);
    // Modes 1 to 7 read the ledger, so an empty set of staged lines is enough.
    const std::optional<RecordSource> source = purchaseModeRows(mode, c, StagedLines());
    QVERIFY(source);
    QCOMPARE(listed(db, *source), rows);
    // Reads the same source through the function under test. The count and the first row must
    // agree with the plain query.
    const QList<PurchaseListRow> read = readPurchaseList(db, *source);
    QCOMPARE(read.size(), rows.size());
    QCOMPARE(read.first().name + u':' + read.first().quantity, rows.first());
}

// Modes 0 and 8 both list staged lines, and of those just the ones whose ids the slip holds.
void tst_purchasequeries::theSlipsOwnLines()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    db.Execute(
        u"insert into songhuodantmp (bianma, pinming, danwei, shuliang, danjia, jine, beizhu, shijian) "
        "values ('10010007', '锤子', '把', '-2', '6', '-12.00', '退货给： 永兴五金', '2026-12-15')"_s);
    // Takes id 2, between the slip's own lines, so a range from the first to the last id would
    // wrongly include it.
    db.Execute(u"insert into songhuodantmp (pinming, shuliang) values ('别的窗口的行', '1')"_s);
    db.Execute(u"insert into songhuodantmp (pinming, shuliang, jine) values ('采购', '5', null)"_s);
    // Names the first and third insert. This relies on the ids of a new table counting up from 1.
    const StagedLines slip({1, 3});
    for (int mode : {0, 8}) {
        const std::optional<RecordSource> source = purchaseModeRows(mode, {}, slip);
        QVERIFY(source);
        const QList<PurchaseListRow> rows = readPurchaseList(db, *source);
        QCOMPARE(rows.size(), 2);
        const PurchaseListRow &r = rows.first();
        // The values come back as stored: the price stays "6", without the three decimals it gets
        // in print.
        QCOMPARE((QStringList{r.code, r.name, r.unit, r.quantity, r.price, r.amount, r.supplier, r.date}),
                 (QStringList{u"10010007"_s, u"锤子"_s, u"把"_s, u"-2"_s, u"6"_s, u"-12.00"_s,
                              u"退货给： 永兴五金"_s, u"2026-12-15"_s}));
        QCOMPARE(rows.at(1).amount, QString()); // Null reads as ""
    }
    // Without a list to show, the function returns no source at all, which a caller has to test
    // before using it.
    QVERIFY(!purchaseModeRows(10, {}, slip));
    QVERIFY(!purchaseModeRows(9, {}, slip));
}

void tst_purchasequeries::listTotal()
{
    const auto row = [](const QString &amount) {
        PurchaseListRow r;
        r.amount = amount;
        return r;
    };
    // No rows still give a printable amount, with two decimals.
    QCOMPARE(purchaseListTotal({}), u"0.00"_s);
    // Each amount as printed: 12.345 prints as 12.35; a text without a number adds 0.
    QCOMPARE(purchaseListTotal({row(u"12.345"_s), row(u"abc"_s), row(QString()), row(u"-2.5"_s)}), u"9.85"_s);
    // The sum of returns keeps its sign and its two decimals.
    QCOMPARE(purchaseListTotal({row(u"-10.00"_s), row(u"-2.00"_s)}), u"-12.00"_s);
}

QTEST_MAIN(tst_purchasequeries)
#include "tst_purchasequeries.moc"
