/*
 * Runs upgradeDatabaseFile against real SQLite files and checks what it added, what it reported
 * and what it left alone. The usual test builds a program folder, brings its shd.mdb into an older
 * or damaged state through Connection or test::execute, closes the connections and then upgrades
 * the file by its path. The SchemaUpgrade that comes back is held against the file itself, read
 * through names, scalar, keptTotals and ledgerTotals. Closing comes first because SQLite takes a
 * file out of write-ahead logging only while no other connection has it open. Tests of failures
 * and stops compare the file's hash, or its rows and journal mode, with what was there before.
 */
#include "common/documentnumber.h"
#include "common/schemaupgrade.h"
#include "platform/ado.h"
#include "platform/sqlitehandle.h"
#include "tests/support/flushrecorder.h"
#include "tests/support/testfolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <sqlite3.h>

using namespace jxc;

namespace {

// The names come in the order of deliveredSchema(), and one test relies on that: it compares them
// unsorted with indexesAdded. The pattern takes the word right after INDEX, with or without
// UNIQUE, so statements that make tables or triggers fall through.
QStringList schemaIndexNames()
{
    QStringList names;
    const QRegularExpression re(QStringLiteral(R"(^CREATE\s+(?:UNIQUE\s+)?INDEX\s+(\w+))"),
                                QRegularExpression::CaseInsensitiveOption);
    for (const QString &st : deliveredSchema())
        if (const auto m = re.match(st); m.hasMatch())
            names << m.captured(1);
    return names;
}

// Takes "index" or "trigger", as sqlite_master spells its types. The indexes SQLite makes by
// itself for a constraint have a Null sql there and are left out, so the result can be compared
// with the names the schema spells out. The list is sorted by name, so an expected list must be
// sorted too.
QStringList names(const QString &type)
{
    Connection db;
    db.Open();
    QStringList out;
    for (Recordset rs =
             db.Query(QStringLiteral("select name from sqlite_master where type = ? and sql is not null "
                                     "order by name"),
                      {type});
         !rs.Eof(); rs.MoveNext())
        out << rs.Text(QStringLiteral("name"));
    return out;
}

// The statement has to name its result column v. The first row's value comes back as text, which
// is why callers compare numbers with strings such as "4".
QString scalar(const QString &sql)
{
    Connection db;
    db.Open();
    return db.Query(sql).Text(QStringLiteral("v"));
}

// An empty array means the file could not be opened; a real SHA-256 digest has 32 bytes. The hash
// covers the one file named, so commits still sitting in a -wal file beside it do not show.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The customer and staff totals as "name:receivable:received:profit" of the kept tables, or of
// the whole ledger.
QString keptTotals()
{
    // A customer's entry is name:receivable:received:rows, a staff member's is
    // /name:profit:amounts:rows, the slash keeping the two kinds apart. A total is held in two
    // columns that count only when added together. A Null name becomes "-", while an empty one
    // stays empty, so the two groups remain distinct. Two decimals hide rounding noise, and the
    // ordering lets the string be compared whole with ledgerTotals().
    return scalar(QStringLiteral(
        "select group_concat(v, ' ') as v from (select coalesce(k.kehu, '-') || ':' || printf('%.2f', "
        "k.yingshou + k.yingshoubu) || ':' || printf('%.2f', k.yishou + k.yishoubu) || ':' || k.hangshu as v "
        "from kehuheji k union all select '/' || coalesce(y.yuangong, '-') || ':' || printf('%.2f', y.y2 + "
        "y.y2bu) || ':' || y.y2shu || ':' || y.hangshu from yuangongheji y order by 1)"));
}

// Works the same string out afresh from the xianjin rows, so equality with keptTotals() shows that
// the triggers or the refill did their sums right. The format and order of both queries must
// change together.
QString ledgerTotals()
{
    // Text that is no number casts to 0, and a missing amount adds nothing. total() gives 0.0 for
    // a group with no profit at all, where sum() would give Null and break the string. count(y2)
    // skips Nulls and count(*) does not: 张三 has the profits 2.25 and Null over two rows, which
    // gives /张三:2.25:1:2.
    return scalar(QStringLiteral(
        "select group_concat(v, ' ') as v from (select coalesce(kehu, '-') || ':' || printf('%.2f', "
        "sum(coalesce(cast(yingshou as real), 0))) || ':' || printf('%.2f', sum(coalesce(cast(yishou as "
        "real), 0))) || ':' || count(*) as v from xianjin group by kehu union all select '/' || "
        "coalesce(yuangong, '-') || ':' || printf('%.2f', total(cast(y2 as real))) || ':' || count(y2) || "
        "':' || count(*) from xianjin group by yuangong order by 1)"));
}

// Four rows chosen for their edges: a customer with two rows, one lacking an amount; a Null
// customer with an amount that is no number; a Null and an empty staff name; a staff row without
// profit. 甲 comes to 10.5 + 3 = 13.50 receivable and 10.00 received over 2 rows.
void ledgerRows()
{
    test::execute(QStringLiteral(
        "insert into xianjin (kehu, yingshou, yishou, yuangong, y2) values ('甲', '10.5', '10', '张三', "
        "'2.25'), ('甲', '3', NULL, NULL, NULL), (NULL, 'abc', '7', '', '1'), ('乙', '0.1', '0.2', '张三', "
        "NULL)"));
}

// A database as the first versions made it: no lookup index, no count of used numbers, no kept
// ledger totals.
void makeItOld()
{
    Connection db;
    db.Open();
    // The indexes go before the tables below: dropping a table takes its indexes with it, and a
    // later drop of one by name would then fail.
    for (const QString &index : schemaIndexNames())
        db.Execute(QStringLiteral("drop index ") + index);
    // These go before any row is written. They sit on bianhao and xianjin but write to the three
    // tables dropped next, so an insert with them still in place would fail for want of its
    // target.
    for (const char *trigger :
         {"bianhao_count_insert", "bianhao_count_delete", "bianhao_count_update", "xianjin_totals_insert",
          "xianjin_totals_delete", "xianjin_debt_update", "xianjin_profit_update"})
        db.Execute(QStringLiteral("drop trigger ") + QString::fromLatin1(trigger));
    db.Execute(QStringLiteral("drop table bianhaoshu"));
    db.Execute(QStringLiteral("drop table kehuheji"));
    db.Execute(QStringLiteral("drop table yuangongheji"));
    ledgerRows();
    // Five rows in the end with the Null one below, but four distinct numbers: 000001, 000002,
    // 000007 and Null. The repeated 000002 tells a count of distinct numbers from a count of rows.
    for (const char *n : {"000001", "000002", "000002", "000007"})
        db.Execute(QStringLiteral("insert into bianhao (bianhao) values (?)"), {QString::fromLatin1(n)});
    db.Execute(QStringLiteral("insert into bianhao (bianhao) values (null)"));
}

// While it lives, SQLite opens a rollback journal once; every later one fails to open, as on a
// disk that has just filled.
class OneJournalOnly
{
public:
    // Starts from a copy of the default VFS, so the size of its file objects and the methods not
    // replaced here remain those of the system. Registering it with 1 makes it the default, which
    // brings in databases opened without naming a VFS.
    OneJournalOnly() : m_system(sqlite3_vfs_find(nullptr)), m_vfs(*m_system)
    {
        m_vfs.zName = "jxc-one-journal";
        m_vfs.pAppData = this;
        // SQLite wants a plain function pointer, so the lambda captures nothing and finds its
        // object through pAppData.
        m_vfs.xOpen = [](sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags) {
            auto *self = static_cast<OneJournalOnly *>(vfs->pAppData);
            // The count moves only for a main rollback journal; databases and write-ahead logs
            // pass straight on. The first journal makes it 1 and opens, the second makes it 2 and
            // fails.
            if ((flags & SQLITE_OPEN_MAIN_JOURNAL) && ++self->m_journals > 1) {
                // With pMethods null SQLite does not call xClose on a file that was not opened.
                file->pMethods = nullptr;
                return SQLITE_CANTOPEN;
            }
            // The system's own VFS is handed on rather than the copy, whose pAppData now points at
            // this object and not at what the system's xOpen may expect there.
            return self->m_system->xOpen(self->m_system, name, file, flags, outFlags);
        };
        sqlite3_vfs_register(&m_vfs, 1);
    }
    // The system VFS is registered once more to make it the default again. Databases opened
    // through this object must be closed by now, since SQLite keeps a pointer to the VFS for as
    // long as a handle is open.
    ~OneJournalOnly()
    {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(m_system, 1);
    }
    // SQLite holds the address of m_vfs, and m_vfs holds the address of this object, so a copy
    // would point back at the first one.
    OneJournalOnly(const OneJournalOnly &) = delete;
    OneJournalOnly &operator=(const OneJournalOnly &) = delete;

private:
    sqlite3_vfs *m_system;
    sqlite3_vfs m_vfs;
    int m_journals = 0;
};

} // namespace

// QtTest runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the test of the same name. Tests that need a database create their own
// TestProgramFolder, so none depends on what an earlier one left. The folder is declared ahead of
// any Connection in the test body, and so outlives it.
class tst_schemaupgrade : public QObject
{
    Q_OBJECT

private slots:
    void anOldDatabaseGetsTheIndexesAndTheCount();
    void aCurrentDatabaseIsOnlyRead();
    void aDatabaseWithoutTheLedgersCoveringIndexesGetsThem();
    void aDatabaseWithoutThePurchaseHistoryIndexGetsIt();
    void aPartlyKeptCountIsMadeWholeAndRefilled();
    void aPartlyKeptLedgerTotalIsMadeWholeAndRefilled();
    void aWriteAheadLogFileGoesBackToTheRollbackJournal();
    void anIndexOfAMissingTableIsLeftOut();
    void aFailingStatementLeavesTheFileAsItWas();
    void aFailureAfterTheJournalChangeLeavesTheWriteAheadLog();
    void aFailureLeavesTheLogsCommitsInTheFileItself();
    void aLogThatCannotBeSetBackLeavesTheRollbackJournal();
    void aTotalPastTheLargestNumberIsHeldSoARefillSettles();
    void anEarlierVersionsTriggersAreMadeAgain_data();
    void anEarlierVersionsTriggersAreMadeAgain();
    void everyEarlierTriggerTextIsTheSystemsOwn();
    void aSystemIndexWithoutItsUniqueIsMadeAgain();
    void theUpgradeIsDoneOnlyOnceItsFolderIsFlushed();
    void theBusyNoticeComesOnlyForWork();
    void anUpgradeBetweenTheLookAndTheLockIsNotMadeAgain();
    void aStopAtAnyStepLeavesTheFileAsItWas_data();
    void aStopAtAnyStepLeavesTheFileAsItWas();
    void aStopAskedWhileAStatementRunsEndsIt();
};

// The whole upgrade of the oldest kind of file: indexes, number count and ledger totals in one
// run. It then writes more rows to see that the new triggers carry on from the filled values, and
// upgrades once more to see that nothing is left to do.
void tst_schemaupgrade::anOldDatabaseGetsTheIndexesAndTheCount()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    makeItOld();
    QVERIFY(names(QStringLiteral("index")).isEmpty());
    closeAllConnections();

    const SchemaUpgrade done = upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb")));
    QVERIFY2(done.ok(), qPrintable(done.error));
    QVERIFY(done.countAdded);
    QVERIFY(done.totalsAdded);
    QVERIFY(!done.journalReset);
    QStringList expected = schemaIndexNames();
    // Guards the comparison that follows: if the pattern in schemaIndexNames() matched nothing,
    // two empty lists would agree.
    QVERIFY(expected.size() > 20);
    // Compared before the sort, so the order in which the indexes were made has to be the schema's
    // own.
    QCOMPARE(done.indexesAdded, expected);
    expected.sort();
    QCOMPARE(names(QStringLiteral("index")), expected);
    QCOMPARE(names(QStringLiteral("trigger")),
             (QStringList{QStringLiteral("bianhao_count_delete"), QStringLiteral("bianhao_count_insert"),
                          QStringLiteral("bianhao_count_update"), QStringLiteral("xianjin_debt_update"),
                          QStringLiteral("xianjin_profit_update"), QStringLiteral("xianjin_totals_delete"),
                          QStringLiteral("xianjin_totals_insert")}));
    // The totals filled from the ledger, and kept from now on.
    QCOMPARE(keptTotals(),
             QStringLiteral(
                 "-:0.00:7.00:1 /-:0.00:0:1 /:1.00:1:1 /张三:2.25:1:2 乙:0.10:0.20:1 甲:13.50:10.00:2"));
    QCOMPARE(keptTotals(), ledgerTotals());
    test::execute(
        QStringLiteral("insert into xianjin (kehu, yingshou, yuangong, y2) values ('乙', '5', '张三', '1')"));
    // Moves a row from one customer to another: the total for the Null name must lose it and a new
    // one for 丙 must gain it.
    test::execute(QStringLiteral("update xianjin set kehu = '丙' where kehu is null"));
    QCOMPARE(keptTotals(), ledgerTotals());
    // Four distinct numbers, the Null one included, and the triggers keep it from now on.
    QCOMPARE(scalar(QStringLiteral("select shu as v from bianhaoshu where id = 1")), QStringLiteral("4"));
    {
        Connection db;
        db.Open();
        db.Execute(QStringLiteral("insert into bianhao (bianhao) values ('000008')"));
        QCOMPARE(countUsedNumbers(db), 5);
        QCOMPARE(scalar(QStringLiteral("select shu as v from bianhaoshu where id = 1")), QStringLiteral("5"));
    }
    closeAllConnections();
    // Done once: the next start finds nothing to do.
    const SchemaUpgrade again = upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb")));
    QVERIFY(again.ok());
    QVERIFY(!again.changed());
}

// Drops just these two indexes, so indexesAdded must name them and no others. The list is written
// in sorted order because the added names are sorted before the comparison.
void tst_schemaupgrade::aDatabaseWithoutTheLedgersCoveringIndexesGetsThem()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QStringList covering{QStringLiteral("idx_xianjin_kehu_amounts"),
                               QStringLiteral("idx_xianjin_yuangong_y2")};
    {
        Connection db;
        db.Open();
        for (const QString &index : covering)
            db.Execute(QStringLiteral("drop index ") + index);
    }
    closeAllConnections();

    const SchemaUpgrade done = upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb")));
    QVERIFY2(done.ok(), qPrintable(done.error));
    QStringList added = done.indexesAdded;
    added.sort();
    QCOMPARE(added, covering);
    // The debts and the staff profit are read from them alone.
    Connection db;
    db.Open();
    // SQLite says COVERING INDEX in a plan when the query is answered from the index without going
    // to the table. An index lacking one of the summed columns would still serve the grouping but
    // lose that word.
    QVERIFY(db.Query(QStringLiteral("explain query plan select kehu, sum(cast(yingshou as real)), "
                                    "sum(cast(yishou as real)) from xianjin group by kehu order by kehu"))
                .Text(QStringLiteral("detail"))
                .contains(QStringLiteral("COVERING INDEX idx_xianjin_kehu_amounts")));
    QVERIFY(db.Query(QStringLiteral("explain query plan select yuangong, sum(cast(y2 as real)) from xianjin "
                                    "group by yuangong"))
                .Text(QStringLiteral("detail"))
                .contains(QStringLiteral("COVERING INDEX idx_xianjin_yuangong_y2")));
}

// Checks both that the index comes back and that the query it exists for really uses it, since an
// index with the right name but other columns would pass the first check alone.
void tst_schemaupgrade::aDatabaseWithoutThePurchaseHistoryIndexGetsIt()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QString index = QStringLiteral("idx_jinhuo_pinming_shijian");
    test::execute(QStringLiteral("drop index ") + index);
    closeAllConnections();

    const SchemaUpgrade done = upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb")));
    QVERIFY2(done.ok(), qPrintable(done.error));
    QCOMPARE(done.indexesAdded, QStringList{index});
    // A product's newest purchase is the first entry of its run: its lines are not sorted.
    Connection db;
    db.Open();
    QStringList plan;
    // The plan is read to its last row because SQLite reports a sort on a row of its own, after
    // the one that names the index. A TEMP B-TREE there would mean that the matching lines are
    // gathered and sorted before the newest is known.
    for (Recordset rs =
             db.Query(QStringLiteral("explain query plan select danjia from jinhuo where pinming = ? "
                                     "order by shijian desc, id desc limit 1"),
                      {QStringLiteral("钉")});
         !rs.Eof(); rs.MoveNext())
        plan << rs.Text(QStringLiteral("detail"));
    QVERIFY2(plan.join(u' ').contains(QStringLiteral("INDEX ") + index), qPrintable(plan.join(u'/')));
    QVERIFY2(!plan.join(u' ').contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan.join(u'/')));
}

// A file that lacks nothing must not be written at all. The hash shows that the bytes are the
// same, and the modification time would also give away a rewrite with identical content.
void tst_schemaupgrade::aCurrentDatabaseIsOnlyRead()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    test::execute(QStringLiteral("insert into bianhao (bianhao) values ('000001')"));
    closeAllConnections();
    const QString path = folder.file(QStringLiteral("shd.mdb"));
    const QByteArray before = fileHash(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    const SchemaUpgrade done = upgradeDatabaseFile(path);
    QVERIFY2(done.ok(), qPrintable(done.error));
    QVERIFY(!done.changed());
    QCOMPARE(fileHash(path), before);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
}

// One missing trigger is enough to distrust the count. Both inserts are counted, giving 2; the
// delete goes unseen, so 2 stays while one number is left. Putting the trigger back without
// refilling would carry that error on, hence the check for 1 after the upgrade.
void tst_schemaupgrade::aPartlyKeptCountIsMadeWholeAndRefilled()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    {
        Connection db;
        db.Open();
        db.Execute(QStringLiteral("drop trigger bianhao_count_delete"));
        // Deleted while no trigger kept the count: the count is stale now.
        db.Execute(QStringLiteral("insert into bianhao (bianhao) values ('000001')"));
        db.Execute(QStringLiteral("insert into bianhao (bianhao) values ('000002')"));
        db.Execute(QStringLiteral("delete from bianhao where bianhao = '000001'"));
    }
    QCOMPARE(scalar(QStringLiteral("select shu as v from bianhaoshu")), QStringLiteral("2"));
    closeAllConnections();
    const SchemaUpgrade done = upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb")));
    QVERIFY2(done.ok(), qPrintable(done.error));
    QVERIFY(done.countAdded);
    QVERIFY(!done.totalsAdded);
    QVERIFY(done.indexesAdded.isEmpty());
    QCOMPARE(scalar(QStringLiteral("select shu as v from bianhaoshu where id = 1")), QStringLiteral("1"));
    // Three triggers for the number count and four for the ledger totals.
    QCOMPARE(names(QStringLiteral("trigger")).size(), 7);
}

// The same for the ledger. After the delete the kept tables still hold 乙:0.10:0.20:1 and two rows
// for 张三, while the ledger has no 乙 and one row for 张三. A refill has to drop the customer's entry
// altogether, not merely set it to zero.
void tst_schemaupgrade::aPartlyKeptLedgerTotalIsMadeWholeAndRefilled()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    ledgerRows();
    test::execute(QStringLiteral("drop trigger xianjin_totals_delete"));
    // Deleted while no trigger kept the totals: they are stale now.
    test::execute(QStringLiteral("delete from xianjin where kehu = '乙'"));
    QVERIFY(keptTotals() != ledgerTotals());
    closeAllConnections();
    const SchemaUpgrade done = upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb")));
    QVERIFY2(done.ok(), qPrintable(done.error));
    QVERIFY(done.totalsAdded);
    // The number count and the ledger totals are judged apart: damage to one does not cause the
    // other to be refilled.
    QVERIFY(!done.countAdded);
    QVERIFY(done.indexesAdded.isEmpty());
    QCOMPARE(keptTotals(), ledgerTotals());
    QVERIFY(!keptTotals().contains(QStringLiteral("乙")));
    QCOMPARE(names(QStringLiteral("trigger")).size(), 7);
}

// A file in write-ahead mode that lacks nothing else still counts as work: it is set back and
// reported through journalReset.
void tst_schemaupgrade::aWriteAheadLogFileGoesBackToTheRollbackJournal()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    {
        Connection db;
        db.Open();
        db.Query(QStringLiteral("pragma journal_mode = wal"));
        db.Execute(QStringLiteral("insert into bianhao (bianhao) values ('000001')"));
    }
    closeAllConnections();
    {
        Connection db;
        db.Open();
        QCOMPARE(db.Query(QStringLiteral("pragma journal_mode")).Text(QStringLiteral("journal_mode")),
                 QStringLiteral("wal"));
    }
    closeAllConnections();
    const QString path = folder.file(QStringLiteral("shd.mdb"));
    const SchemaUpgrade done = upgradeDatabaseFile(path);
    QVERIFY2(done.ok(), qPrintable(done.error));
    QVERIFY(done.journalReset);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
    Connection db;
    db.Open();
    QCOMPARE(db.Query(QStringLiteral("pragma journal_mode")).Text(QStringLiteral("journal_mode")),
             QStringLiteral("delete"));
}

// With the jinhuo table gone its indexes cannot be made, yet that is not an error: the upgrade
// passes over them and makes the rest.
void tst_schemaupgrade::anIndexOfAMissingTableIsLeftOut()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    makeItOld();
    test::execute(QStringLiteral("drop table jinhuo"));
    closeAllConnections();
    const SchemaUpgrade done = upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb")));
    QVERIFY2(done.ok(), qPrintable(done.error));
    // Without this the loop below would pass on an empty list.
    QVERIFY(!done.indexesAdded.isEmpty());
    for (const QString &index : done.indexesAdded)
        QVERIFY2(!index.startsWith(QStringLiteral("idx_jinhuo")), qPrintable(index));
    QVERIFY(names(QStringLiteral("index")).contains(QStringLiteral("idx_songhuodan_bianhao")));
}

// The table exists here but lacks a column, which unlike a missing table makes the upgrade fail.
// Everything done before the failing statement is rolled back, so the hash is the same and no
// index remains. The file starts in rollback mode, so no change of journal touches it beforehand.
void tst_schemaupgrade::aFailingStatementLeavesTheFileAsItWas()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    makeItOld();
    // A catalogue without the column an index needs: that index cannot be made.
    test::execute(QStringLiteral("drop table pinming"));
    test::execute(QStringLiteral("create table pinming (id INTEGER PRIMARY KEY, pinming TEXT)"));
    closeAllConnections();
    const QString path = folder.file(QStringLiteral("shd.mdb"));
    const QByteArray before = fileHash(path);
    const SchemaUpgrade done = upgradeDatabaseFile(path);
    QVERIFY(!done.ok());
    QVERIFY2(done.error.contains(QStringLiteral("表或列与本版本的不符")), qPrintable(done.error));
    QCOMPARE(fileHash(path), before);
    QVERIFY(names(QStringLiteral("index")).isEmpty());
}

// The same failing catalogue, but in a file that uses the write-ahead log. The mode has already
// been changed when the index fails, and it must be put back, with journalReset false because the
// change did not last. The row count is 5 from makeItOld() plus the one inserted here.
void tst_schemaupgrade::aFailureAfterTheJournalChangeLeavesTheWriteAheadLog()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    makeItOld();
    test::execute(QStringLiteral("drop table pinming"));
    test::execute(QStringLiteral("create table pinming (id INTEGER PRIMARY KEY, pinming TEXT)"));
    {
        Connection db;
        db.Open();
        db.Query(QStringLiteral("pragma journal_mode = wal"));
        db.Execute(QStringLiteral("insert into bianhao (bianhao) values ('000009')"));
    }
    closeAllConnections();
    const QString path = folder.file(QStringLiteral("shd.mdb"));
    const SchemaUpgrade done = upgradeDatabaseFile(path);
    QVERIFY(!done.ok());
    QVERIFY(!done.journalReset);
    Connection db;
    db.Open();
    QCOMPARE(db.Query(QStringLiteral("pragma journal_mode")).Text(QStringLiteral("journal_mode")),
             QStringLiteral("wal"));
    QVERIFY(names(QStringLiteral("index")).isEmpty());
    QCOMPARE(scalar(QStringLiteral("select count(*) as v from bianhao")), QStringLiteral("6"));
}

// The change of journal writes what the log holds into the file itself before the transaction
// begins, and no rollback takes that back: the file's rows are as they were, and so is its mode,
// but its bytes are not, and the log is gone.
void tst_schemaupgrade::aFailureLeavesTheLogsCommitsInTheFileItself()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    makeItOld();
    test::execute(QStringLiteral("drop table pinming"));
    test::execute(QStringLiteral("create table pinming (id INTEGER PRIMARY KEY, pinming TEXT)"));
    const QString path = folder.file(QStringLiteral("shd.mdb"));
    const QString log = path + QStringLiteral("-wal");
    {
        Connection db;
        db.Open();
        db.Query(QStringLiteral("pragma journal_mode = wal"));
        db.Execute(QStringLiteral("insert into bianhao (bianhao) values ('000009')"));
        // The file and its log as a program killed now would leave them.
        QVERIFY(QFile::copy(path, path + QStringLiteral(".kept")));
        QVERIFY(QFile::copy(log, log + QStringLiteral(".kept")));
    }
    closeAllConnections();
    for (const QString &file : {path, log}) {
        QFile::remove(file);
        QVERIFY(QFile::rename(file + QStringLiteral(".kept"), file));
    }
    // A log with content is what this test rests on; with an empty one there would be no commits
    // to move into the file.
    QVERIFY(QFileInfo(log).size() > 0);
    const QByteArray before = fileHash(path);

    const SchemaUpgrade done = upgradeDatabaseFile(path);
    QVERIFY(!done.ok());
    QVERIFY(!done.journalReset);
    QVERIFY(!QFileInfo::exists(log));
    QVERIFY(fileHash(path) != before);
    Connection db;
    db.Open();
    QCOMPARE(db.Query(QStringLiteral("pragma journal_mode")).Text(QStringLiteral("journal_mode")),
             QStringLiteral("wal"));
    QCOMPARE(scalar(QStringLiteral("select count(*) as v from bianhao where bianhao = '000009'")),
             QStringLiteral("1"));
    QVERIFY(names(QStringLiteral("index")).isEmpty());
}

// The change to the rollback journal takes the one journal there is; the upgrade's transaction
// then fails, and so does the change back.
void tst_schemaupgrade::aLogThatCannotBeSetBackLeavesTheRollbackJournal()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    makeItOld();
    test::execute(QStringLiteral("pragma journal_mode = wal"));
    closeAllConnections();
    SchemaUpgrade done;
    {
        // The block ends the one-journal disk before the checks, so the connections opened
        // afterwards go through the system's VFS.
        OneJournalOnly disk;
        done = upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb")));
    }
    QVERIFY(!done.ok());
    // The failed upgrade still reports the reset, because the file really stays in the rollback
    // mode. The flag tells the mode the file was left in and not whether the upgrade succeeded.
    QVERIFY(done.journalReset);
    QVERIFY(done.indexesAdded.isEmpty());
    Connection db;
    db.Open();
    QCOMPARE(db.Query(QStringLiteral("pragma journal_mode")).Text(QStringLiteral("journal_mode")),
             QStringLiteral("delete"));
    QVERIFY(names(QStringLiteral("index")).isEmpty());
    QCOMPARE(scalar(QStringLiteral("select count(*) as v from bianhao")), QStringLiteral("5"));
}

// Two amounts of 1e308 for one customer and one staff member: the sums stop at the largest
// number, as the triggers keep them and as a refill gives them, so a start after the refill
// finds them finite and only reads.
void tst_schemaupgrade::aTotalPastTheLargestNumberIsHeldSoARefillSettles()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    ledgerRows();
    test::execute(QStringLiteral("insert into xianjin (kehu, yingshou, yishou, yuangong, y2) values ('丙', "
                                 "'1e308', '-1e308', '李四', '1e308'), ('丙', '1e308', '-1e308', '李四', "
                                 "'1e308')"));
    // The two parts of a total are added before the comparison. Two receivables of 1e308 would
    // make 2e308, past the largest double of about 1.797e308, so the total must equal that limit,
    // and the received side its negative.
    const auto held = [] {
        return scalar(QStringLiteral(
                   "select (select yingshou + yingshoubu = 1.7976931348623157e308 and yishou + yishoubu = "
                   "-1.7976931348623157e308 and hangshu = 2 from kehuheji where kehu = '丙') and (select y2 "
                   "+ "
                   "y2bu = 1.7976931348623157e308 from yuangongheji where yuangong = '李四') as v")) == u"1";
    };
    // Looks at the parts one by one, where held() sees only their sums: an infinite part would
    // exceed the limit and be counted.
    const auto finite = [] {
        return scalar(QStringLiteral(
                   "select count(*) as v from kehuheji where not (abs(yingshou) <= 1.7976931348623157e308 "
                   "and abs(yingshoubu) <= 1.7976931348623157e308 and abs(yishou) <= 1.7976931348623157e308 "
                   "and abs(yishoubu) <= 1.7976931348623157e308)")) == u"0" &&
               scalar(QStringLiteral("select count(*) as v from yuangongheji where not (abs(y2) <= "
                                     "1.7976931348623157e308 and abs(y2bu) <= 1.7976931348623157e308)")) ==
                   u"0";
    };
    QVERIFY(finite());
    QVERIFY(held());
    closeAllConnections();
    // The first settling check: the totals as the triggers left them give the upgrade no reason to
    // write.
    QVERIFY(!upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb"))).changed());
    // A file from outside: its totals refilled from the rows, held alike.
    UpgradeOptions outside;
    // Forces the refill although nothing is missing, so the sums are worked out from the rows
    // instead of step by step by the triggers.
    outside.rebuildDerived = true;
    const SchemaUpgrade done = upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb")), outside);
    QVERIFY2(done.ok(), qPrintable(done.error));
    QVERIFY(done.totalsAdded);
    QVERIFY(finite());
    QVERIFY(held());
    closeAllConnections();
    QVERIFY(!upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb"))).changed());
}

// The damage statements run in order, the first pushing a sum out of range and the second trying
// to take the amount out again. In the first row 1e999 reads as infinity; subtracting it later
// gives infinity minus infinity, which is no number and which SQLite stores as Null. Correcting
// the ledger row therefore does not mend the total.
void tst_schemaupgrade::anEarlierVersionsTriggersAreMadeAgain_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("damage");
    QTest::newRow("1: an amount of 1e999 made its sum infinite")
        << 1
        << QStringList{
               QStringLiteral("insert into xianjin (kehu, yingshou, yishou, yuangong, y2) values ('甲', "
                              "'1e999', '0', '张三', '0')"),
               QStringLiteral("update xianjin set yingshou = '0' where yingshou = '1e999'")};
    QTest::newRow("2: two amounts of 1e308 ran the sum past the largest number")
        << 2
        << QStringList{
               QStringLiteral("insert into xianjin (kehu, yingshou, yuangong, y2) values ('丙', '1e308', "
                              "'李四', '1e308'), ('丙', '1e308', '李四', '1e308')"),
               QStringLiteral("delete from xianjin where id = (select max(id) from xianjin)")};
}

// A file of an earlier version, its triggers as that version delivered them: an amount its
// triggers took badly left a total Null for good, every start refilling it. The upgrade makes
// the triggers as the schema has them and refills the totals once; the next start only reads.
void tst_schemaupgrade::anEarlierVersionsTriggersAreMadeAgain()
{
    QFETCH(int, version);
    QFETCH(QStringList, damage);
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const auto earlier = test::earlierLedgerTriggers(version);
    QCOMPARE(earlier.size(), 4);
    // The earlier triggers are in place before any ledger row is written, so the rows and the
    // damage both pass through them.
    for (const auto &[name, statement] : earlier) {
        test::execute(QStringLiteral("drop trigger ") + name);
        test::execute(statement);
    }
    ledgerRows();
    for (const QString &st : std::as_const(damage))
        test::execute(st);
    // Confirms that the damage took hold, in one customer's total, before the upgrade is asked to
    // mend it.
    QCOMPARE(
        scalar(QStringLiteral("select count(*) as v from kehuheji where yingshou is null or yingshoubu is "
                              "null")),
        QStringLiteral("1"));
    closeAllConnections();
    const SchemaUpgrade done = upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb")));
    QVERIFY2(done.ok(), qPrintable(done.error));
    QVERIFY(done.totalsAdded);
    QVERIFY(!done.countAdded);
    // The schema's statement is found by the trigger's name with a space after it, so a longer
    // name that begins alike does not match. The search result is used as it is: the name must
    // occur in the schema. Both texts are normalised before they are compared.
    for (const auto &[name, statement] : earlier)
        QCOMPARE(normalisedSql(scalar(
                     QStringLiteral("select sql as v from sqlite_master where name = '%1'").arg(name))),
                 normalisedSql(*std::find_if(deliveredSchema().cbegin(), deliveredSchema().cend(),
                                             [&](const QString &st) { return st.contains(name + u' '); })));
    QCOMPARE(keptTotals(), ledgerTotals());
    // Changes a receivable and a profit in one statement, to see that the remade triggers for both
    // kinds of total work on the refilled values.
    test::execute(QStringLiteral("update xianjin set yingshou = '4', y2 = '1' where kehu = '甲'"));
    QCOMPARE(keptTotals(), ledgerTotals());
    closeAllConnections();
    QVERIFY(!upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb"))).changed());
}

// The restore takes a system trigger in every text a version delivered, and no other.
void tst_schemaupgrade::everyEarlierTriggerTextIsTheSystemsOwn()
{
    // The name must be one the delivered schema has, since the result of the search is used
    // without a test for the end.
    const auto schemaOf = [](const QString &name) {
        return *std::find_if(deliveredSchema().cbegin(), deliveredSchema().cend(),
                             [&](const QString &st) { return st.contains(name + u' '); });
    };
    for (int version = 1; version <= test::earlierLedgerTriggerVersions(); ++version) {
        const auto earlier = test::earlierLedgerTriggers(version);
        QCOMPARE(earlier.size(), 4);
        for (const auto &[name, statement] : earlier) {
            QVERIFY2(isSystemTriggerForm(statement, schemaOf(name)), qPrintable(name));
            // The earlier text must differ from today's, or accepting it would prove nothing about
            // earlier versions.
            QVERIFY(normalisedSql(statement) != normalisedSql(schemaOf(name)));
            // Another trigger's text, or this one changed, is not.
            for (const auto &[other, otherStatement] : earlier)
                if (other != name)
                    QVERIFY(!isSystemTriggerForm(otherStatement, schemaOf(name)));
            // One changed number is enough to make a text foreign. A trigger's text has to contain
            // one of the two phrases: otherwise nothing would be replaced and the check would meet
            // the very statement accepted above.
            QString changed = statement;
            changed.replace(QStringLiteral("hangshu + 1"), QStringLiteral("hangshu + 2"));
            changed.replace(QStringLiteral("hangshu - 1"), QStringLiteral("hangshu - 2"));
            QVERIFY(!isSystemTriggerForm(changed, schemaOf(name)));
        }
    }
}

// An index of the system's name made without its UNIQUE let a second row of one customer in: it
// is made again as the schema has it, after the totals were refilled to one row a customer.
void tst_schemaupgrade::aSystemIndexWithoutItsUniqueIsMadeAgain()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    ledgerRows();
    // Same name, but not unique, so the second row for 甲 below is let in. A check by name alone
    // would find this index present and leave it.
    test::execute(QStringLiteral("drop index idx_kehuheji_kehu"));
    test::execute(QStringLiteral("create index idx_kehuheji_kehu on kehuheji (kehu)"));
    test::execute(
        QStringLiteral("insert into kehuheji (kehu, yingshou, yingshoubu, yishou, yishoubu, hangshu) "
                       "values ('甲', 5, 0, 0, 0, 1)"));
    QVERIFY(keptTotals() != ledgerTotals());
    closeAllConnections();
    const SchemaUpgrade done = upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb")));
    QVERIFY2(done.ok(), qPrintable(done.error));
    QVERIFY(done.totalsAdded);
    QCOMPARE(done.indexesAdded, QStringList{QStringLiteral("idx_kehuheji_kehu")});
    QVERIFY(scalar(QStringLiteral("select sql as v from sqlite_master where name = 'idx_kehuheji_kehu'"))
                .startsWith(QStringLiteral("CREATE UNIQUE INDEX")));
    QCOMPARE(keptTotals(), ledgerTotals());
    closeAllConnections();
    QVERIFY(!upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb"))).changed());
}

// The upgrade commits as a payment does: once its journal is gone, the folder is flushed.
void tst_schemaupgrade::theUpgradeIsDoneOnlyOnceItsFolderIsFlushed()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    makeItOld();
    closeAllConnections();
    const QString journal = folder.file(QStringLiteral("shd.mdb-journal"));
    // Set up before the upgrade starts, so it sees the flushes made along the way and whether the
    // journal existed at each.
    test::FlushRecorder flushes({journal});
    QVERIFY(upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb"))).ok());
    const QList<test::FlushRecorder::Flush> ofFolder = flushes.of(folder.path());
    QVERIFY(!ofFolder.isEmpty());
    // Deleting the journal is what commits the transaction, and that deletion is lasting only once
    // the folder is flushed. Earlier flushes may see the journal; the last one must not.
    QVERIFY2(!ofFolder.last().present.contains(journal),
             "the folder was last flushed with the journal in it");
}

// beforeWriting is called once for an upgrade that will write, and not at all when the file is
// current. The same options serve both runs, so told goes from 0 to 0 and then to 1.
void tst_schemaupgrade::theBusyNoticeComesOnlyForWork()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    closeAllConnections();
    int told = 0;
    UpgradeOptions options;
    options.beforeWriting = [&told] { ++told; };
    QVERIFY(upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb")), options).ok());
    QCOMPARE(told, 0);
    makeItOld();
    closeAllConnections();
    QVERIFY(upgradeDatabaseFile(folder.file(QStringLiteral("shd.mdb")), options).ok());
    QCOMPARE(told, 1);
}

// Another program upgrades the file after this one has read what it lacks: this one reads
// again under its lock, finds nothing lacking and makes nothing a second time.
void tst_schemaupgrade::anUpgradeBetweenTheLookAndTheLockIsNotMadeAgain()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    makeItOld();
    closeAllConnections();
    const QString path = folder.file(QStringLiteral("shd.mdb"));
    SchemaUpgrade other;
    UpgradeOptions options;
    // The callback stands in for the other program: it runs a whole upgrade after the outer call
    // has looked and before it takes its lock. The inner call gets no options, so it does not call
    // back in turn.
    options.beforeWriting = [&] { other = upgradeDatabaseFile(path); };
    const SchemaUpgrade done = upgradeDatabaseFile(path, options);
    QVERIFY2(other.ok() && other.changed(), qPrintable(other.error));
    QVERIFY2(done.ok(), qPrintable(done.error));
    QVERIFY(done.indexesAdded.isEmpty());
    QVERIFY(!done.countAdded && !done.totalsAdded);
    QVERIFY(!upgradeDatabaseFile(path).changed());
}

// The steps an old file's upgrade says, in their order.
const QStringList kUpgradeSteps = {QStringLiteral("正在升级数据文件：建立索引……"),
                                   QStringLiteral("正在升级数据文件：重新统计用过的单据编号……"),
                                   QStringLiteral("正在升级数据文件：重新计算客户和员工的合计……"),
                                   QStringLiteral("正在升级数据文件：写到磁盘上……")};

// The row carries the step's index rather than its text, since the test needs the index to know
// which steps should have been said by then.
void tst_schemaupgrade::aStopAtAnyStepLeavesTheFileAsItWas_data()
{
    QTest::addColumn<int>("step");
    for (int i = 0; i < kUpgradeSteps.size(); ++i)
        QTest::addRow("%s", qPrintable(kUpgradeSteps.at(i))) << i;
}

// Refuses to go on at one chosen step, then repeats the upgrade without refusing. Even a stop at
// the last step, the writing to disk, must leave the same bytes and no journal behind.
void tst_schemaupgrade::aStopAtAnyStepLeavesTheFileAsItWas()
{
    QFETCH(int, step);
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    makeItOld();
    closeAllConnections();
    const QString path = folder.file(QStringLiteral("shd.mdb"));
    const QByteArray before = fileHash(path);
    QStringList told;
    UpgradeOptions options;
    options.rebuildDerived = true;
    options.keepGoing = [&](const QString &what) {
        // The question comes again with the same text during a long step, so repeats in a row are
        // recorded once.
        if (told.isEmpty() || told.last() != what)
            told << what;
        return what != kUpgradeSteps.at(step);
    };
    const SchemaUpgrade stopped = upgradeDatabaseFile(path, options);
    QVERIFY(stopped.cancelled);
    QVERIFY(!stopped.ok());
    // The step refused is itself recorded. With step 2 the list holds the first three texts, and
    // the fourth must not have been said.
    QCOMPARE(told, kUpgradeSteps.mid(0, step + 1));
    QCOMPARE(fileHash(path), before);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
    // Let go on, the same upgrade does it all.
    told.clear();
    options.keepGoing = [&](const QString &what) {
        if (told.isEmpty() || told.last() != what)
            told << what;
        return true;
    };
    const SchemaUpgrade done = upgradeDatabaseFile(path, options);
    QVERIFY2(done.ok(), qPrintable(done.error));
    QVERIFY(!done.cancelled);
    QCOMPARE(told, kUpgradeSteps);
}

// A statement of a long step is asked again while it runs: a stop ends it there.
void tst_schemaupgrade::aStopAskedWhileAStatementRunsEndsIt()
{
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    closeAllConnections();
    SqliteFile h;
    QVERIFY(h.open(folder.file(QStringLiteral("shd.mdb")), SQLITE_OPEN_READONLY));
    int asked = 0;
    // Agrees twice and refuses the third time. The object stays alive through the query below, as
    // it is what puts the question while the statement runs.
    const AskWhileRunning asking(h, [&asked] { return ++asked < 3; });
    // Without the stop it would count for hours.
    const QStringList counted = h.column("with recursive n(i) as (select 1 union all select i + 1 from n "
                                         "where i < 10000000000) select count(*) from n");
    // A stopped statement gives no rows, not a partial count. The number of questions stays at 3,
    // so after the refusal it was not asked again.
    QVERIFY(counted.isEmpty());
    QCOMPARE(asked, 3);
    QVERIFY(asking.cancelled());
}

// The tests need an event-capable application object but no windows, so they run without a
// display. The moc file is included because the Q_OBJECT class is defined in this source and not
// in a header.
QTEST_GUILESS_MAIN(tst_schemaupgrade)
#include "tst_schemaupgrade.moc"
