/*
 * Checks how a window keeps track of its own rows in the shared table songhuodantmp. StagedLines
 * remembers row ids and uses them to read, sum and delete just those rows; discardStaging empties
 * the whole table and then tells every living StagingWatch. Each test opens a database in its own
 * program folder and inserts rows through stage. Many add foreign rows (外) between or around their
 * own, so that touching too much shows up in names or staged.
 */
#include "common/stagedlines.h"
#include "platform/ado.h"
#include "tests/support/testfolder.h"

#include <QTest>

#include <memory>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// Inserts one row and returns its id, read back as the highest id in the table. This holds because
// nothing else inserts between the two statements. profit goes into beiyong1 and is null by
// default.
qint64 stage(Connection &db, const QString &name, const QVariant &amount = QStringLiteral("1"),
             const QVariant &profit = QVariant())
{
    db.Execute(QStringLiteral("insert into songhuodantmp (pinming, jine, beiyong1) values (?, ?, ?)"),
               {name, amount, profit});
    return db.Query(QStringLiteral("select max(id) as id from songhuodantmp"))
        .Text(QStringLiteral("id"))
        .toLongLong();
}

QString names(Connection &db, const RecordSource &source)
{
    QStringList out;
    for (Recordset rs = db.Query(source.sql, source.params); !rs.Eof(); rs.MoveNext())
        out << rs.Text(QStringLiteral("pinming"));
    return out.join(u' ');
}

// Lists the names of all rows in the table, whoever staged them, in id order. group_concat gives
// null for an empty table, which coalesce turns into an empty text.
QString staged(Connection &db)
{
    return db
        .Query(
            QStringLiteral("select coalesce(group_concat(pinming, ' '), '') as v from (select pinming from "
                           "songhuodantmp order by id)"))
        .Text(QStringLiteral("v"));
}

} // namespace

class tst_stagedlines : public QObject
{
    Q_OBJECT

private slots:
    void linesLeftAfterOthersRemovedSome_data();
    void linesLeftAfterOthersRemovedSome();
    void totalsCountNullAndWordsAsZero_data();
    void totalsCountNullAndWordsAsZero();
    void totalsRefuseAColumnThatIsNoName();
    void discardRemovesOnlyItsOwnLines();
    void noLinesReadNoRows();
    void discardingTellsEveryWatch();
    void aWatchGoneIsNotTold();
    void discardingKeepsTheAnalysisCopyUnlessAsked();
    void aFailedDiscardTellsNoOne();
    void aYearOfLinesStaysBelowTheStatementLimit();
};

void tst_stagedlines::linesLeftAfterOthersRemovedSome_data()
{
    QTest::addColumn<QString>("removed"); // what another window deletes
    QTest::addColumn<QString>("left");    // our lines still there
    QTest::newRow("nothing") << ""
                             << "甲 乙 丙";
    QTest::newRow("one of ours") << "乙"
                                 << "甲 丙";
    QTest::newRow("only foreign lines") << "外"
                                        << "甲 乙 丙";
    QTest::newRow("all of ours") << "甲,乙,丙"
                                 << "";
}

void tst_stagedlines::linesLeftAfterOthersRemovedSome()
{
    QFETCH(QString, removed);
    QFETCH(QString, left);
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    StagedLines mine;
    mine.add(stage(db, QStringLiteral("甲")));
    // The foreign row splits our ids, so a plain range from our first to our last id would wrongly
    // take it in.
    stage(db, QStringLiteral("外")); // another window's line between ours
    mine.add(stage(db, QStringLiteral("乙")));
    mine.add(stage(db, QStringLiteral("丙")));
    // An empty removed text yields no names, so the first case deletes nothing.
    for (const QString &name : removed.split(u',', Qt::SkipEmptyParts))
        db.Execute(QStringLiteral("delete from songhuodantmp where pinming = ?"), {name});

    // still asks the database which rows exist and drops the vanished ids from mine. It has to run
    // before the checks below, since isEmpty has no connection to look with.
    const QList<qint64> still = mine.still(db);
    QCOMPARE(mine.ids(), still);
    QCOMPARE(names(db, mine.rows()), left);
    QCOMPARE(mine.isEmpty(), left.isEmpty());
}

void tst_stagedlines::totalsCountNullAndWordsAsZero_data()
{
    QTest::addColumn<QVariantList>("amounts");
    QTest::addColumn<double>("total");
    // 10.00 + 2.5 - 1 = 11.5. In the later rows null, empty text and words add 0, while a leading
    // number counts: "12kg" and " 3" give 12 + 3 = 15.
    QTest::newRow("numbers") << QVariantList{u"10.00"_s, u"2.5"_s, u"-1"_s} << 11.5;
    QTest::newRow("null and empty") << QVariantList{u"10"_s, QVariant(), QString()} << 10.0;
    QTest::newRow("words") << QVariantList{u"abc"_s, u"十元"_s, u"4"_s} << 4.0;
    QTest::newRow("a leading number") << QVariantList{u"12kg"_s, u" 3"_s} << 15.0;
    QTest::newRow("only null") << QVariantList{QVariant(), QVariant()} << 0.0;
}

void tst_stagedlines::totalsCountNullAndWordsAsZero()
{
    QFETCH(QVariantList, amounts);
    QFETCH(double, total);
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    StagedLines mine;
    // Each line gets 1 in beiyong1, so the second sum equals the number of lines. A null or
    // unreadable amount in jine must not drop its row from the other column's sum.
    for (const QVariant &amount : amounts)
        mine.add(stage(db, QStringLiteral("行"), amount, QStringLiteral("1")));
    stage(db, QStringLiteral("外"), QStringLiteral("1000"), QStringLiteral("1000")); // not ours
    const QList<double> sums = mine.sums(db, {QStringLiteral("jine"), QStringLiteral("beiyong1")});
    QCOMPARE(sums.size(), 2);
    QCOMPARE(sums.at(0), total);
    QCOMPARE(sums.at(1), double(amounts.size()));
    // Without lines the result still holds one 0.0 for the requested column, so callers can index
    // it.
    QCOMPARE(StagedLines().sums(db, {QStringLiteral("jine")}), QList<double>{0.0});
}

void tst_stagedlines::totalsRefuseAColumnThatIsNoName()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    StagedLines mine;
    mine.add(stage(db, QStringLiteral("甲")));
    // A column name cannot be bound as a value in SQL, so sums has to refuse text that is not a
    // plain name instead of passing it into the statement.
    QVERIFY_THROWS_EXCEPTION(DataError, mine.sums(db, {QStringLiteral("jine) from kehu --")}));
}

void tst_stagedlines::discardRemovesOnlyItsOwnLines()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    // The rows of both lists alternate, and one more row belongs to neither. A discard that went
    // by range or emptied the table would remove some of them.
    StagedLines mine, theirs;
    mine.add(stage(db, QStringLiteral("甲")));
    theirs.add(stage(db, QStringLiteral("外一")));
    mine.add(stage(db, QStringLiteral("乙")));
    stage(db, QStringLiteral("外二")); // a line no one here knows
    mine.discard(db);
    QVERIFY(mine.isEmpty());
    QCOMPARE(staged(db), QStringLiteral("外一 外二"));
    QCOMPARE(theirs.still(db).size(), 1);
    mine.discard(db); // nothing of ours is left: nothing more goes
    QCOMPARE(staged(db), QStringLiteral("外一 外二"));
}

void tst_stagedlines::noLinesReadNoRows()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    stage(db, QStringLiteral("外"));
    StagedLines none;
    QCOMPARE(names(db, none.rows()), QString());
    QVERIFY(none.still(db).isEmpty());
    QVariantList params;
    // No ids give the condition "0", which is false for every row, so an empty list selects
    // nothing rather than everything. It adds no parameters either.
    QCOMPARE(StagedLines::idCondition({}, &params), QStringLiteral("0"));
    QCOMPARE(StagedLines::idCondition({7, 9}, &params), QStringLiteral("id in (?, ?)"));
    QCOMPARE(params, (QVariantList{qint64(7), qint64(9)}));
    params.clear();
    // The ids are sorted into 1, 2, 3, 5, 9, 10, 11, 12. The runs 1 to 3 and 9 to 12 become two
    // ranges, and the lone 5 goes into the list. The parameters follow the text: range ends first,
    // single ids last. A run costs two bound values however long it is.
    QCOMPARE(StagedLines::idCondition({12, 1, 2, 3, 5, 9, 10, 11}, &params),
             QStringLiteral("(id between ? and ? or id between ? and ? or id in (?))"));
    QCOMPARE(params, (QVariantList{qint64(1), qint64(3), qint64(9), qint64(12), qint64(5)}));
}

void tst_stagedlines::aYearOfLinesStaysBelowTheStatementLimit()
{
    // More lines than a statement takes bound values (32766): a query's copy of a busy year.
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    stage(db, QStringLiteral("外"));
    StagedLines year;
    {
        // One transaction around all the inserts; otherwise each of the 40000 would be committed
        // on its own.
        Transaction t(db);
        for (int i = 0; i < 40000; ++i)
            year.add(stage(db, QStringLiteral("行"), QStringLiteral("2")));
        t.commit();
    }
    stage(db, QStringLiteral("外"));
    // This line comes after a foreign row, so our ids are one long run and one single id. 40001
    // lines of 2 each give the 80002 below.
    year.add(stage(db, QStringLiteral("行"), QStringLiteral("2")));
    QCOMPARE(year.still(db).size(), 40001);
    QCOMPARE(year.sums(db, {QStringLiteral("jine")}), QList<double>{80002});
    year.discard(db);
    QCOMPARE(staged(db), QStringLiteral("外 外"));
}

void tst_stagedlines::discardingTellsEveryWatch()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    StagedLines sale, slip;
    sale.add(stage(db, QStringLiteral("销售行")));
    slip.add(stage(db, QStringLiteral("进货行")));
    QStringList told;
    // Each watch looks into the table when told. "gone" for both proves that the rows are deleted
    // before the first watch is called, and the order shows that watches are told in the order
    // they were made.
    StagingWatch saleWatch([&] { told << (sale.still(db).isEmpty() ? u"sale gone"_s : u"sale kept"_s); });
    StagingWatch slipWatch([&] { told << (slip.still(db).isEmpty() ? u"slip gone"_s : u"slip kept"_s); });
    discardStaging(db, StagingTables::Lines);
    QCOMPARE(told, (QStringList{u"sale gone"_s, u"slip gone"_s}));
    QCOMPARE(staged(db), QString());
}

void tst_stagedlines::aWatchGoneIsNotTold()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    int first = 0, second = 0, third = 0;
    // Made before firstWatch and therefore told before it. On the first discard both counters
    // rise, then firstWatch destroys this one while the telling is still going on. The second
    // discard reaches firstWatch only.
    auto secondWatch = std::make_unique<StagingWatch>([&] { ++second; });
    // The first window closes the second one when told (say, it unloads it).
    StagingWatch firstWatch([&] {
        ++first;
        secondWatch.reset();
    });
    {
        // Ends with this block, before any discard, so its counter must stay at 0.
        StagingWatch thirdWatch([&] { ++third; });
    }
    discardStaging(db, StagingTables::Lines);
    discardStaging(db, StagingTables::Lines);
    QCOMPARE(first, 2);
    QCOMPARE(second, 1); // told before the first one closed it, never after
    QCOMPARE(third, 0);
}

void tst_stagedlines::discardingKeepsTheAnalysisCopyUnlessAsked()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    db.Execute(QStringLiteral("insert into songhuodantmp1 (pinming) values ('分析')"));
    stage(db, QStringLiteral("行"));
    // Counts the rows of songhuodantmp1, the analysis copy. Lines leaves that table alone;
    // LinesAndAnalysis empties it too.
    const auto copies = [&db] {
        return db.Query(QStringLiteral("select count(*) as n from songhuodantmp1")).Text(QStringLiteral("n"));
    };
    discardStaging(db, StagingTables::Lines);
    QCOMPARE(copies(), QStringLiteral("1"));
    discardStaging(db, StagingTables::LinesAndAnalysis);
    QCOMPARE(copies(), QStringLiteral("0"));
}

void tst_stagedlines::aFailedDiscardTellsNoOne()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    db.Execute(QStringLiteral("insert into songhuodantmp1 (pinming) values ('分析')"));
    stage(db, QStringLiteral("行"));
    // The trigger makes every delete on songhuodantmp fail, while songhuodantmp1 could still be
    // emptied. That its row survives as well shows that both tables are cleared together or not at
    // all.
    db.Execute(QStringLiteral("create trigger keep_lines before delete on songhuodantmp begin select "
                              "raise(abort, 'kept'); end"));
    int told = 0;
    StagingWatch watch([&] { ++told; });
    QVERIFY_THROWS_EXCEPTION(DataError, discardStaging(db, StagingTables::LinesAndAnalysis));
    // Watches are told only after a discard that went through; otherwise windows would drop lines
    // that still exist.
    QCOMPARE(told, 0);
    QCOMPARE(staged(db), QStringLiteral("行"));
    QCOMPARE(db.Query(QStringLiteral("select count(*) as n from songhuodantmp1")).Text(QStringLiteral("n")),
             QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(tst_stagedlines)
#include "tst_stagedlines.moc"
