#include "common/ledgertotals.h"
#include "maintenance/commission.h"
#include "platform/ado.h"
#include "queries/debttable.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

QString rowsOf(Connection &db, const QString &sql)
{
    QStringList out;
    for (Recordset rs = db.Query(sql); !rs.Eof(); rs.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.FieldNames().size(); ++i)
            cells << (rs.Fields(i).isNull() ? u"-"_s : rs.Fields(i).toString());
        out << cells.join(u'|');
    }
    return out.join(u' ');
}

// The debt table as the rebuild leaves it.
QString debts(Connection &db)
{
    rebuildDebtTable(db);
    return rowsOf(db, u"select \"客户\", \"应收款\", \"已收款\", \"欠款\" from qiankuan order by id"_s);
}

// The same read from the whole ledger.
QString ledgerDebts(Connection &db)
{
    return rowsOf(db, u"select kehu, printf('%.2f', sum(coalesce(cast(yingshou as real), 0))), "
                      u"printf('%.2f', sum(coalesce(cast(yishou as real), 0))), "
                      u"printf('%.2f', sum(coalesce(cast(yingshou as real), 0)) - "
                      u"sum(coalesce(cast(yishou as real), 0))) from xianjin group by kehu order by kehu"_s);
}

QString profit(Connection &db)
{
    return rowsOf(db, wholeLedgerProfit(db).sql);
}

QString ledgerProfit(Connection &db)
{
    return rowsOf(db, u"select 员工, case when p is null then null else printf('%.15g', p) end from "
                      u"(select coalesce(yuangong, '') as 员工, sum(cast(y2 as real)) as p from xianjin "
                      u"group by coalesce(yuangong, ''))"_s);
}

// Sales, a return, a repayment, rows without customer or staff, amounts Val reads oddly.
const QString kLedger =
    u"insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, shijian, yuangong, y2) values "
    u"('000001', '王老板', '发货', '100.50', '60', '2026-05-01', '张三', '20.25'), "
    u"('000002', '王老板', '退货', '-30', '0', '2026-05-02', '张三', NULL), "
    u"('000003', '王老板', '客户还款', NULL, '40', '2026-05-03', NULL, NULL), "
    u"('000004', '李四', '发货', '0.1', '0.2', '2026-05-04', '', '0.1'), "
    u"('000005', NULL, '发货', '12kg', 'abc', '2026-05-05', '李四', ' 4.5'), "
    u"('000006', '', '发货', '1e2', '', '2026-05-06', '张三 ', '-0'), "
    u"('000007', '李四', '发货', '0.2', NULL, '2026-05-07', '李四', '')"_s;

} // namespace

class tst_ledgertotals : public QObject
{
    Q_OBJECT

private slots:
    void totalsFollowEveryChangeOfTheLedger_data();
    void totalsFollowEveryChangeOfTheLedger();
    void withoutATriggerTheLedgerIsRead();
    void anAmountPastTheLargestNumberCountsZero();
    void aLongLedgersProfitIsTheAccurateSum();
};

void tst_ledgertotals::totalsFollowEveryChangeOfTheLedger_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("rows written one by one") << QStringList{
        u"insert into xianjin (kehu, yingshou, yishou, yuangong, y2) values ('甲', '5', '1', "
        u"'张三', '2')"_s,
        u"insert into xianjin (kehu, yingshou, yuangong) values ('甲', '0.1', NULL)"_s,
        u"insert into xianjin (kehu) values (NULL)"_s, u"insert into xianjin default values"_s};
    QTest::newRow("a row moves to another customer and staff member")
        << QStringList{u"update xianjin set kehu = '李四' where bianhao = '000001'"_s,
                       u"update xianjin set yuangong = NULL where bianhao = '000001'"_s,
                       u"update xianjin set kehu = NULL, yuangong = '李四' where bianhao = '000004'"_s,
                       u"update xianjin set yuangong = '' where yuangong is null"_s};
    QTest::newRow("amounts corrected") << QStringList{
        u"update xianjin set yingshou = '99.99' where bianhao = '000001'"_s,
        u"update xianjin set yishou = NULL, y2 = 'x' where bianhao = '000004'"_s,
        u"update xianjin set y2 = NULL where yuangong = '李四'"_s,
        u"update xianjin set y2 = '3' where y2 is null"_s, u"update xianjin set yingshou = yingshou"_s};
    QTest::newRow("columns the totals do not hold")
        << QStringList{u"update xianjin set zhaiyao = '作废', shijian = '2026-06-01', qiankuan = '1'"_s,
                       u"update xianjin set bianhao = '000009' where bianhao = '000002'"_s};
    QTest::newRow("a customer's and a staff member's last rows leave") << QStringList{
        u"delete from xianjin where kehu = '李四'"_s, u"delete from xianjin where yuangong = '李四'"_s,
        u"delete from xianjin where kehu is null"_s};
    QTest::newRow("the ledger emptied and written again")
        << QStringList{u"delete from xianjin"_s, kLedger,
                       u"update xianjin set kehu = '王老板', yuangong = '张三', y2 = '1'"_s,
                       u"delete from xianjin where id % 2 = 0"_s};
}

void tst_ledgertotals::totalsFollowEveryChangeOfTheLedger()
{
    QFETCH(QStringList, steps);
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    Connection db;
    db.Open();
    QVERIFY(ledgerTotalsKept(db));
    db.Execute(kLedger);
    QCOMPARE(debts(db), ledgerDebts(db));
    QCOMPARE(profit(db), ledgerProfit(db));
    for (const QString &step : std::as_const(steps)) {
        db.Execute(step);
        QVERIFY(ledgerTotalsKept(db));
        QCOMPARE(debts(db), ledgerDebts(db));
        QCOMPARE(profit(db), ledgerProfit(db));
    }
    // A group lasts as long as its rows.
    QCOMPARE(rowsOf(db, u"select count(*) from kehuheji"_s),
             rowsOf(db, u"select count(*) from (select distinct kehu from xianjin)"_s));
    QCOMPARE(rowsOf(db, u"select count(*) from yuangongheji"_s),
             rowsOf(db, u"select count(*) from (select distinct yuangong from xianjin)"_s));
}

void tst_ledgertotals::withoutATriggerTheLedgerIsRead()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    Connection db;
    db.Open();
    db.Execute(kLedger);
    db.Execute(u"drop trigger xianjin_totals_delete"_s);
    QVERIFY(!ledgerTotalsKept(db));
    // The totals go stale; what is shown does not.
    db.Execute(u"delete from xianjin where kehu = '王老板'"_s);
    QVERIFY(rowsOf(db, u"select kehu from kehuheji where kehu = '王老板'"_s) == u"王老板"_s);
    QCOMPARE(debts(db), ledgerDebts(db));
    QCOMPARE(profit(db), ledgerProfit(db));
    QVERIFY(!debts(db).contains(u"王老板"_s));
}

// "1e999" reads as no finite number, and the program's own number reading takes it as 0: so do
// the totals, whichever way the amount comes and goes, and they stay finite numbers.
void tst_ledgertotals::anAmountPastTheLargestNumberCountsZero()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    Connection db;
    db.Open();
    db.Execute(kLedger);
    const QString debtsBefore = debts(db);
    const QString profitBefore = profit(db);
    const auto finite = [&db] {
        return rowsOf(db, u"select count(*) from kehuheji where abs(yingshou) <= 1.7976931348623157e308 and "
                          u"abs(yingshoubu) <= 1.7976931348623157e308 and abs(yishou) <= "
                          u"1.7976931348623157e308 and abs(yishoubu) <= 1.7976931348623157e308"_s) ==
                   rowsOf(db, u"select count(*) from kehuheji"_s) &&
               rowsOf(db, u"select count(*) from yuangongheji where abs(y2) <= 1.7976931348623157e308 and "
                          u"abs(y2bu) <= 1.7976931348623157e308"_s) ==
                   rowsOf(db, u"select count(*) from yuangongheji"_s);
    };
    db.Execute(u"insert into xianjin (bianhao, kehu, yingshou, yishou, yuangong, y2) values "
               u"('000008', '王老板', '1e999', '-1e999', '张三', '1e999')"_s);
    QVERIFY(finite());
    const QString withInfinite = debts(db);
    const QString profitWithInfinite = profit(db);
    db.Execute(u"update xianjin set yingshou = '0', yishou = '0', y2 = '0' where bianhao = '000008'"_s);
    QCOMPARE(withInfinite, debts(db));
    QCOMPARE(profitWithInfinite, profit(db));
    db.Execute(u"update xianjin set yingshou = '-1e999', y2 = '-1e999' where bianhao = '000008'"_s);
    QVERIFY(finite());
    QCOMPARE(debts(db), withInfinite);
    db.Execute(u"delete from xianjin where bianhao = '000008'"_s);
    QVERIFY(finite());
    QCOMPARE(debts(db), debtsBefore);
    QCOMPARE(profit(db), profitBefore);
}

void tst_ledgertotals::aLongLedgersProfitIsTheAccurateSum()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    Connection db;
    db.Open();
    // The blank puts the large profit first in the staff index's order as well.
    db.Execute(u"insert into xianjin (kehu, yingshou, yuangong, y2) values ('甲', '100000000', '张三', "
               u"' 100000000')"_s);
    for (int i = 0; i < 100; ++i)
        db.Execute(
            u"insert into xianjin (kehu, yingshou, yuangong, y2) values ('甲', '0.01', '张三', '0.01')"_s);
    // Summed as doubles one after another, the roundings add up to a millionth.
    QCOMPARE(ledgerProfit(db), u"张三|100000001.000001"_s);
    QCOMPARE(profit(db), u"张三|100000001"_s);
    QCOMPARE(debts(db), u"甲|100000001.00|0.00|100000001.00"_s);
    // And so it stays as rows leave again.
    db.Execute(u"delete from xianjin where id % 2 = 0"_s);
    QCOMPARE(profit(db), u"张三|100000000.5"_s);
}

QTEST_GUILESS_MAIN(tst_ledgertotals)
#include "tst_ledgertotals.moc"
