/*
 * Rebuilds the debt table from ledger rows and compares the outcome, row by row in table order,
 * with sums worked out by hand or by a reference statement. The rebuild groups the ledger by
 * customer, treats amounts it cannot read as zero and replaces whatever the table held before. If
 * it fails, the old rows must still be there. Each test makes its own folder and connection, so
 * there is no shared state between them.
 */
#include "platform/ado.h"
#include "queries/debttable.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;

namespace {

// Takes variants so that a Null and an empty text can both be stored. The ledger's own owed column
// is left out, so the debt can only come from billed less received.
void ledger(Connection &db, const QVariant &customer, const QVariant &receivable, const QVariant &received)
{
    db.Execute(QStringLiteral("insert into xianjin (kehu, yingshou, yishou) values (?, ?, ?)"),
               {customer, receivable, received});
}

// The debt table as "customer:receivable:received:owed" rows in table order.
QString debts(Connection &db)
{
    // The inner select fixes the order by id before the rows are joined. Joining no rows gives
    // Null, which the outer coalesce turns into an empty text; the inner one makes a Null customer
    // visible as <null>, distinct from an empty name.
    return db
        .Query(
            QStringLiteral("select coalesce(group_concat(v, ' '), '') as v from (select coalesce(\"客户\", "
                           "'<null>') || ':' || \"应收款\" || ':' || \"已收款\" || ':' || \"欠款\" as v from "
                           "qiankuan order by id)"))
        .Text(QStringLiteral("v"));
}

} // namespace

class tst_debttable : public QObject
{
    Q_OBJECT

private slots:
    void onePerCustomerWithSums();
    void missingAndWordAmountsCountZero();
    void replacesTheOldRows();
    void failureKeepsTheOldRows();
    void sameRowsAsTheSortedGrouping_data();
    void sameRowsAsTheSortedGrouping();
};

void tst_debttable::onePerCustomerWithSums()
{
    // Declared before the connection, because locals are destroyed in reverse order and the folder
    // has to outlive the connection to the database.
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    ledger(db, QStringLiteral("王老板"), QStringLiteral("100.00"), QStringLiteral("60.00"));
    ledger(db, QStringLiteral("李四"), QStringLiteral("20.5"), QStringLiteral("20.5"));
    ledger(db, QStringLiteral("王老板"), QStringLiteral("30.10"), QStringLiteral("0"));
    // A repayment is a row that receives more than it bills.
    ledger(db, QStringLiteral("王老板"), QStringLiteral("0"), QStringLiteral("50"));
    rebuildDebtTable(db);
    // For 王老板, 100 + 30.10 + 0 = 130.10 is billed and 60 + 0 + 50 = 110 received, which leaves
    // 20.10. 李四 has settled but keeps a row with 0.00, and the rows come sorted by name, not in
    // ledger order.
    QCOMPARE(debts(db), QStringLiteral("李四:20.50:20.50:0.00 王老板:130.10:110.00:20.10"));
}

void tst_debttable::missingAndWordAmountsCountZero()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    ledger(db, QStringLiteral("张三"), QVariant(), QStringLiteral("5"));
    // A text without leading digits counts as 0, while 12元 in the next row counts as 12. For 张三
    // that gives 0 + 0 + 12 billed, 5 received and 7 owed.
    ledger(db, QStringLiteral("张三"), QStringLiteral("十元"), QVariant());
    ledger(db, QStringLiteral("张三"), QStringLiteral("12元"), QString());
    // A row without a customer is not dropped: it forms a group of its own, which sorts first.
    ledger(db, QVariant(), QStringLiteral("3"), QStringLiteral("1"));
    rebuildDebtTable(db);
    QCOMPARE(debts(db), QStringLiteral("<null>:3.00:1.00:2.00 张三:12.00:5.00:7.00"));
}

void tst_debttable::replacesTheOldRows()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    // This customer has no ledger row, so a rebuild that only updated or added rows would leave it
    // behind.
    db.Execute(
        QStringLiteral("insert into qiankuan (\"客户\", \"应收款\", \"已收款\", \"欠款\") values ('旧客户', "
                       "'9', '0', '9')"));
    ledger(db, QStringLiteral("张三"), QStringLiteral("8"), QStringLiteral("2"));
    rebuildDebtTable(db);
    QCOMPARE(debts(db), QStringLiteral("张三:8.00:2.00:6.00"));
    // An emptied ledger must empty the debt table as well, not leave the last result in place.
    db.Execute(QStringLiteral("delete from xianjin"));
    rebuildDebtTable(db);
    QCOMPARE(debts(db), QString());
}

void tst_debttable::failureKeepsTheOldRows()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    ledger(db, QStringLiteral("张三"), QStringLiteral("8"), QStringLiteral("2"));
    rebuildDebtTable(db);
    // Makes a successful rebuild differ from the old rows; without this second customer the final
    // comparison could not tell whether the table had been touched.
    ledger(db, QStringLiteral("李四"), QStringLiteral("1"), QStringLiteral("0"));
    // The trigger aborts any insert into the debt table. The rebuild therefore fails while
    // writing, and the old rows can only survive if removing them is undone along with it.
    db.Execute(
        QStringLiteral("create trigger refuse_debts before insert on qiankuan begin select raise(abort, "
                       "'refused'); end"));
    QVERIFY_THROWS_EXCEPTION(DataError, rebuildDebtTable(db));
    QCOMPARE(debts(db), QStringLiteral("张三:8.00:2.00:6.00"));
}

void tst_debttable::sameRowsAsTheSortedGrouping_data()
{
    // One flat list holds the ledger, three values to a row, so its length should be a multiple of
    // three.
    QTest::addColumn<QVariantList>("rows"); // customer, receivable, received, …
    const QVariant null;
    QTest::newRow("empty ledger") << QVariantList();
    // Null and the empty text have to stay two customers: the first has 5 billed and 3 received,
    // the second 1 and 2. The Null rows are not adjacent, so grouping cannot rely on ledger order.
    QTest::newRow("Null and empty customers apart") << QVariantList{null,
                                                                    QStringLiteral("5"),
                                                                    null,
                                                                    QStringLiteral(""),
                                                                    QStringLiteral("1"),
                                                                    QStringLiteral("2"),
                                                                    null,
                                                                    null,
                                                                    QStringLiteral("3"),
                                                                    QStringLiteral("王"),
                                                                    QStringLiteral("7"),
                                                                    QStringLiteral("7")};
    // Mixes units, words, leading blanks, an exponent and a third decimal. 12kg and 4.5 add up to
    // 16.5, 1e2 reads as 100, and 0.125 lies halfway between two cents, so both statements must
    // also round alike.
    QTest::newRow("amounts Val reads oddly") << QVariantList{QStringLiteral("张三"),
                                                             QStringLiteral("12kg"),
                                                             QStringLiteral("abc"),
                                                             QStringLiteral("张三"),
                                                             QStringLiteral(" 4.5"),
                                                             QStringLiteral(""),
                                                             QStringLiteral("张三 "),
                                                             QStringLiteral("-0.005"),
                                                             QStringLiteral("1e2"),
                                                             QStringLiteral("李四"),
                                                             null,
                                                             QStringLiteral("-3"),
                                                             QStringLiteral("李四"),
                                                             QStringLiteral("0.125"),
                                                             QStringLiteral("0.1")};
}

void tst_debttable::sameRowsAsTheSortedGrouping()
{
    QFETCH(QVariantList, rows);
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    // Steps through the list by threes; the bound keeps the last two reads inside it, and an empty
    // list adds no row.
    for (qsizetype i = 0; i + 2 < rows.size(); i += 3)
        ledger(db, rows.at(i), rows.at(i + 1), rows.at(i + 2));
    // The statement it replaces: a pass over the ledger and a sort by customer.
    db.Execute(QStringLiteral(
        "insert into qiankuan (\"客户\", \"应收款\", \"已收款\", \"欠款\") "
        "select kehu, printf('%.2f', sum(coalesce(cast(yingshou as real), 0))), "
        "printf('%.2f', sum(coalesce(cast(yishou as real), 0))), "
        "printf('%.2f', sum(coalesce(cast(yingshou as real), 0)) - sum(coalesce(cast(yishou as real), 0))) "
        "from xianjin group by +kehu order by kehu"));
    // The reference rows have to be read before the rebuild replaces them. The comparison covers
    // the order of the rows and their values but not their ids. In the reference statement the
    // plus sign before kehu keeps SQLite from using an index for the grouping, so it really sorts.
    const QString sorted = debts(db);
    rebuildDebtTable(db);
    QCOMPARE(debts(db), sorted);
}

QTEST_GUILESS_MAIN(tst_debttable)
#include "tst_debttable.moc"
