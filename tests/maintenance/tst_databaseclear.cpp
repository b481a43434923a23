/*
 * Exercises emptying the database, deleting the files of a folder and the check of a user's row,
 * against a temporary program folder. init builds that folder before a test and cleanup drops it,
 * so no test sees another's rows or files. The clearing tests summarise the database as one line
 * of text with filled, run clearDatabase and compare that line with the expected one. The summary
 * is read through other Connection objects than the one that did the clearing.
 */
#include "common/documentnumber.h"
#include "common/ledgertotals.h"
#include "maintenance/databaseclear.h"
#include "platform/ado.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

Connection opened()
{
    Connection db;
    db.Open();
    return db;
}

QStringList tables()
{
    // The names come from sqlite_master, so a table added to the schema is filled and counted here
    // without a change to the helpers. Names starting with sqlite belong to SQLite itself.
    QStringList out;
    Connection db = opened();
    for (Recordset rs =
             db.Query(u"select name from sqlite_master where type = 'table' and name not like 'sqlite%' "
                      "order by name"_s);
         !rs.Eof(); rs.MoveNext())
        out << rs.Text(u"name"_s);
    return out;
}

// Every table with a row or more, and the category rows, after the fixture is filled.
QString filled()
{
    QStringList out;
    Connection db = opened();
    for (const QString &t : tables()) {
        const QString n = db.Query(u"select count(*) as n from \"%1\""_s.arg(t)).Text(u"n"_s);
        // Empty tables are left out: a table wrongly kept shows up as an extra word, one wrongly
        // emptied as a missing word.
        if (n != u"0")
            out << t + u':' + n;
    }
    out << test::joinedRows(u"select shouhao as v from spfl order by id"_s);
    // The first two characters of the second level follow the category number: '01、毛巾' under 10
    // becomes 1001.
    out << test::joinedRows(u"select yijihao || substr(erjifenlei, 1, 2) as v from spfl2 order by id"_s);
    out << test::joinedRows(u"select shu as v from bianhaoshu"_s);
    return out.join(u' ');
}

// A row in every table, three used numbers, the categories 10 and 11 with a second level each.
void fillEveryTable()
{
    // These rows come on top of those a new database already has, which is why A later counts 2.
    // bianhaoshu is skipped because its one row holds the count, bianhao because it gets real
    // numbers below.
    for (const QString &t : tables())
        if (t != u"bianhaoshu" && t != u"bianhao")
            test::execute(u"insert into \"%1\" default values"_s.arg(t));
    test::execute(u"insert into bianhao (bianhao) values ('rq000001'), ('rq000002'), ('rq000003')"_s);
    // Both category tables are emptied first, so that only rows with known numbers are left to
    // compare.
    test::execute(u"delete from spfl"_s);
    test::execute(u"delete from spfl2"_s);
    test::execute(u"insert into spfl (shouhao, shangpinfenlei) values ('10', '日用'), ('11', '文具')"_s);
    test::execute(u"insert into spfl2 (yijihao, erjifenlei) values ('10', '01、毛巾'), ('11', '01、笔'), "
                  "('10', '02、牙刷')"_s);
}

void writeFile(const QString &path)
{
    QFile f(path);
    // QVERIFY returns from this helper alone; a test that calls it runs on after a failure.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("jpg");
}

QStringList entries(const QString &folder)
{
    // Hidden and System are asked for so that dot files and broken links cannot be overlooked.
    // Sorting by name keeps the comparison stable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class tst_databaseclear : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clearLeavesTheDatabaseReadyForANewYear();
    void clearOfAnEmptyDatabase();
    void failedStatementLeavesEverything();
    void filesGoFoldersAndLinkTargetsStay();
    void missingOrEmptyFolderIsNothingToDo();
    void personnelGate_data();
    void personnelGate();

private:
    // Rebuilt for each test function and each data row.
    std::unique_ptr<test::TestProgramFolder> m_folder;
};

void tst_databaseclear::init()
{
    m_folder = std::make_unique<test::TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void tst_databaseclear::cleanup()
{
    m_folder.reset();
}

void tst_databaseclear::clearLeavesTheDatabaseReadyForANewYear()
{
    fillEveryTable();
    const QString yonghu = test::joinedRows(u"select name || mima as v from yonghu order by id"_s);
    Connection db = opened();
    // Three before the clearing, so the 0 afterwards is a real change.
    QCOMPARE(countUsedNumbers(db), 3);

    clearDatabase(db);
    // Users, print settings, notice lines, phone book and category 10 with its second level stay;
    // the row that counts the numbers stays, at 0.
    QCOMPARE(filled(), u"A:2 bianhaoshu:1 dianhua:1 geshi:2 spfl:1 spfl2:2 yonghu:2 10 1001|1002 0"_s);
    QCOMPARE(test::joinedRows(u"select name || mima as v from yonghu order by id"_s), yonghu);
    QCOMPARE(countUsedNumbers(db), 0);
    // With no number used, the next one starts again at 1.
    QCOMPARE(DocumentNumber(u"rq"_s, countUsedNumbers(db)), u"rq000001"_s);
    // The count follows new numbers again, and the ledger's totals its new rows.
    test::execute(u"insert into bianhao (bianhao) values ('rq000001')"_s);
    QCOMPARE(countUsedNumbers(db), 1);
    QVERIFY(ledgerTotalsKept(db));
    // One ledger row feeds both totals: yingshou 8 under the customer, y2 2 under the employee. A
    // total left over from before would appear as a further row or a larger sum.
    test::execute(u"insert into xianjin (kehu, yingshou, yuangong, y2) values ('王', '8', '张三', '2')"_s);
    QCOMPARE(test::joinedRows(u"select kehu || ':' || yingshou || ':' || hangshu as v from kehuheji"_s),
             u"王:8.0:1"_s);
    QCOMPARE(test::joinedRows(u"select yuangong || ':' || y2 || ':' || hangshu as v from yuangongheji"_s),
             u"张三:2.0:1"_s);
}

void tst_databaseclear::clearOfAnEmptyDatabase()
{
    Connection db = opened();
    clearDatabase(db);
    // The second call runs on a database that was just cleared and must neither fail nor remove
    // the rows that stay.
    clearDatabase(db);
    QCOMPARE(filled(), u"A:1 bianhaoshu:1 geshi:1 spfl:1 spfl2:1 yonghu:1 10 1001 0"_s);
}

void tst_databaseclear::failedStatementLeavesEverything()
{
    fillEveryTable();
    // xianjin comes late: most tables are emptied before it fails.
    test::execute(
        u"create trigger fail before delete on xianjin begin select raise(abort, 'disk full'); end"_s);
    // Taken after the trigger is made, which does not disturb the summary, since tables lists
    // tables only. The trigger fires per row, so it needs the xianjin row that fillEveryTable put
    // in.
    const QString before = filled();
    Connection db = opened();
    QVERIFY_THROWS_EXCEPTION(DataError, clearDatabase(db));
    QCOMPARE(filled(), before);
    QCOMPARE(countUsedNumbers(db), 3);
}

void tst_databaseclear::filesGoFoldersAndLinkTargetsStay()
{
    // Lies outside the program folder, so the link targets can be lost only by following a link.
    QTemporaryDir outside;
    const QString target = outside.filePath(u"外面.jpg"_s);
    writeFile(target);
    QVERIFY(QDir(outside.path()).mkdir(u"外面文件夹"_s));

    const QString img = m_folder->file(u"img"_s);
    for (const QString &name : {u"毛巾.jpg"_s, u"牙刷.jpg"_s, u".hidden"_s, u"说明.txt"_s})
        writeFile(img + u'/' + name);
    QVERIFY(QDir(img).mkdir(u"旧图"_s));
    writeFile(img + u"/旧图/笔.jpg"_s);
    QVERIFY(QFile::link(target, img + u"/链接.jpg"_s));
    // A link to a folder counts as a folder and stays, whereas the link to a file above is removed
    // like a file.
    QVERIFY(QFile::link(outside.filePath(u"外面文件夹"_s), img + u"/链接文件夹"_s));

    QCOMPARE(deleteFilesIn(img), QStringList());
    QCOMPARE(entries(img), (QStringList{u"旧图"_s, u"链接文件夹"_s}));
    QCOMPARE(entries(img + u"/旧图"_s), QStringList{u"笔.jpg"_s});
    QVERIFY(QFile::exists(target));
}

void tst_databaseclear::missingOrEmptyFolderIsNothingToDo()
{
    const QString img = m_folder->file(u"img"_s);
    QCOMPARE(deleteFilesIn(img), QStringList());
    // The first call saw an existing folder without files; from here on it is gone, and the call
    // must not create it again.
    QVERIFY(QDir(img).removeRecursively());
    QCOMPARE(deleteFilesIn(img), QStringList());
    QVERIFY(!QFile::exists(img));
}

void tst_databaseclear::personnelGate_data()
{
    QTest::addColumn<QString>("rows"); // name:beiyong, in table order
    QTest::addColumn<int>("gate");
    QTest::newRow("z on the first row") << u"admin:z,admin:y"_s << int(PersonnelGate::Open);
    QTest::newRow("y") << u"admin:y"_s << int(PersonnelGate::Refused);
    // The first row of that name decides: it has no value, so the z on the second does not help.
    QTest::newRow("z only on a later row") << u"admin:,admin:z"_s << int(PersonnelGate::Refused);
    QTest::newRow("z of another name") << u"boss:z,admin:y"_s << int(PersonnelGate::Refused);
    QTest::newRow("no row") << u"boss:z"_s << int(PersonnelGate::NoUser);
}

void tst_databaseclear::personnelGate()
{
    QFETCH(QString, rows);
    QFETCH(int, gate);
    // A new database already has a user, which would disturb the case "no row".
    test::execute(u"delete from yonghu"_s);
    for (const QString &row : rows.split(u',')) {
        const QStringList parts = row.split(u':');
        // An empty part after the colon is stored as Null, not as empty text.
        test::execute(u"insert into yonghu (name, mima, beiyong) values (?, '88pw', ?)"_s,
                      {parts.at(0), parts.at(1).isEmpty() ? QVariant() : QVariant(parts.at(1))});
    }
    Connection db = opened();
    // Qualified, because inside this class the plain name means the test slot.
    QCOMPARE(int(jxc::personnelGate(db, u"admin"_s)), gate);
}

QTEST_GUILESS_MAIN(tst_databaseclear)
#include "tst_databaseclear.moc"
