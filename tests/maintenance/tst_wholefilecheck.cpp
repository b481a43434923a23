#include "common/schemaupgrade.h"
#include "maintenance/backuprestore.h"
#include "maintenance/wholefilecheck.h"
#include "platform/sqlitehandle.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// Values of every kind and size SQLite stores: integers of each width, reals (whole ones in a
// REAL column are kept as integers), texts that spill onto overflow pages, blobs and NULLs; in
// the unique index a key twice beside a NULL, which keeps it unique.
const char *const kRows = R"(
    create table t (id integer primary key, a, r real, c text, d blob);
    create index t_a on t (a);
    create index t_r_c on t (r, c);
    create index t_c on t (c);
    create index t_d on t (d);
    create unique index t_c_a on t (c, a);
    create index t_expr on t (cast(c as real));
    insert into t (a, r, c, d) values
        (0, 0.5, 'x', x'00'), (1, -0.0, 'y', x''), (127, 1e300, '12.50', null),
        (-32768, 3.0, '3', x'ff00ff'), (8388607, null, null, null), (2147483648, -7, 'z', x'01'),
        (140737488355327, 2.5, '', zeroblob(3000)), (-9223372036854775808, 1, 'w', null),
        (9223372036854775807, 9007199254740993, 'v', null), (9007199254740993, 1e-300, 'u', null),
        (null, null, 'nulls', null), ('text', 'text', '长的说明', null), (4.0, 4, '4.0', null),
        (null, 2, 'nulls', null);
    insert into t (a, c) with recursive n(value) as (select 1 union all select value + 1 from n where value < 40)
        select 'long', printf('%.*c', 5000 + value, 'k') from n;
    insert into t (a, c) with recursive n(value) as (select 1 union all select value + 1 from n where value < 3000)
        select value % 7, 'line ' || value from n;
)";

// A file with the rows and indexes of `sql`, its path; each of its pages keeps its last
// `reserved` bytes apart, as a file written through a checksum or encryption extension does.
QString fileOf(const QTemporaryDir &dir, const QString &name, const char *sql, int reserved = 0)
{
    const QString path = dir.filePath(name);
    SqliteFile h;
    if (!h.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) ||
        (reserved > 0 &&
         sqlite3_file_control(h.handle(), "main", SQLITE_FCNTL_RESERVE_BYTES, &reserved) != SQLITE_OK) ||
        !h.exec(sql))
        qWarning() << h.error();
    return path;
}

// The bytes of an index's first page: its root, a leaf where it has a few entries.
QByteArray rootPageOf(const QString &path, const QString &index, qint64 &at)
{
    QByteArray page;
    SqliteFile h;
    h.open(path, SQLITE_OPEN_READONLY);
    const qint64 size = h.column("pragma page_size").value(0).toLongLong();
    at =
        (h.rows("select rootpage from sqlite_master where name = ?", {index}).value(0).value(0).toLongLong() -
         1) *
        size;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly) && f.seek(at))
        page = f.read(size);
    return page;
}

// Runs `sql` with SQLite's own tables writable, how the damage below is made; "trade A B" gives
// index A the pages of index B and B those of A; "cells A" swaps the places of the 11th and 12th
// entries of A's first page; "fragments A" has A's first page count free bytes it lacks.
void alter(const QString &path, const QString &sql)
{
    if (sql.startsWith(u"cells "_s) || sql.startsWith(u"fragments "_s)) {
        qint64 at = 0;
        QByteArray page = rootPageOf(path, sql.section(u' ', 1), at);
        QVERIFY(page.size() > 12 && page.at(0) == 0x0a);
        if (sql.startsWith(u"fragments "_s)) {
            QCOMPARE(page.at(7), '\0');
            page[7] = 3;
        } else {
            for (int i = 0; i < 2; ++i)
                std::swap(page[8 + 2 * 10 + i], page[8 + 2 * 11 + i]);
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(at) && f.write(page) == page.size());
        return;
    }
    SqliteFile h;
    QVERIFY(h.open(path, SQLITE_OPEN_READWRITE));
    sqlite3_db_config(h.handle(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    QVERIFY(h.exec("pragma writable_schema = on"));
    const QStringList trade = sql.split(u' ');
    if (trade.size() == 3 && trade.first() == u"trade") {
        const auto root = [&](const QString &name) {
            return h.rows("select rootpage from sqlite_master where name = ?", {name}).value(0).value(0);
        };
        const QString a = root(trade.at(1)), b = root(trade.at(2));
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        for (const auto &[name, page] : {std::pair{trade.at(1), b}, std::pair{trade.at(2), a}})
            QVERIFY(
                h.rows("update sqlite_master set rootpage = ? where name = ? returning name", {page, name})
                    .size() == 1);
    } else {
        QVERIFY2(h.exec(sql), qPrintable(h.error()));
    }
    QVERIFY(h.exec("pragma writable_schema = off"));
}

// The first row of a pragma on the file.
QString pragmaOf(const QString &path, const char *pragma)
{
    SqliteFile h;
    h.open(path, SQLITE_OPEN_READONLY);
    return h.column(pragma).value(0);
}

WholeFileCheck checked(const QString &path, const QHash<QString, QStringList> &expressions,
                       const std::function<bool()> &keepGoing = {})
{
    SqliteFile h;
    if (!h.open(path, SQLITE_OPEN_READONLY))
        return WholeFileCheck::Damaged;
    h.exec(CheckPragmas);
    return checkWholeFile(h, expressions, keepGoing);
}

const QHash<QString, QStringList> kExpressions = {{u"t_expr"_s, {u"cast(c as real)"_s}}};

} // namespace

class TestWholeFileCheck : public QObject
{
    Q_OBJECT

private slots:
    void anIntactFileIsIntact();
    void damageSqliteFindsIsFound_data();
    void damageSqliteFindsIsFound();
    void aStopEndsIt();
    void aStepSqliteTakesAtOnceIsAskedAboutWhileItRuns_data();
    void aStepSqliteTakesAtOnceIsAskedAboutWhileItRuns();
};

// Whatever the values and however the index is kept, a sound file passes, as SQLite's own check
// passes it; the indexes SQLite is left to check are checked by it.
void TestWholeFileCheck::anIntactFileIsIntact()
{
    QTemporaryDir dir;
    const QString rows = fileOf(dir, u"rows.db"_s, kRows);
    QCOMPARE(pragmaOf(rows, "pragma integrity_check"), u"ok"_s);
    QCOMPARE(checked(rows, kExpressions), WholeFileCheck::Intact);
    // Read by SQLite itself: an index on an expression the caller did not name, one in
    // descending order, one on part of the rows (beside that one, and alone on its table).
    QCOMPARE(checked(rows, {}), WholeFileCheck::Intact);
    const QString others = fileOf(dir, u"others.db"_s, R"(
        create table s (a, b);
        create index s_desc on s (a desc);
        create index s_part on s (b) where b > 2;
        insert into s with recursive n(value) as (select 1 union all select value + 1 from n where value < 500)
            select value, value from n;
        create table u (a);
        create index u_part on u (a) where a > 2;
        insert into u select a from s;)");
    QCOMPARE(checked(others, {}), WholeFileCheck::Intact);

    // The delivered schema, its expression index named by the schema itself.
    QString schema;
    for (const QString &st : deliveredSchema())
        schema += st + u";\n"_s;
    const QString delivered = fileOf(dir, u"delivered.db"_s, schema.toUtf8().constData());
    SqliteFile h;
    QVERIFY(h.open(delivered, SQLITE_OPEN_READWRITE));
    QVERIFY(
        h.exec("insert into jinhuo (b, pinming, shijian, beizhu) with recursive n(value) as (select 1 union "
               "all select value + 1 from n where value < 2000) select value * 1.25, 'p' || (value % 9), "
               "'2026-12-01', null from n; "
               "insert into jinhuo (b, pinming) values ('abc', 'q'), (null, 'q'), ('7', 'q')"));
    const WholeFilePlan plan = planWholeFileCheck(h, schemaIndexTerms());
    QVERIFY(plan.readable);
    QVERIFY2(plan.bySqlite.isEmpty(), qPrintable(plan.bySqlite.join(u',')));
    h.close();
    QCOMPARE(checked(delivered, schemaIndexTerms()), WholeFileCheck::Intact);
}

void TestWholeFileCheck::damageSqliteFindsIsFound_data()
{
    // Two tables alike, their indexes' pages traded: each tree is sound, so SQLite's quick
    // check passes the file, while the entries are another table's. Or an index's definition
    // changed under its entries. Or a page's own count wrong, which the quick check finds and
    // the reading of the entries does not. Each file is sound before its damage: those whose
    // pages keep bytes apart, whose texts are UTF-16 or whose integer and real keys differ
    // only past a double's precision too. Each comparison the check makes, and each kind of
    // index it leaves to SQLite, has a row whose damage it alone finds: a check that skips it, or
    // walks that index itself, fails that row. (The count and the second sum only make a
    // collision of the first sum unlikely, and the tests of each page's shape repeat the quick
    // check's: no damage the quick check passes is theirs alone to find.)
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("reserved");
    QTest::addColumn<bool>("quickCheckFinds");
    const QString twins = uR"(
        create table p (id integer primary key, a, b);
        create table q (id integer primary key, a, b);
        create index p_a on p (a);
        create index q_a on q (a);
        create index p_b on p (b);
        create index q_b on q (b);
        insert into p (a, b) with recursive n(value) as (select 1 union all select value + 1 from n where value < 600)
            select 'v' || value, printf('%.*c', value * 5, 'b') from n;
        insert into q select * from p;
    )"_s;
    // An index on one page.
    const QString oneLeaf = uR"(create table p (id integer primary key, a); create index p_a on p (a);
               insert into p (a) with recursive n(value) as (select 1 union all select value + 1 from n
                   where value < 50) select printf('k%03d', value) from n;)"_s;
    // The pages of p's index and of q's traded.
    const QString swapA = u"trade p_a q_a"_s;
    const QString swapB = u"trade p_b q_b"_s;
    QTest::newRow("an entry missing") << twins + u"delete from q where id = 300;"_s << swapA << 0 << false;
    QTest::newRow("an entry too many")
        << twins + u"insert into q (a) values ('extra');"_s << swapA << 0 << false;
    QTest::newRow("an entry of another key")
        << twins + u"update q set a = 'v300x' where id = 300;"_s << swapA << 0 << false;
    QTest::newRow("an entry of another row")
        << twins + u"update q set id = 10000 where id = 300;"_s << swapA << 0 << false;
    QTest::newRow("an entry spilt onto pages of another text")
        << twins + u"update q set b = substr(b, 1, 2499) || 'c' where id = 500;"_s << swapB << 0 << false;
    QTest::newRow("two entries out of order") << oneLeaf << u"cells p_a"_s << 0 << false;
    QTest::newRow("entries of another column")
        << twins
        << u"update sqlite_master set sql = 'create index p_a on p (b)' "
           "where name = 'p_a'"_s
        << 0 << false;
    QTest::newRow("a key twice in a unique index")
        << twins + u"insert into p (a) values ('v7');"_s
        << u"update sqlite_master set sql = 'create unique index p_a on p (a)' where name = 'p_a'"_s << 0
        << false;
    QTest::newRow("an index on an expression")
        << uR"(create table p (id integer primary key, c); create table q (id integer primary key, c);
               create index p_e on p (cast(c as real)); create index q_e on q (cast(c as real));
               insert into p (c) with recursive n(value) as (select 1 union all select value + 1 from n
                   where value < 800) select value * 0.5 from n;
               insert into q select * from p; update q set c = '1e9' where id = 400;)"_s
        << u"trade p_e q_e"_s << 0 << false;
    QTest::newRow("an index SQLite itself checks")
        << uR"(create table p (id integer primary key, a); create table q (id integer primary key, a);
               create index p_d on p (a desc); create index q_d on q (a desc);
               insert into p (a) with recursive n(value) as (select 1 union all select value + 1 from n
                   where value < 800) select value from n;
               insert into q select * from p; delete from q where id = 5;)"_s
        << u"trade p_d q_d"_s << 0 << false;
    // The entries themselves read as sound: only SQLite's quick check, before them, finds it.
    QTest::newRow("free bytes miscounted on an index's page") << oneLeaf << u"fragments p_a"_s << 0 << true;
    // Where an entry's part on its page ends, and how much each overflow page holds, follows the
    // bytes the pages keep apart.
    QTest::newRow("pages that keep bytes apart at their end")
        << twins + u"update q set b = substr(b, 1, 2499) || 'c' where id = 500;"_s << swapB << 32 << false;
    // The texts of the index's entries are in the file's UTF-16, those its table gives in UTF-8.
    QTest::newRow("a file in UTF-16")
        << u"pragma encoding = 'UTF-16le';"_s + twins + u"update q set a = 'v300x' where id = 300;"_s << swapA
        << 0 << false;
    // 2^53 + 1 sorts after the real 2^53, a double of it would not; the row after it in the index
    // comes first in its table. Traded, p's index holds the integer 2^53 in place of 2^53 + 1.
    QTest::newRow("an integer beside a real a double cannot tell from it")
        << uR"(create table p (id integer primary key, a); create table q (id integer primary key, a);
               create index p_a on p (a); create index q_a on q (a);
               insert into p (a) values (9007199254740993), (9007199254740992.0);
               insert into q select * from p; update q set a = 9007199254740992 where id = 1;)"_s
        << swapA << 0 << false;
    // A value is hashed with its kind and its length: a blob of a text's bytes, or a text one zero
    // byte longer, is another entry (SQLite does not find the row's entry).
    QTest::newRow("a blob of a text's bytes")
        << twins + u"update q set a = cast(a as blob) where id = 300;"_s << swapA << 0 << false;
    QTest::newRow("a text one zero byte longer")
        << twins + u"update q set a = a || char(0) where id = 300;"_s << swapA << 0 << false;
    // A NULL is a value of its own: the row's terms are not the entry's moved one place.
    QTest::newRow("a NULL and a value traded between two terms")
        << uR"(create table p (id integer primary key, a, b); create table q (id integer primary key, a, b);
               create index p_ab on p (a, b); create index q_ab on q (a, b);
               insert into p (a, b) with recursive n(value) as (select 1 union all select value + 1 from n
                   where value < 600) select 'v' || value, 'w' || value from n;
               update p set a = null, b = 'x' where id = 300; insert into q select * from p;
               update q set a = 'x', b = null where id = 300;)"_s
        << u"trade p_ab q_ab"_s << 0 << false;
    // Entries of one key are in the order of their rowids.
    QTest::newRow("two entries of one key out of order")
        << uR"(create table p (id integer primary key, a); create index p_a on p (a);
               insert into p (a) with recursive n(value) as (select 1 union all select value + 1 from n
                   where value < 50) select 'k' from n;)"_s
        << u"cells p_a"_s << 0 << false;
    // A table's one index covers the pass of its rows: read through it, the index would be
    // compared with itself.
    QTest::newRow("an entry missing from a table's one index")
        << uR"(create table p (id integer primary key, a, b); create table q (id integer primary key, a, b);
               create index p_a on p (a); create index q_a on q (a);
               insert into p (a, b) with recursive n(value) as (select 1 union all select value + 1 from n
                   where value < 600) select 'v' || value, value from n;
               insert into q select * from p; delete from q where id = 300;)"_s
        << swapA << 0 << false;
    // By another collation keys its bytes tell apart are one: 'a2X' and 'a2x', 'a2' and 'a2 ', each
    // pair in the order of the bytes too.
    QTest::newRow("a key twice in a unique index by NOCASE")
        << uR"(create table p (id integer primary key, a); create index p_a on p (a collate nocase);
               insert into p (a) values ('a2X'); insert into p (a) with recursive n(value) as (select 1
                   union all select value + 1 from n where value < 50) select printf('a%dx', value) from n;)"_s
        << u"update sqlite_master set sql = 'create unique index p_a on p (a collate nocase)' "
           "where name = 'p_a'"_s
        << 0 << false;
    QTest::newRow("a key twice in a unique index by RTRIM")
        << uR"(create table p (id integer primary key, a); create index p_a on p (a collate rtrim);
               insert into p (a) with recursive n(value) as (select 1 union all select value + 1 from n
                   where value < 50) select printf('a%d', value) from n; insert into p (a) values ('a2 ');)"_s
        << u"update sqlite_master set sql = 'create unique index p_a on p (a collate rtrim)' "
           "where name = 'p_a'"_s
        << 0 << false;
    // An index on part of the rows that holds every row holds too many.
    QTest::newRow("an index on part of the rows holding every row")
        << uR"(create table p (id integer primary key, a); create index p_a on p (a);
               insert into p (a) with recursive n(value) as (select 1 union all select value + 1 from n
                   where value < 600) select value from n;)"_s
        << u"update sqlite_master set sql = 'create index p_a on p (a) where a > 2' where name = 'p_a'"_s << 0
        << false;
    // Where no rowid is the last term of an entry, or a column bears the rowid's name, SQLite
    // checks the table itself.
    QTest::newRow("an index of a table without rowid")
        << uR"(create table p (id integer primary key, a) without rowid;
               create table q (id integer primary key, a) without rowid;
               create index p_a on p (a); create index q_a on q (a);
               insert into p (id, a) with recursive n(value) as (select 1 union all select value + 1 from n
                   where value < 600) select value, 'v' || value from n;
               insert into q select * from p; delete from q where id = 300;)"_s
        << swapA << 0 << false;
    QTest::newRow("a column named rowid")
        << uR"(create table p (id integer primary key, a, rowid); create table q (id integer primary key, a, rowid);
               create index p_a on p (a); create index q_a on q (a);
               insert into p (a, rowid) with recursive n(value) as (select 1 union all select value + 1 from n
                   where value < 600) select 'v' || value, 'r' || value from n;
               insert into q select * from p; delete from q where id = 300;)"_s
        << swapA << 0 << false;
}

// A sound file is intact, as SQLite's integrity_check finds it; what that finds, beyond its
// quick check or with it, the whole file's check finds.
void TestWholeFileCheck::damageSqliteFindsIsFound()
{
    QFETCH(QString, rows);
    QFETCH(QString, damage);
    QFETCH(int, reserved);
    QFETCH(bool, quickCheckFinds);
    QTemporaryDir dir;
    const QString path = fileOf(dir, u"damaged.db"_s, rows.toUtf8().constData(), reserved);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(100);
    QCOMPARE(header.size(), 100);
    QCOMPARE(int(quint8(header.at(20))), reserved);
    file.close();
    const QHash<QString, QStringList> expressions = {{u"p_e"_s, {u"cast(c as real)"_s}},
                                                     {u"q_e"_s, {u"cast(c as real)"_s}}};
    QCOMPARE(pragmaOf(path, "pragma integrity_check"), u"ok"_s);
    QCOMPARE(checked(path, expressions), WholeFileCheck::Intact);
    alter(path, damage);
    QCOMPARE(pragmaOf(path, "pragma quick_check") != u"ok"_s, quickCheckFinds);
    QVERIFY(pragmaOf(path, "pragma integrity_check") != u"ok"_s);
    QCOMPARE(checked(path, expressions), WholeFileCheck::Damaged);
}

// A stop asked while the pages are read ends the check: neither intact nor damaged.
void TestWholeFileCheck::aStopEndsIt()
{
    QTemporaryDir dir;
    // Large enough to take more than the 100 ms before the first ask.
    const QString path = fileOf(dir, u"rows.db"_s, R"(
        create table t (id integer primary key, a, b);
        create index t_a on t (a);
        create index t_b on t (b);
        insert into t (a, b) with recursive n(value) as (select 1 union all select value + 1 from n
            where value < 400000) select value * 7919 % 400000, 'row ' || value from n;)");
    int asked = 0;
    QCOMPARE(checked(path, {},
                     [&] {
                         ++asked;
                         return false;
                     }),
             WholeFileCheck::Cancelled);
    QVERIFY(asked > 0);
    // Asked and answered yes, it runs to its end.
    QCOMPARE(checked(path, {}, [] { return true; }), WholeFileCheck::Intact);
}

void TestWholeFileCheck::aStepSqliteTakesAtOnceIsAskedAboutWhileItRuns_data()
{
    QTest::addColumn<int>("stopAt"); // the ask answered no; 0: every ask answered yes
    QTest::newRow("asked throughout") << 0;
    QTest::newRow("stopped on the way") << 2;
}

// SQLite's integrity checks are one step of its program, which no progress handler interrupts:
// a large file's took seconds with no ask. Here a function that takes 700 ms at once stands in
// for them. Aside, it is asked about from this thread while it runs, and a stop interrupts it.
void TestWholeFileCheck::aStepSqliteTakesAtOnceIsAskedAboutWhileItRuns()
{
    QFETCH(int, stopAt);
    SqliteFile db;
    QVERIFY(db.open(u":memory:"_s, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX));
    std::atomic<bool> running = false;
    const auto pause = [](sqlite3_context *context, int, sqlite3_value **) {
        auto *flag = static_cast<std::atomic<bool> *>(sqlite3_user_data(context));
        *flag = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        *flag = false;
        sqlite3_result_int(context, 1);
    };
    QCOMPARE(sqlite3_create_function(db.handle(), "pause", 0, SQLITE_UTF8, &running, pause, nullptr, nullptr),
             SQLITE_OK);
    const std::thread::id here = std::this_thread::get_id();
    int asked = 0;
    int askedWhileRunning = 0;
    bool elsewhere = false;
    QStringList result;
    {
        AskWhileRunning asking(db, [&] {
            ++asked;
            askedWhileRunning += running ? 1 : 0;
            elsewhere = elsewhere || std::this_thread::get_id() != here;
            return asked != stopAt;
        });
        asking.aside([&] { result = db.column("select pause()"); });
        QCOMPARE(asking.cancelled(), stopAt != 0);
    }
    QVERIFY(!elsewhere);
    if (stopAt == 0) {
        QCOMPARE(result, QStringList{u"1"_s});
        QVERIFY2(askedWhileRunning >= 3, qPrintable(QString::number(askedWhileRunning)));
    } else {
        // No ask after the stop (this step gives its row even so: SQLite hears the interrupt
        // between steps, as its integrity checks hear it between pages).
        QCOMPARE(asked, stopAt);
    }
    // The handle goes on as before.
    QCOMPARE(db.column("select 2"), QStringList{u"2"_s});
}

QTEST_GUILESS_MAIN(TestWholeFileCheck)
#include "tst_wholefilecheck.moc"
