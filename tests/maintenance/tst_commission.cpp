/*
 * Checks the commission calculations and staff records against a real database, without any
 * window. Most tests create a program folder, fill the ledger table xianjin with a small set of
 * known rows and compare sums, query rows or export lines with values worked out by hand. The
 * folder has to exist before rows are inserted or a Connection is opened. Queries are compared as
 * text through rowsOf, which keeps Null apart from an empty string, a difference that matters for
 * rows without staff.
 */
#include "common/module1.h"
#include "maintenance/commission.h"
#include "maintenance/staffrecords.h"
#include "platform/ado.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// One month of the ledger: 张三 with two sales and a return, 李四 with a sale, a repayment, a
// sale whose staff box was left empty, and a sale of 张三 in the month before.
void fillLedger()
{
    // May adds up to sales 200 + 100 - 50 + 150 + 80 = 480 and profit (y2) 100.456 + 23 + 10.056 +
    // 5 = 138.512. The Nulls in yingshou, y2 and yuangong are deliberate: sums have to skip them,
    // and a missing name has to fall in with the empty one.
    test::execute(u"insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shijian, "
                  u"yuangong, y2) values "
                  u"('000001', '客户甲', '发货', '200', '200', '0', '2026-05-03', '张三', '100.456'), "
                  u"('000002', '客户乙', '发货', '100', '60', '40', '2026-05-10', '张三', '23'), "
                  u"('000003', '客户甲', '退货', '-50', '0', '-50', '2026-05-12', '张三', NULL), "
                  u"('000004', '客户丙', '发货', '150', '150', '0', '2026-05-15', '李四', '10.056'), "
                  u"('000005', '客户乙', '客户还款', NULL, '40', '-40', '2026-05-20', NULL, NULL), "
                  u"('000006', '客户丁', '发货', '80', '80', '0', '2026-05-21', '', '5'), "
                  u"('000007', '客户甲', '发货', '999', '999', '0', '2026-04-30', '张三', '99')"_s);
}

// Runs the query on a connection of its own and turns each row into one string with cells parted
// by "|". Null is written as "-", while an empty string leaves the cell blank.
QStringList rowsOf(const RecordSource &q)
{
    Connection db;
    db.Open();
    QStringList out;
    for (Recordset rs = db.Query(q.sql, q.params); !rs.Eof(); rs.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.FieldNames().size(); ++i)
            cells << (rs.Fields(i).isNull() ? u"-"_s : rs.Fields(i).toString());
        out << cells.join(u'|');
    }
    return out;
}

} // namespace

// Each test that uses the database makes its own TestProgramFolder, so rows added by one test do
// not enter the sums of another.
class tst_commission : public QObject
{
    Q_OBJECT

private slots:
    void ratesReadTheNumberTheTextBeginsWith_data();
    void ratesReadTheNumberTheTextBeginsWith();
    void oneStaffMembersSumsOfAMonth();
    void allStaffTableGroupsRowsWithoutStaffAsOne();
    void allStaffTotalAddsUnroundedCommissions();
    void exportSheetOfTheMonth();
    void exportSheetOfAMonthWithoutRows();
    void monthTotalsCoverRepaymentsAndReturns();
    void monthsNewestFirstAndWholeLedgerProfit();
    void wholeLedgerProfitAsOneGroupingByName_data();
    void wholeLedgerProfitAsOneGroupingByName();
    void monthConditionMatchesExactlyTheMonth();
    void staffNamesStayAsTypedShippersGoTrimmed();
    void attributionLedgerNewestFirst();
};

void tst_commission::ratesReadTheNumberTheTextBeginsWith_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("rate");
    // Reading stops at the first character that cannot belong to the number, so "1.5%" gives 1.5;
    // text without a leading number gives 0.
    QTest::newRow("per cent sign") << u"1.5%"_s << 1.5;
    QTest::newRow("letters") << u"abc"_s << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("leading blank") << u" 2"_s << 2.0;
}

void tst_commission::ratesReadTheNumberTheTextBeginsWith()
{
    QFETCH(QString, typed);
    QFETCH(double, rate);
    QCOMPARE(commissionRate(typed), rate);
    // The rate is a percentage: 200 at 1.5 gives 200 * 1.5 / 100 = 3, which is 2 * rate.
    QCOMPARE(commission(200, commissionRate(typed)), 2 * rate);
}

void tst_commission::oneStaffMembersSumsOfAMonth()
{
    test::TestProgramFolder folder;
    fillLedger();
    Connection db;
    db.Open();
    const StaffSums a = staffSums(db, u"张三"_s, u"2026-05"_s);
    // 200 + 100 - 50; the April sale of 999 is outside the month.
    QCOMPARE(a.sales, 250.0);
    // Scaled and rounded to a whole number, because 100.456 + 23 has no exact binary form. The
    // return has no profit and adds nothing.
    QCOMPARE(qRound(a.profit * 1000), 123456);
    // Only returns: the profit 0, the sales their negative receivable.
    test::execute(
        u"insert into xianjin (yingshou, shijian, yuangong) values ('-30', '2026-06-01', '王五')"_s);
    const StaffSums returnsOnly = staffSums(db, u"王五"_s, u"2026-06"_s);
    QCOMPARE(returnsOnly.sales, -30.0);
    QCOMPARE(returnsOnly.profit, 0.0);
    // 李四 has no rows in April, and the sums come back as 0 rather than as an error.
    const StaffSums none = staffSums(db, u"李四"_s, u"2026-04"_s);
    QCOMPARE(none.sales, 0.0);
    QCOMPARE(none.profit, 0.0);
}

void tst_commission::allStaffTableGroupsRowsWithoutStaffAsOne()
{
    test::TestProgramFolder folder;
    fillLedger();
    // The repayment (no staff) and the sale with an empty box are one group of the empty name;
    // sums show as their shortest decimals.
    QCOMPARE(rowsOf(allStaffQuery(u"2026-05"_s, 10)),
             (QStringList{u"|80|5|0.5"_s, u"张三|250|123.456|12.3456"_s, u"李四|150|10.056|1.0056"_s}));
    // A group whose values are all missing shows Null, as the query gives it.
    test::execute(u"insert into xianjin (yishou, shijian) values ('10', '2026-07-01')"_s);
    // The row sets only yishou, so sales, profit and commission are Null, while the missing name
    // still shows as an empty string.
    QCOMPARE(rowsOf(allStaffQuery(u"2026-07"_s, 10)), QStringList{u"|-|-|-"_s});
}

void tst_commission::allStaffTotalAddsUnroundedCommissions()
{
    test::TestProgramFolder folder;
    fillLedger();
    Connection db;
    db.Open();
    const AllStaffCommission table = allStaffCommission(db, u"2026-05"_s, 10);
    QCOMPARE(table.rows.size(), 3);
    QCOMPARE(table.rows.at(0).staff, QString());
    // 0.5 + 12.3456 + 1.0056 = 13.8512; rounded row by row it would be 13.86.
    QCOMPARE(qRound(table.totalCommission * 10000), 138512);
    // Profit 5 + 123.456 + 10.056 = 138.512. The digits match those of the commission only because
    // the rate is 10.
    QCOMPARE(qRound(table.totalProfit * 1000), 138512);
    QVERIFY(allStaffCommission(db, u"2025-01"_s, 10).rows.isEmpty());
}

void tst_commission::exportSheetOfTheMonth()
{
    test::TestProgramFolder folder;
    fillLedger();
    Module1::HeaderLine1 = u"义乌小商品行"_s;
    Module1::HeaderLine2 = u"地址：稠州路 1 号"_s;
    Module1::HeaderLine3 = u"电话：0579-1234567"_s;
    Connection db;
    db.Open();
    const ExportSheetText sheet = commissionSheet(allStaffCommission(db, u"2026-05"_s, 10), 10);
    // Rows keep all their decimals, whereas the two totals are rounded to two: 138.512 becomes
    // 138.51 and 13.8512 becomes 13.85.
    QCOMPARE(sheet.lines(), (QList<QStringList>{
                                {u"义乌小商品行"_s},
                                {u"地址：稠州路 1 号"_s},
                                {u"电话：0579-1234567"_s},
                                {},
                                {u"员工姓名"_s, u"销售总额"_s, u"实现利润总额"_s, u"业绩提成金额"_s},
                                {QString(), u"80"_s, u"5"_s, u"0.5"_s},
                                {u"张三"_s, u"250"_s, u"123.456"_s, u"12.3456"_s},
                                {u"李四"_s, u"150"_s, u"10.056"_s, u"1.0056"_s},
                                {},
                                {u"实现利润总金额：138.51"_s},
                                {u"业绩提成金额：13.85"_s},
                            }));
    // Missing sums are written as 0.
    test::execute(u"insert into xianjin (yishou, shijian) values ('10', '2026-07-01')"_s);
    // Index 5 is the first staff row, after three header lines, a blank line and the column
    // titles. The query gives Null for these sums, and the sheet turns them into 0.
    QCOMPARE(commissionSheet(allStaffCommission(db, u"2026-07"_s, 10), 10).lines().at(5),
             (QStringList{QString(), u"0"_s, u"0"_s, u"0"_s}));
}

void tst_commission::exportSheetOfAMonthWithoutRows()
{
    test::TestProgramFolder folder;
    fillLedger();
    Module1::HeaderLine1 = u"行"_s;
    Module1::HeaderLine2 = Module1::HeaderLine3 = QString();
    Connection db;
    db.Open();
    const ExportSheetText sheet = commissionSheet(allStaffCommission(db, u"2030-01"_s, 10), 10);
    // Three header lines, a blank, the titles, a blank and two totals make 8. Empty header lines
    // still take up their place, which keeps the titles at index 4.
    QCOMPARE(sheet.lines().size(), 8);
    QCOMPARE(sheet.lines().at(4).first(), u"员工姓名"_s);
    QCOMPARE(sheet.lines().at(6), QStringList{u"实现利润总金额：0.00"_s});
    QCOMPARE(sheet.lines().at(7), QStringList{u"业绩提成金额：0.00"_s});
}

void tst_commission::monthTotalsCoverRepaymentsAndReturns()
{
    test::TestProgramFolder folder;
    fillLedger();
    Connection db;
    db.Open();
    const MonthTotals may = monthTotals(db, u"2026-05"_s);
    QVERIFY(may.any);
    // Unlike the sums per staff member, these take in the whole month: received is 200 + 60 + 0 +
    // 150 + 40 + 80 = 530, and owed is 40 - 50 - 40 = -50.
    QCOMPARE(may.sales, 480.0);
    QCOMPARE(may.received, 530.0);
    QCOMPARE(may.owed, -50.0);
    QCOMPARE(qRound(may.profit * 1000), 138512);
    // The flag tells a month without rows from one whose amounts happen to add up to 0.
    QVERIFY(!monthTotals(db, u"2030-01"_s).any);
}

void tst_commission::monthsNewestFirstAndWholeLedgerProfit()
{
    test::TestProgramFolder folder;
    fillLedger();
    QCOMPARE(rowsOf(ledgerMonths()), (QStringList{u"2026-05"_s, u"2026-04"_s}));
    Connection db;
    db.Open();
    // No month limit applies here, so 张三 gets 123.456 + 99 = 222.456.
    QCOMPARE(rowsOf(wholeLedgerProfit(db)), (QStringList{u"|5"_s, u"张三|222.456"_s, u"李四|10.056"_s}));
}

// The two lists run in parallel: entry i of staff and entry i of profits make one ledger row. In
// the second case the Null and empty names share a group with 1.5 + 2 = 3.5, the Null profit being
// skipped.
void tst_commission::wholeLedgerProfitAsOneGroupingByName_data()
{
    QTest::addColumn<QVariantList>("staff");
    QTest::addColumn<QVariantList>("profits");
    const QVariant null;
    QTest::newRow("empty ledger") << QVariantList() << QVariantList();
    QTest::newRow("Null and empty names, one group")
        << QVariantList{null, u""_s, null, u"张三"_s} << QVariantList{u"1.5"_s, u"2"_s, null, u"4"_s};
    QTest::newRow("only Null names") << QVariantList{null, null} << QVariantList{u"3"_s, u"-1.25"_s};
    QTest::newRow("Null name, no profit anywhere")
        << QVariantList{null, u"李四"_s} << QVariantList{null, null};
    // SQLite's cast reads "12kg" as 12, "abc" and the empty text as 0, and " 4.5" as 4.5. The
    // names with a blank before or after are groups of their own.
    QTest::newRow("profits Val reads oddly")
        << QVariantList{u"张三"_s, u"张三"_s, u"张三"_s, u"李四"_s, u"李四"_s, u" 张三"_s, u"张三 "_s}
        << QVariantList{u"12kg"_s, u"abc"_s, u""_s, u" 4.5"_s, u"-0"_s, u"1e3"_s, u"0.1"_s};
}

void tst_commission::wholeLedgerProfitAsOneGroupingByName()
{
    QFETCH(QVariantList, staff);
    QFETCH(QVariantList, profits);
    test::TestProgramFolder folder;
    for (qsizetype i = 0; i < staff.size(); ++i)
        test::execute(u"insert into xianjin (yuangong, y2) values (?, ?)"_s, {staff.at(i), profits.at(i)});
    // The single grouping it replaces.
    const RecordSource single{
        u"select 员工, case when p is null then null else printf('%.15g', p) end as 利润总额 from "
        u"(select coalesce(yuangong, '') as 员工, sum(cast(y2 as real)) as p from xianjin "
        u"group by coalesce(yuangong, ''))"_s,
        {}};
    Connection db;
    db.Open();
    // The order of the rows is compared too, along with the text of each sum, so a different
    // number format would also fail.
    QCOMPARE(rowsOf(wholeLedgerProfit(db)), rowsOf(single));
}

void tst_commission::monthConditionMatchesExactlyTheMonth()
{
    test::TestProgramFolder folder;
    // The amounts are powers of two, so every possible sum shows exactly which rows were matched.
    test::execute(u"insert into xianjin (yingshou, shijian, yuangong) values ('1', '2026-05', 'x'), "
                  u"('2', '2026-05-31 23:59', 'x'), ('4', '2026-06-01', 'x'), ('8', '2026-0', 'x'), "
                  u"('16', '2026-059', 'x'), ('32', NULL, 'x')"_s);
    Connection db;
    db.Open();
    // "2026-059" is included because its first seven characters are "2026-05"; the row with a Null
    // date matches no month.
    QCOMPARE(staffSums(db, u"x"_s, u"2026-05"_s).sales, 1.0 + 2 + 16);
    // A month typed short, or not of plain characters, still compares the first seven characters.
    QCOMPARE(staffSums(db, u"x"_s, u"2026-0"_s).sales, 8.0);
    QCOMPARE(staffSums(db, u"x"_s, u"２０２６"_s).sales, 0.0);
}

void tst_commission::staffNamesStayAsTypedShippersGoTrimmed()
{
    test::TestProgramFolder folder;
    test::execute(u"delete from yuangong"_s);
    Connection db;
    db.Open();
    addStaffMember(db, u" 王五 "_s);
    addStaffMember(db, u"赵六"_s);
    addStaffMember(db, u"赵六"_s);
    addStaffMember(db, QString());
    QCOMPARE(test::joinedRows(u"select yuangong1 as v from yuangong order by id"_s), u" 王五 |赵六|赵六|"_s);
    // Staff names are compared exactly, blanks included, so the trimmed name deletes nothing. The
    // return value is the number of rows deleted, and one call removes all duplicates, as with 赵六
    // below.
    QCOMPARE(deleteStaffMembers(db, u"王五"_s), 0);
    QCOMPARE(deleteStaffMembers(db, u" 王五 "_s), 1);
    QCOMPARE(deleteStaffMembers(db, u"赵六"_s), 2);
    QCOMPARE(test::joinedRows(u"select yuangong1 as v from yuangong order by id"_s), QString());

    test::execute(u"insert into fahuoren (fahuoren) values ('顺丰'), ('顺丰'), ('德邦')"_s);
    // The blanks around the name are dropped before comparing, so both 顺丰 rows go.
    QCOMPARE(deleteShippers(db, u"  顺丰  "_s), 2);
    QCOMPARE(test::joinedRows(u"select fahuoren as v from fahuoren order by id"_s), u"德邦"_s);
}

void tst_commission::attributionLedgerNewestFirst()
{
    test::TestProgramFolder folder;
    fillLedger();
    // Sorting is by date and not by id: row 6 of 21 May comes first, and row 7, inserted last but
    // dated April, ends the list. The "-" is a column that fillLedger leaves unset, and the blank
    // after it is the empty staff name.
    QCOMPARE(rowsOf(attributionLedger()).first(), u"6|000006|客户丁|发货|80|80|0|2026-05-21|-|"_s);
    QCOMPARE(rowsOf(attributionLedger()).last(), u"7|000007|客户甲|发货|999|999|0|2026-04-30|-|张三"_s);
}

// No widgets are used here, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(tst_commission)
#include "tst_commission.moc"
