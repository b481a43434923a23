/*
 * Checks how customer records and search keywords are read, saved, listed and deleted, with rows
 * seeded by plain SQL. The shared rule under test is that names and keywords are compared exactly,
 * trailing blanks included, and that equal rows may be stored more than once and are then updated
 * or deleted together. Results are read back as one joined text, with a bar between rows, so that
 * order, duplicates and blanks are all visible in a single comparison.
 */
#include "platform/ado.h"
#include "queries/customers.h"
#include "tests/support/testfolder.h"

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

// A Null phone shows as a dash and an empty one as nothing, so the two can be told apart. Ordering
// by id gives the order in which the rows were inserted.
QString customers()
{
    return test::joinedRows(u"select kehu || ':' || coalesce(dianhua, '-') as v from kehu order by id"_s);
}

// Keeps the order and any repeats of the query, so a comparison also shows whether the query
// itself sorts and removes duplicates.
QStringList names(const RecordSource &source)
{
    Connection db = opened();
    QStringList out;
    for (Recordset rs = db.Query(source.sql, source.params); !rs.Eof(); rs.MoveNext())
        out << rs.Text(u"kehu"_s);
    return out;
}

} // namespace

class tst_customers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordOfANameNotStoredIsNone();
    void recordMadeByAPaymentReadsItsNullsAsEmpty();
    void saveInsertsAllEightColumnsThenUpdatesTheSameRow();
    void saveUpdatesEveryRowOfTheName();
    void deleteTakesExactlyTheUntrimmedName();
    void namesContaining_data();
    void namesContaining();
    void keywordAddedTwiceIsStoredOnce();
    void keywordDeleteTakesEveryEqualRowUntrimmed();

private:
    std::unique_ptr<test::TestProgramFolder> m_folder;
};

void tst_customers::init()
{
    m_folder = std::make_unique<test::TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void tst_customers::cleanup()
{
    m_folder.reset();
}

void tst_customers::recordOfANameNotStoredIsNone()
{
    // The stored name ends in a blank, so the lookup without it must find nothing.
    test::execute(u"insert into kehu (kehu) values ('张三 ')"_s);
    Connection db = opened();
    QVERIFY(!customerRecord(db, u"张三"_s));
    QVERIFY(!customerRecord(db, QString()));
}

void tst_customers::recordMadeByAPaymentReadsItsNullsAsEmpty()
{
    // Only the name is filled and the other columns stay Null; they must reach the record as empty
    // texts.
    test::execute(u"insert into kehu (kehu) values ('张三')"_s);
    Connection db = opened();
    const std::optional<CustomerRecord> r = customerRecord(db, u"张三"_s);
    QVERIFY(r);
    QCOMPARE(r->kehu, u"张三"_s);
    for (const QString &v :
         {r->quanming, r->dianhua, r->lianxiren, r->dizhi, r->yinhang, r->shuoming, r->zhanghao}) {
        QVERIFY(v.isEmpty());
    }
}

void tst_customers::saveInsertsAllEightColumnsThenUpdatesTheSameRow()
{
    Connection db = opened();
    // The eight values go in by position, in the same order as the columns selected below, so a
    // mixed-up pair would show. The line break in the notes must survive as well.
    saveCustomerRecord(db, {u"张三"_s, u"张三五金有限公司"_s, u"020-1234"_s, u"张先生"_s,
                            u"广州市天河路1号"_s, u"中国银行"_s, u"月结\n送货上门"_s, u"6222 0001"_s});
    QCOMPARE(
        test::joinedRows(u"select kehu || '|' || quanming || '|' || dianhua || '|' || lianxiren || '|' || "
                         "dizhi || '|' || yinhang || '|' || shuoming || '|' || zhanghao as v from kehu"_s),
        u"张三|张三五金有限公司|020-1234|张先生|广州市天河路1号|中国银行|月结\n送货上门|6222 0001"_s);

    // A save replaces the whole record: fields left empty here overwrite the stored texts instead
    // of keeping them. The single row afterwards shows that the known name was updated, not
    // inserted again.
    saveCustomerRecord(db, {u"张三"_s, {}, u"13800"_s, {}, {}, {}, {}, {}});
    QCOMPARE(customers(), u"张三:13800"_s);
    // Empty fields are written as empty texts, not Null.
    QCOMPARE(test::joinedRows(u"select count(*) as v from kehu where quanming = '' and zhanghao = ''"_s),
             u"1"_s);
}

void tst_customers::saveUpdatesEveryRowOfTheName()
{
    // The table accepts a name twice. Saving 张三 turns both 1 and 3 into 9 and leaves 李四 at 2.
    test::execute(u"insert into kehu (kehu, dianhua) values ('张三', '1'), ('李四', '2'), ('张三', '3')"_s);
    Connection db = opened();
    saveCustomerRecord(db, {u"张三"_s, {}, u"9"_s, {}, {}, {}, {}, {}});
    QCOMPARE(customers(), u"张三:9|李四:2|张三:9"_s);
}

void tst_customers::deleteTakesExactlyTheUntrimmedName()
{
    // Two rows carry the trailing blank and one does not; only the pair may go.
    test::execute(u"insert into kehu (kehu, dianhua) values ('张三 ', '1'), ('张三', '2'), ('张三 ', '3')"_s);
    // Deliveries, ledger and debt rows of the same name are planted to show that deleting a
    // customer does not reach into those tables.
    test::execute(u"insert into songhuodan (bianhao, kehu) values ('000001', '张三 ')"_s);
    test::execute(u"insert into xianjin (bianhao, kehu, yingshou) values ('000001', '张三 ', '10')"_s);
    test::execute(u"insert into qiankuan (客户, 欠款) values ('张三 ', '10')"_s);
    Connection db = opened();
    deleteCustomer(db, u"张三 "_s);
    QCOMPARE(customers(), u"张三:2"_s);
    QCOMPARE(test::joinedRows(u"select kehu as v from songhuodan"_s), u"张三 "_s);
    QCOMPARE(test::joinedRows(u"select kehu as v from xianjin"_s), u"张三 "_s);
    QCOMPARE(test::joinedRows(u"select 客户 as v from qiankuan"_s), u"张三 "_s);
    // A name that is not stored deletes nothing and raises no error.
    deleteCustomer(db, u"王五"_s);
    QCOMPARE(customers(), u"张三:2"_s);
}

void tst_customers::namesContaining_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QStringList>("listed");
    // 王五 is stored twice and listed once.
    QTest::newRow("one character, sorted, once") << u"五"_s << QStringList{u"五金店"_s, u"王五"_s};
    QTest::newRow("empty: every name")
        << QString() << QStringList{u"50%公司"_s, u"a_b"_s, u"axb"_s, u"五金店"_s, u"王五"_s};
    // Taken as a wildcard, the sign would match all five names instead of the one that contains
    // it.
    QTest::newRow("% is a percent sign") << u"%"_s << QStringList{u"50%公司"_s};
    // As a wildcard it would stand for one character of any kind, and axb would be listed too.
    QTest::newRow("_ is an underscore") << u"_"_s << QStringList{u"a_b"_s};
    QTest::newRow("none") << u"赵"_s << QStringList{};
}

void tst_customers::namesContaining()
{
    QFETCH(QString, part);
    QFETCH(QStringList, listed);
    test::execute(
        u"insert into kehu (kehu) values ('王五'), ('五金店'), ('50%公司'), ('a_b'), ('axb'), ('王五')"_s);
    QCOMPARE(names(customerNamesContaining(part)), listed);
}

void tst_customers::keywordAddedTwiceIsStoredOnce()
{
    Connection db = opened();
    // The result tells whether a row was added: true for a new keyword, false for one already
    // stored. The version with a trailing blank counts as new.
    QVERIFY(addCustomerKeyword(db, u"五金"_s));
    QVERIFY(!addCustomerKeyword(db, u"五金"_s));
    QVERIFY(addCustomerKeyword(db, u"五金 "_s));
    // The empty keyword is stored like any other and recognised the second time, which is why the
    // expected text ends in a bar.
    QVERIFY(addCustomerKeyword(db, QString()));
    QVERIFY(!addCustomerKeyword(db, QString()));
    QCOMPARE(test::joinedRows(u"select guanjian2 as v from guanjian2 order by id"_s), u"五金|五金 |"_s);
}

void tst_customers::keywordDeleteTakesEveryEqualRowUntrimmed()
{
    // Both rows equal to 五金 go in one call, and the one with a trailing blank stays.
    test::execute(u"insert into guanjian2 (guanjian2) values ('五金'), ('五金 '), ('五金')"_s);
    Connection db = opened();
    deleteCustomerKeyword(db, u"五金"_s);
    QCOMPARE(test::joinedRows(u"select guanjian2 as v from guanjian2"_s), u"五金 "_s);
}

QTEST_GUILESS_MAIN(tst_customers)
#include "tst_customers.moc"
