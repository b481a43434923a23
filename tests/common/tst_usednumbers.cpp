/*
 * Checks that countUsedNumbers gives the number of distinct values in the table bianhao. The first
 * test changes the table in many ways and after each step compares the kept count with a fresh
 * count from distinctCount. The second removes the count table and its triggers and expects the
 * right number all the same.
 */
#include "common/documentnumber.h"
#include "platform/ado.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;

namespace {

// The reference value. The inner select keeps null as one row and count(*) counts it, whereas
// count(distinct bianhao) would leave null out.
qint64 distinctCount(Connection &db)
{
    return db.Query(QStringLiteral("select count(*) as n from (select distinct bianhao from bianhao)"))
        .Text(QStringLiteral("n"))
        .toLongLong();
}

} // namespace

// The kept count of used numbers must always equal counting the distinct numbers.
class tst_usednumbers : public QObject
{
    Q_OBJECT

private slots:
    void keptCountFollowsEveryChange();
    void databaseWithoutTheCountTableIsCounted();
};

void tst_usednumbers::keptCountFollowsEveryChange()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    Connection db;
    db.Open();
    QCOMPARE(countUsedNumbers(db), 0);
    // A failed comparison returns from the lambda only, so the later steps still run.
    const auto check = [&db] { QCOMPARE(countUsedNumbers(db), distinctCount(db)); };
    for (const char *n : {"000001", "000002", "000002", "000003"})
        db.Execute(QStringLiteral("insert into bianhao (bianhao) values (?)"), {QString::fromLatin1(n)});
    check();
    QCOMPARE(countUsedNumbers(db), 3);
    // Null numbers count once, as DISTINCT has them.
    db.Execute(QStringLiteral("insert into bianhao (bianhao) values (null)"));
    db.Execute(QStringLiteral("insert into bianhao (bianhao) values (null)"));
    check();
    QCOMPARE(countUsedNumbers(db), 4);
    // Removes one of the two 000002 rows, so the count stays 4. It falls to 3 only when the next
    // delete takes the last one.
    db.Execute(QStringLiteral(
        "delete from bianhao where id = (select min(id) from bianhao where bianhao = '000002')"));
    check();
    db.Execute(QStringLiteral("delete from bianhao where bianhao = '000002'"));
    check();
    // 000003 merges into the existing 000001, which leaves 000001 and null: 2.
    db.Execute(QStringLiteral("update bianhao set bianhao = '000001' where bianhao = '000003'"));
    check();
    // Both null rows turn into the same new number, so one value replaces another and the count
    // stays 2.
    db.Execute(QStringLiteral("update bianhao set bianhao = '000009' where bianhao is null"));
    check();
    // An update that changes no value must not move the count.
    db.Execute(QStringLiteral("update bianhao set bianhao = bianhao"));
    check();
    db.Execute(QStringLiteral("delete from bianhao"));
    check();
    QCOMPARE(countUsedNumbers(db), 0);
}

void tst_usednumbers::databaseWithoutTheCountTableIsCounted()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    Connection db;
    db.Open();
    // With triggers and table gone nothing keeps a count, so the 2 expected below can only come
    // from counting bianhao itself: three rows, one of them a repeat.
    db.Execute(QStringLiteral("drop trigger bianhao_count_insert"));
    db.Execute(QStringLiteral("drop trigger bianhao_count_delete"));
    db.Execute(QStringLiteral("drop trigger bianhao_count_update"));
    db.Execute(QStringLiteral("drop table bianhaoshu"));
    for (const char *n : {"000001", "000002", "000002"})
        db.Execute(QStringLiteral("insert into bianhao (bianhao) values (?)"), {QString::fromLatin1(n)});
    QCOMPARE(countUsedNumbers(db), 2);
}

QTEST_GUILESS_MAIN(tst_usednumbers)
#include "tst_usednumbers.moc"
