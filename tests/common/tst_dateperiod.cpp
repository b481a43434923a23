/*
 * Checks that the statement from distinctPeriodsDescending() lists the same periods, in the same
 * descending order and under the same column name, as a plain select distinct over the date
 * column. The data rows fill a ledger table with dates or with texts that are none; the test then
 * runs both statements on one connection for all lengths and aliases and compares the rows as
 * joined text. The plain statement serves as the reference, so no expected list is written out by
 * hand.
 */
#include "common/dateperiod.h"
#include "platform/ado.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// Every value of a list's one column, in its order; Null as "-".
QString rowsOf(Connection &db, const QString &sql)
{
    QStringList out;
    for (Recordset rs = db.Query(sql); !rs.Eof(); rs.MoveNext())
        out << (rs.Fields(0).isNull() ? u"-"_s : rs.Text(0));
    return out.join(u'|');
}

// The list as the plain distinct statement gives it.
QString distinctList(const QString &table, int n, const QString &alias)
{
    // A length of 0 stands for the whole text. Otherwise the first n characters make the period:
    // with 7, 2024-01-05 becomes 2024-01.
    const QString value = n > 0 ? u"substr(shijian, 1, %1)"_s.arg(n) : u"shijian"_s;
    return u"select distinct %1 as %2 from %3 order by %1 desc"_s.arg(value, alias, table);
}

} // namespace

class tst_dateperiod : public QObject
{
    Q_OBJECT

private slots:
    void periodListsAsTheDistinctStatement_data();
    void periodListsAsTheDistinctStatement();
};

void tst_dateperiod::periodListsAsTheDistinctStatement_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariantList>("dates");

    // An invalid QVariant is bound as Null, which the list has to keep apart from the empty text.
    const QVariant null;
    // A month without sales between two with sales, a day's several lines, years apart.
    const QVariantList gaps{u"2024-01-05"_s, u"2024-01-05"_s, u"2024-03-31"_s,
                            u"2024-03-01"_s, u"2022-12-31"_s, u"2019-07-04"_s};
    // Texts that are no date: short, empty, unpadded, with blanks, letters and wide characters, and Null.
    const QVariantList odd{u"2024-1-5"_s,    u"2024-01"_s,   u"2024"_s,
                           u"20"_s,          u""_s,          u" 2024-02-01"_s,
                           u"2024-02-01 "_s, u"abc"_s,       u"二〇二四年"_s,
                           u"2024-02-01"_s,  null,           u"2024-10-01"_s,
                           u"2024-1"_s,      u"2024-01-0"_s, null};
    const QVariantList onlyNull{null, null};
    const QVariantList onlyEmpty{u""_s};
    for (const QString &table : {u"songhuodan"_s, u"xianjin"_s}) {
        QTest::addRow("%s none", qPrintable(table)) << table << QVariantList();
        // With 7 characters the six dates give four periods: 2024-03, 2024-01, 2022-12, 2019-07.
        // February 2024 must not appear.
        QTest::addRow("%s gaps", qPrintable(table)) << table << gaps;
        // Cutting can merge texts or keep them apart: at 7, 2024-01 and 2024-01-0 become one
        // period, while 2024-1 and 2024-1-5 stay two, the latter as "2024-1-".
        QTest::addRow("%s odd texts", qPrintable(table)) << table << odd;
        QTest::addRow("%s only Null", qPrintable(table)) << table << onlyNull;
        QTest::addRow("%s only empty", qPrintable(table)) << table << onlyEmpty;
    }
}

void tst_dateperiod::periodListsAsTheDistinctStatement()
{
    QFETCH(QString, table);
    QFETCH(QVariantList, dates);
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    Connection db;
    db.Open();
    for (const QVariant &date : dates)
        db.Execute(u"insert into %1 (shijian) values (?)"_s.arg(table), {date});

    for (int n : {0, 4, 7, 10}) {
        // The alias shijian is also the column's own name, which tries the case where an order or
        // a condition could mean either of the two.
        for (const QString &alias : {u"ye"_s, u"nian"_s, u"shijian"_s}) {
            const QString expected = rowsOf(db, distinctList(table, n, alias));
            QCOMPARE(rowsOf(db, distinctPeriodsDescending(table, n, alias)), expected);
            Recordset rs = db.Query(distinctPeriodsDescending(table, n, alias));
            // rowsOf() looks at values alone, so the column name and the absence of further
            // columns are checked here.
            QCOMPARE(rs.FieldNames(), QStringList{alias});
        }
    }
}

QTEST_GUILESS_MAIN(tst_dateperiod)
#include "tst_dateperiod.moc"
