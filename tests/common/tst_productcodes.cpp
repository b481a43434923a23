/*
 * Checks how product codes are numbered and how they are printed. nextProductCode() looks for the
 * largest four-digit serial under a four-character prefix in the catalogue table pinming, and also
 * in those staged lines of songhuodantmp whose row ids it is given. The tests fill both tables
 * through catalogue() and stage() on a database opened for that test. printedProductCode() needs
 * no database.
 */
#include "common/productcodes.h"
#include "platform/ado.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

void catalogue(Connection &db, const QStringList &codes)
{
    for (const QString &code : codes)
        db.Execute(u"insert into pinming (bianma, pinming) values (?, ?)"_s, {code, u"品"_s + code});
}

qint64 stage(Connection &db, const QString &code)
{
    db.Execute(u"insert into songhuodantmp (bianma, pinming) values (?, '暂存')"_s, {code});
    // last_insert_rowid() belongs to the connection, so it must be read on the same one and before
    // any further insert.
    return db.Query(u"select last_insert_rowid() as id"_s).Text(u"id"_s).toLongLong();
}

} // namespace

class tst_productcodes : public QObject
{
    Q_OBJECT

private slots:
    void nextCode_data();
    void nextCode();
    void stagedLinesCountOnlyWhenGiven();
    void printedCode_data();
    void printedCode();
};

void tst_productcodes::nextCode_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("next");
    QTest::newRow("none under the prefix") << QStringList{u"20010005"_s} << u"1001"_s << u"10010001"_s;
    QTest::newRow("one above the largest")
        << QStringList{u"10010002"_s, u"10010007"_s, u"10020009"_s} << u"1001"_s << u"10010008"_s;
    QTest::newRow("leading zero kept") << QStringList{u"01010001"_s} << u"0101"_s << u"01010002"_s;
    // Serials have four digits, so nothing follows 9999 and the answer is empty. Callers must
    // handle that.
    QTest::newRow("serial 9999 taken") << QStringList{u"10019999"_s} << u"1001"_s << QString();
    // Codes of another shape are no serial under the prefix (as text "1001ABCD" is the largest).
    QTest::newRow("other shapes do not count")
        << QStringList{u"1001ABCD"_s, u"100100019"_s, u"1001003"_s, u"10010004"_s} << u"1001"_s
        << u"10010005"_s;
}

void tst_productcodes::nextCode()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, prefix);
    QFETCH(QString, next);
    // Made anew for each row and declared before the connection, so it also outlives it. Data kept
    // between rows would break them: 10019999 from one row would leave the next without a free
    // serial.
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    catalogue(db, codes);
    QCOMPARE(nextProductCode(db, prefix), next);
}

void tst_productcodes::stagedLinesCountOnlyWhenGiven()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    catalogue(db, {u"10010009"_s});
    const qint64 own = stage(db, u"10010012"_s);
    stage(db, u"10010050"_s); // another window's line
    // With no ids given both staged lines are ignored, and the catalogue's 0009 leads to 0010.
    QCOMPARE(nextProductCode(db, u"1001"_s), u"10010010"_s);
    QCOMPARE(nextProductCode(db, u"1001"_s, {own}), u"10010013"_s);
    // A staged serial below the catalogue's largest changes nothing: the larger of 0009 and 0003
    // counts, so 0010 is next.
    const qint64 low = stage(db, u"10010003"_s);
    QCOMPARE(nextProductCode(db, u"1001"_s, {low}), u"10010010"_s);
}

// Codes made of digits are filled up with zeros to six places. Longer ones, codes with letters and
// the empty code stay as stored.
void tst_productcodes::printedCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("printed");
    QTest::newRow("short number padded") << u"41"_s << u"000041"_s;
    QTest::newRow("five digits padded") << u"12345"_s << u"012345"_s;
    QTest::newRow("six digits as stored") << u"123456"_s << u"123456"_s;
    QTest::newRow("eight digits keep the zero") << u"01010001"_s << u"01010001"_s;
    QTest::newRow("letters as stored") << u"A1"_s << u"A1"_s;
    QTest::newRow("empty stays empty") << QString() << QString();
}

void tst_productcodes::printedCode()
{
    QFETCH(QString, code);
    QFETCH(QString, printed);
    QCOMPARE(printedProductCode(code), printed);
}

QTEST_GUILESS_MAIN(tst_productcodes)
#include "tst_productcodes.moc"
