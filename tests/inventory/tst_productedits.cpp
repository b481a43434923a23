/*
 * Checks how products get a new code in another category and how they are deleted by first level,
 * by category or by name. A code is eight digits: two for the first level, two for the second and
 * a serial of four. The tests fill the same small catalogue, call one function and compare the
 * table pinming before and after. They also check that document lines holding the old code or name
 * stay as they were.
 */
#include "inventory/productedits.h"
#include "platform/ado.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Opened after the test's TestProgramFolder exists and addCatalogue() has run, so it sees the rows
// inserted there.
Connection opened()
{
    Connection db;
    db.Open();
    return db;
}

// The rows are chosen for their overlaps: code 20010001 is on two rows, the name 浴巾 is under two
// codes, one product has an empty code, and category 04 of first level 10 has no products. Tests
// depend on these counts, so a row added here changes their expected results.
void addCatalogue()
{
    test::execute(
        u"insert into spfl2 (yijihao, erjifenlei) values ('10', '03、螺丝类'), ('20', '01、毛巾类'), "
        "('01', '01、旧类'), ('10', '04、钉类')"_s);
    test::execute(u"insert into pinming (bianma, pinming, shuliang) values ('10030001', '螺丝M6', '100'), "
                  "('10030002', '螺丝M8', '50'), ('20010001', '毛巾', '20'), ('20010001', '毛巾', '3'), "
                  "('20020001', '浴巾', '5'), ('30010001', '浴巾', '4'), ('', '无编号', '1')"_s);
    // One line with the same code goes into each of two document tables and the staging table, so
    // that a change spilling over from pinming would show.
    test::execute(u"insert into songhuodan (bianma, pinming) values ('20010001', '毛巾')"_s);
    test::execute(u"insert into jinhuo (bianma, pinming) values ('20010001', '毛巾')"_s);
    test::execute(u"insert into songhuodantmp (bianma, pinming) values ('20010001', '毛巾')"_s);
}

QString catalogue()
{
    // Rows come in the order of insertion. The product without a code shows as a blank followed by
    // its name, which is why the expected lists end in "| 无编号".
    return test::joinedRows(u"select bianma || ' ' || pinming as v from pinming order by id"_s);
}

} // namespace

class tst_productedits : public QObject
{
    Q_OBJECT

private slots:
    void codeChange_data();
    void codeChange();
    void codeChangeKeepsTheDocuments();
    void serialsUsedUp();
    void deletions_data();
    void deletions();
};

void tst_productedits::codeChange_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("levelOne");
    QTest::addColumn<QString>("levelTwo");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("newCode");
    // The new code joins the numbers in front of the two labels, 10 and 03, with the next serial.
    // Category 1003 already has 0001 and 0002, so the product becomes 10030003.
    QTest::newRow("into another category")
        << u"20010001"_s << u"10、五金"_s << u"03、螺丝类"_s << int(CodeChange::Moved) << u"10030003"_s;
    // Choosing the category the product is already in still moves it: the next serial is taken
    // after the highest one, and its own number is not given back.
    QTest::newRow("into its own category takes the next code")
        << u"10030001"_s << u"10、五金"_s << u"03、螺丝类"_s << int(CodeChange::Moved) << u"10030003"_s;
    QTest::newRow("an empty category gives 0001")
        << u"10030001"_s << u"10、五金"_s << u"04、钉类"_s << int(CodeChange::Moved) << u"10040001"_s;
    // Blanks around the code are ignored when the product is looked up. The new code must stay a
    // text of eight characters; treated as a number, 01010001 would lose its first digit.
    QTest::newRow("a leading zero keeps eight digits")
        << u" 10030001 "_s << u"01、旧"_s << u"01、旧类"_s << int(CodeChange::Moved) << u"01010001"_s;
    // Both numbers exist, but 03 belongs to first level 10 and not to 20. The pair has to match,
    // not each part on its own.
    QTest::newRow("a pair that is no category")
        << u"10030001"_s << u"20、日用"_s << u"03、螺丝类"_s << int(CodeChange::NoSuchCategory) << QString();
    QTest::newRow("a parent that does not exist")
        << u"10030001"_s << u"99、无"_s << u"01、毛巾类"_s << int(CodeChange::NoSuchCategory) << QString();
}

void tst_productedits::codeChange()
{
    QFETCH(QString, code);
    QFETCH(QString, levelOne);
    QFETCH(QString, levelTwo);
    QFETCH(int, result);
    QFETCH(QString, newCode);
    test::TestProgramFolder folder;
    addCatalogue();
    const QString before = catalogue();
    Connection db = opened();
    const CodeChange change = changeProductCode(db, code, levelOne, levelTwo);
    QCOMPARE(int(change.result), result);
    QCOMPARE(change.newCode, newCode);
    // A refusal has to leave the whole catalogue as it was, and newCode, compared above, is then
    // empty.
    if (result != CodeChange::Moved) {
        QCOMPARE(catalogue(), before);
        return;
    }
    // The table holds the code without blanks, so the one passed in with blanks is trimmed before
    // checking that nothing still uses it.
    QCOMPARE(test::joinedRows(u"select count(*) as v from pinming where bianma = ?"_s, {code.trimmed()}),
             u"0"_s);
    // At least one rather than exactly one, because 20010001 stands on two rows that move
    // together.
    QVERIFY(test::joinedRows(u"select count(*) as v from pinming where bianma = ?"_s, {newCode}).toInt() >=
            1);
}

void tst_productedits::codeChangeKeepsTheDocuments()
{
    test::TestProgramFolder folder;
    addCatalogue();
    Connection db = opened();
    // Two rows share this code. They are expected to share the new one as well, rather than become
    // 10030003 and 10030004; their stocks 20 and 3 identify them below.
    QCOMPARE(changeProductCode(db, u"20010001"_s, u"10、五金"_s, u"03、螺丝类"_s).newCode, u"10030003"_s);
    // Both rows of the code move; the lines of documents and of the staging table keep it.
    QCOMPARE(test::joinedRows(u"select shuliang as v from pinming where bianma = '10030003' order by id"_s),
             u"20|3"_s);
    for (const QString &table : {u"songhuodan"_s, u"jinhuo"_s, u"songhuodantmp"_s})
        QCOMPARE(test::joinedRows(u"select bianma as v from "_s + table), u"20010001"_s);
}

void tst_productedits::serialsUsedUp()
{
    test::TestProgramFolder folder;
    addCatalogue();
    // Serial 9999 is the last that fits four digits. The numbers from 0003 to 9998 are free, yet
    // the answer is SerialsUsedUp: the next serial follows the highest one and gaps are not
    // filled.
    test::execute(u"insert into pinming (bianma, pinming) values ('10039999', '最后一个')"_s);
    const QString before = catalogue();
    Connection db = opened();
    QCOMPARE(int(changeProductCode(db, u"20010001"_s, u"10、五金"_s, u"03、螺丝类"_s).result),
             int(CodeChange::SerialsUsedUp));
    QCOMPARE(catalogue(), before);
}

void tst_productedits::deletions_data()
{
    QTest::addColumn<QString>("by");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("left");
    const QString all = u"10030001 螺丝M6|10030002 螺丝M8|20010001 毛巾|20010001 毛巾|20020001 浴巾|"
                        "30010001 浴巾| 无编号"_s;
    // Three rows start with 20: the two towels under 20010001 and the one under 20020001.
    QTest::newRow("level one") << u"one"_s << u"20"_s << QString() << 3
                               << u"10030001 螺丝M6|10030002 螺丝M8|30010001 浴巾| 无编号"_s;
    // With nothing chosen nothing may go. An empty prefix would match all codes, so this case
    // guards against emptying the catalogue.
    QTest::newRow("level one not chosen") << u"one"_s << QString() << QString() << 0 << all;
    QTest::newRow("category") << u"two"_s << u"20"_s << u"01"_s << 2
                              << u"10030001 螺丝M6|10030002 螺丝M8|20020001 浴巾|30010001 浴巾| 无编号"_s;
    // A missing second level must not widen the deletion to the whole first level 20.
    QTest::newRow("category without a second level") << u"two"_s << u"20"_s << QString() << 0 << all;
    QTest::newRow("category not chosen") << u"two"_s << QString() << QString() << 0 << all;
    // The name alone decides, so 浴巾 goes under both 20020001 and 30010001.
    QTest::newRow("by name, whatever the code")
        << u"name"_s << u"浴巾"_s << QString() << 2
        << u"10030001 螺丝M6|10030002 螺丝M8|20010001 毛巾|20010001 毛巾| 无编号"_s;
}

void tst_productedits::deletions()
{
    QFETCH(QString, by);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, deleted);
    QFETCH(QString, left);
    test::TestProgramFolder folder;
    addCatalogue();
    Connection db = opened();
    // The column "by" picks the function; any value but "one" and "two" means by name. Only the
    // category deletion uses the second argument.
    const int n = by == u"one"   ? deleteProductsInLevelOne(db, first)
                  : by == u"two" ? deleteProductsInCategory(db, first, second)
                                 : deleteProductsNamed(db, first);
    QCOMPARE(n, deleted);
    QCOMPARE(catalogue(), left);
    // The delivery line for 毛巾 stays even in the cases that delete that product.
    QCOMPARE(test::joinedRows(u"select count(*) as v from songhuodan"_s), u"1"_s);
}

QTEST_GUILESS_MAIN(tst_productedits)
#include "tst_productedits.moc"
