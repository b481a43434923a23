/*
 * Checks the kept totals per customer and per staff member against sums taken afresh from the
 * ledger. Triggers on the ledger table keep the totals; the debt table and the profit statement
 * are built from them while all triggers are there, and from the ledger itself when one is
 * missing. The tests change the ledger in many ways and compare both readings as text. Further
 * tests cover amounts too large for a number, rounding over many rows, and whether an odd text
 * gives the same number by every route.
 */
#include "common/ledgertotals.h"
#include "common/schemaupgrade.h"
#include "maintenance/commission.h"
#include "platform/ado.h"
#include "platform/numbertext.h"
#include "queries/customeraccount.h"
#include "queries/debttable.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

QString rowsOf(Connection &db, const QString &sql)
{
    // Cells are joined by a bar and rows by a blank, with Null as "-", so a whole result can be
    // compared as one string.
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
    // The table holds the state of its last rebuild, so it is rebuilt before each reading;
    // otherwise a change to the ledger would go unseen.
    rebuildDebtTable(db);
    return rowsOf(db, u"select \"客户\", \"应收款\", \"已收款\", \"欠款\" from qiankuan order by id"_s);
}

// The same read from the whole ledger.
QString ledgerDebts(Connection &db)
{
    // Null amounts count as 0 and the sums are formatted to two decimals like the debt table's.
    // Grouping by kehu keeps Null and the empty name as two customers.
    return rowsOf(db, u"select kehu, printf('%.2f', sum(coalesce(cast(yingshou as real), 0))), "
                      u"printf('%.2f', sum(coalesce(cast(yishou as real), 0))), "
                      u"printf('%.2f', sum(coalesce(cast(yingshou as real), 0)) - "
                      u"sum(coalesce(cast(yishou as real), 0))) from xianjin group by kehu order by kehu"_s);
}

QString profit(Connection &db)
{
    // The statement is asked for anew each time, because its text may depend on whether the totals
    // are being kept at that moment.
    return rowsOf(db, wholeLedgerProfit(db).sql);
}

QString ledgerProfit(Connection &db)
{
    // Null and empty staff names fall into one line here. A staff member whose profits are all
    // Null keeps Null, since printf would turn it into a number; 15 digits hide the last binary
    // rounding.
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
    void anAmountReadsAlikeEverywhere_data();
    void anAmountReadsAlikeEverywhere();
};

void tst_ledgertotals::totalsFollowEveryChangeOfTheLedger_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("rows written one by one") << QStringList{
        u"insert into xianjin (kehu, yingshou, yishou, yuangong, y2) values ('甲', '5', '1', "
        u"'张三', '2')"_s,
        u"insert into xianjin (kehu, yingshou, yuangong) values ('甲', '0.1', NULL)"_s,
        u"insert into xianjin (kehu) values (NULL)"_s, u"insert into xianjin default values"_s};
    // The last step turns Null staff into the empty name. The profit list does not change by it,
    // since it shows the two as one, but the kept rows must move from one group to the other.
    QTest::newRow("a row moves to another customer and staff member")
        << QStringList{u"update xianjin set kehu = '李四' where bianhao = '000001'"_s,
                       u"update xianjin set yuangong = NULL where bianhao = '000001'"_s,
                       u"update xianjin set kehu = NULL, yuangong = '李四' where bianhao = '000004'"_s,
                       u"update xianjin set yuangong = '' where yuangong is null"_s};
    // Covers a text that reads as 0, a group left with nothing but Null, Null becoming an amount
    // again, and an update that writes back the same value and so must leave the sums alone.
    QTest::newRow("amounts corrected") << QStringList{
        u"update xianjin set yingshou = '99.99' where bianhao = '000001'"_s,
        u"update xianjin set yishou = NULL, y2 = 'x' where bianhao = '000004'"_s,
        u"update xianjin set y2 = NULL where yuangong = '李四'"_s,
        u"update xianjin set y2 = '3' where y2 is null"_s, u"update xianjin set yingshou = yingshou"_s};
    QTest::newRow("columns the totals do not hold")
        << QStringList{u"update xianjin set zhaiyao = '作废', shijian = '2026-06-01', qiankuan = '1'"_s,
                       u"update xianjin set bianhao = '000009' where bianhao = '000002'"_s};
    // When the last row of a group goes, its total has to go too, and not remain as a line of
    // zeros.
    QTest::newRow("a customer's and a staff member's last rows leave") << QStringList{
        u"delete from xianjin where kehu = '李四'"_s, u"delete from xianjin where yuangong = '李四'"_s,
        u"delete from xianjin where kehu is null"_s};
    // After emptying and refilling, all rows are moved into one customer and one staff member
    // before half of them leave, so groups disappear, come back and merge.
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
    // Without this the comparisons would prove little: if the totals were not kept, both sides
    // would be read from the ledger.
    QVERIFY(ledgerTotalsKept(db));
    db.Execute(kLedger);
    // Worked by hand for 王老板: 100.50 - 30 gives 70.50 receivable, 60 + 0 + 40 gives 100.00
    // received, so the debt is -29.50.
    QCOMPARE(debts(db), ledgerDebts(db));
    QCOMPARE(profit(db), ledgerProfit(db));
    for (const QString &step : std::as_const(steps)) {
        db.Execute(step);
        // Checked after each step, so that a mismatch points to the one change that caused it.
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
    // One missing trigger is enough to make the totals unusable: inserts and updates would still
    // be followed, deletes would not.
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
    // A total is held in two columns whose sum is the amount, and both must be finite. The count
    // of rows within the largest double has to equal the count of all rows; an infinite value or
    // Null fails the comparison and makes the counts differ.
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
    // Taking an infinite amount back out of a sum would give infinity minus infinity, which is no
    // number. Since 1e999 went in as 0, replacing it by 0 must leave both lists unchanged.
    db.Execute(u"update xianjin set yingshou = '0', yishou = '0', y2 = '0' where bianhao = '000008'"_s);
    QCOMPARE(withInfinite, debts(db));
    QCOMPARE(profitWithInfinite, profit(db));
    // Here an update brings in the amount that reads as negative infinity, and the delete below
    // takes it out, so insert, update and delete are all covered.
    db.Execute(u"update xianjin set yingshou = '-1e999', y2 = '-1e999' where bianhao = '000008'"_s);
    QVERIFY(finite());
    QCOMPARE(debts(db), withInfinite);
    db.Execute(u"delete from xianjin where bianhao = '000008'"_s);
    QVERIFY(finite());
    // Back to the lists from before the insert: nothing of the row may remain in the sums.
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
    // A hundred times 0.01 is 1, so the exact total is 100000001.
    for (int i = 0; i < 100; ++i)
        db.Execute(
            u"insert into xianjin (kehu, yingshou, yuangong, y2) values ('甲', '0.01', '张三', '0.01')"_s);
    // Summed as doubles one after another, the roundings add up to a millionth.
    QCOMPARE(ledgerProfit(db), u"张三|100000001.000001"_s);
    QCOMPARE(profit(db), u"张三|100000001"_s);
    // The receivables hold the same amounts as the profits, so the debt side passes the same
    // trial.
    QCOMPARE(debts(db), u"甲|100000001.00|0.00|100000001.00"_s);
    // And so it stays as rows leave again.
    db.Execute(u"delete from xianjin where id % 2 = 0"_s);
    // The large amount has id 1 and the small ones 2 to 101. Deleting the even ids takes away 50
    // of them and leaves 50 times 0.01, that is 0.5.
    QCOMPARE(profit(db), u"张三|100000000.5"_s);
}

void tst_ledgertotals::anAmountReadsAlikeEverywhere_data()
{
    QTest::addColumn<QString>("text"); // a null QString stands for Null
    // No expected number stands beside a text: what is asked is that all routes agree. The list
    // walks along the edges of number reading, such as leading white space, signs, digits followed
    // by letters, incomplete exponents and values outside the range of a double.
    const QList<std::pair<const char *, QString>> rows{
        {"Null", QString()},
        {"empty", u""_s},
        {"blank", u" "_s},
        {"two blanks", u"  5"_s},
        {"line feed", u"\n5"_s},
        {"tab", u"\t5"_s},
        {"carriage return and line feed", u"\r\n5"_s},
        {"vertical tab and form feed", u"\v\f5"_s},
        {"blank, line feed and tab", u" \n\t-2.5"_s},
        {"ideographic space is no blank", u"\u30005"_s},
        {"full-width digits", u"１２"_s},
        {"letters after", u"5abc"_s},
        {"unit after", u"12kg"_s},
        {"letters", u"abc"_s},
        {"point first", u".5"_s},
        {"point last", u"1.e2"_s},
        {"plus", u"+5"_s},
        {"minus", u"-5"_s},
        {"lone minus", u"-"_s},
        {"minus then blank", u"- 5"_s},
        {"plus then minus", u"+-5"_s},
        {"hexadecimal", u"0x10"_s},
        {"exponent", u"1e3"_s},
        {"exponent without digits", u"2e"_s},
        {"exponent sign without digits", u"2e+"_s},
        {"blank inside", u"1 000"_s},
        {"line feed after", u"7\n"_s},
        {"past the largest number", u"1e999"_s},
        {"below the least number", u"-1e999"_s},
        {"near the largest number", u"1e308"_s},
        {"below the smallest", u"1e-400"_s},
        {"largest amount", u"9999999999.99"_s},
        {"tenth", u"0.1"_s},
    };
    for (const auto &[name, text] : rows)
        QTest::newRow(name) << text;
}

// One rule reads a stored amount: the triggers' kept totals, a refill of them, SQL's CAST AS REAL
// as the queries use it, and Val in the windows (the statement's totals) give one number.
void tst_ledgertotals::anAmountReadsAlikeEverywhere()
{
    QFETCH(QString, text);
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const double val = Val(text) + 0.0; // no minus zero
    // Seventeen significant digits tell any two doubles apart, so equal text means the same number
    // and not just a close one.
    const auto shown = [](double x) { return QString::number(x + 0.0, 'g', 17); };
    // Null is written into the statement itself, and the parameter list is then empty. The empty
    // text is not a null QString and is bound like the others.
    const QString amount = text.isNull() ? u"NULL"_s : u"?"_s;
    // The text is passed twice because the insert uses it for both the receivable and the profit.
    const QVariantList params = text.isNull() ? QVariantList{} : QVariantList{text, text};
    {
        Connection db;
        db.Open();
        db.Execute(u"insert into xianjin (bianhao, kehu, yingshou, yishou, yuangong, y2) values ('000001', "
                   u"'甲', %1, '0.375', '张三', %1)"_s.arg(amount),
                   params);
        // A value beyond the largest double is taken as 0 by the case expression, which is also
        // how Val reads it. Null has no text to cast and is left out.
        if (!text.isNull())
            QCOMPARE(shown(db.Query(u"select case when abs(cast(? as real)) <= 1.7976931348623157e308 then "
                                    u"cast(? as real) else 0.0 end as v"_s,
                                    {text, text})
                               .Fields(0)
                               .toDouble()),
                     shown(val));
        const StatementTotals statement = statementTotals(db, u"甲"_s);
        QCOMPARE(statement.receivable, moneyText(val));
    }
    // Reads both totals as the sum of their two columns. It opens a connection of its own at each
    // call, because all connections are closed between the two readings.
    const auto kept = [] {
        Connection db;
        db.Open();
        Recordset rs =
            db.Query(u"select (select yingshou + yingshoubu from kehuheji where kehu = '甲') as r, "
                     u"(select y2 + y2bu from yuangongheji where yuangong = '张三') as p"_s);
        return std::pair{rs.Fields(0).toDouble(), rs.Fields(1).toDouble()};
    };
    QCOMPARE(shown(kept().first), shown(val));
    QCOMPARE(shown(kept().second), shown(val));
    // The upgrade works on the database file itself, so the connections used so far are closed
    // first.
    closeAllConnections();
    UpgradeOptions refill;
    // Asks for the derived tables to be built again, so the totals now come from a refill and no
    // longer from the triggers.
    refill.rebuildDerived = true;
    const SchemaUpgrade done = upgradeDatabaseFile(folder.file(u"shd.mdb"_s), refill);
    QVERIFY2(done.ok(), qPrintable(done.error));
    // Makes sure the refill took place; otherwise the readings below would repeat the trigger
    // totals and pass for nothing.
    QVERIFY(done.totalsAdded);
    QCOMPARE(shown(kept().first), shown(val));
    QCOMPARE(shown(kept().second), shown(val));
}

QTEST_GUILESS_MAIN(tst_ledgertotals)
#include "tst_ledgertotals.moc"
