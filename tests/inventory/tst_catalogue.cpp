/*
 * Checks the adding of first-level categories (spfl), second-level categories (spfl2) and keywords
 * (guanjian), including the codes proposed for the next entry. A test makes its folder, fills the
 * table through a helper with a connection of its own, calls the catalogue function on another
 * connection and reads the table back as one joined line. The add functions return a result
 * together with the next proposal or the code given, so the tests compare both the answer and what
 * was stored. A refused add must leave the table as it was.
 */
#include "inventory/catalogue.h"
#include "platform/ado.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Opens a new connection on each call, so the test's folder has to exist before the first one.
Connection opened()
{
    Connection db;
    db.Open();
    return db;
}

// One column of a table in table order, joined with "|"; Null as "-".
QString levelOne()
{
    return test::joinedRows(u"select shouhao || '=' || shangpinfenlei as v from spfl order by id"_s);
}

QString levelTwo()
{
    return test::joinedRows(u"select yijihao || '=' || erjifenlei as v from spfl2 order by id"_s);
}

// Replaces the whole table, including rows a new database starts with. The name is made from the
// code: "10" is stored as "10、类", which levelOne() shows as "10=10、类".
void setLevelOne(const QStringList &codes)
{
    Connection db = opened();
    db.Execute(u"delete from spfl"_s);
    for (const QString &code : codes)
        db.Execute(u"insert into spfl (shouhao, shangpinfenlei) values (?, ?)"_s, {code, code + u"、类"_s});
}

// Each entry is written "parent=name", for example "10=05、螺丝". The equals sign is required, since
// the second part is read without a check.
void setLevelTwo(const QStringList &pairs)
{
    Connection db = opened();
    db.Execute(u"delete from spfl2"_s);
    for (const QString &pair : pairs) {
        const QStringList p = pair.split(u'=');
        db.Execute(u"insert into spfl2 (yijihao, erjifenlei) values (?, ?)"_s, {p.at(0), p.at(1)});
    }
}

} // namespace

class tst_catalogue : public QObject
{
    Q_OBJECT

private slots:
    void proposal_data();
    void proposal();
    void levelOneAdd_data();
    void levelOneAdd();
    void proposalsFollowEachAdd();
    void levelTwoAdd_data();
    void levelTwoAdd();
    void keywords();
};

void tst_catalogue::proposal_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("proposal");
    QTest::newRow("empty table") << QStringList() << u"10"_s;
    QTest::newRow("after 10") << QStringList{u"10"_s} << u"11"_s;
    QTest::newRow("after 09") << QStringList{u"09"_s} << u"10"_s;
    // The largest code is taken by text order, where "5" comes after "12"; 5 + 1 is then padded to
    // "06".
    QTest::newRow("largest as text") << QStringList{u"10"_s, u"5"_s, u"12"_s} << u"06"_s;
    // The proposal itself has no upper limit; it is the add that refuses "100", as the row "past
    // 99" below shows.
    QTest::newRow("after 99") << QStringList{u"99"_s, u"10"_s} << u"100"_s;
    // A code without a number gives the same start as an empty table.
    QTest::newRow("no number") << QStringList{u"ab"_s} << u"10"_s;
}

void tst_catalogue::proposal()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, proposal);
    test::TestProgramFolder folder;
    setLevelOne(codes);
    Connection db = opened();
    QCOMPARE(proposedLevelOneCode(db), proposal);
}

void tst_catalogue::levelOneAdd_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("stored"); // what spfl holds afterwards
    QTest::newRow("first") << QStringList() << u"10"_s << u"五金"_s << int(LevelOneAdd::Added) << u"11"_s
                           << u"10=10、五金"_s;
    // Code and name are trimmed before they are joined with "、", so " 12 " and "  电器 " become
    // "12、电器".
    QTest::newRow("trimmed") << QStringList{u"10"_s} << u" 12 "_s << u"  电器 "_s << int(LevelOneAdd::Added)
                             << u"13"_s << u"10=10、类|12=12、电器"_s;
    // Emptiness is judged before trimming: three blanks pass as a name and leave nothing after the
    // "、".
    QTest::newRow("name of blanks") << QStringList() << u"10"_s << u"   "_s << int(LevelOneAdd::Added)
                                    << u"11"_s << u"10=10、"_s;
    QTest::newRow("below ten") << QStringList{u"5"_s} << u"06"_s << u"五金"_s << int(LevelOneAdd::BelowTen)
                               << QString() << u"5=5、类"_s;
    // Both fields are empty here, so the result shows that the range of the code is checked before
    // the empty fields.
    QTest::newRow("below ten before empty")
        << QStringList() << u""_s << u""_s << int(LevelOneAdd::BelowTen) << QString() << QString();
    QTest::newRow("past 99") << QStringList{u"99"_s} << u"100"_s << u"五金"_s << int(LevelOneAdd::PastRange)
                             << QString() << u"99=99、类"_s;
    QTest::newRow("no name") << QStringList() << u"10"_s << u""_s << int(LevelOneAdd::EmptyField) << QString()
                             << QString();
    QTest::newRow("code used") << QStringList{u"10"_s} << u"10"_s << u"五金"_s << int(LevelOneAdd::CodeUsed)
                               << QString() << u"10=10、类"_s;
}

void tst_catalogue::levelOneAdd()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, proposal);
    QFETCH(QString, name);
    QFETCH(int, result);
    QFETCH(QString, next);
    QFETCH(QString, stored);
    test::TestProgramFolder folder;
    setLevelOne(codes);
    Connection db = opened();
    const LevelOneAdd added = addLevelOneCategory(db, proposal, name);
    QCOMPARE(int(added.result), result);
    // A refused add gives an empty proposal, so a caller has to keep its own text in that case.
    QCOMPARE(added.nextProposal, next);
    QCOMPARE(levelOne(), stored);
}

void tst_catalogue::proposalsFollowEachAdd()
{
    test::TestProgramFolder folder;
    setLevelOne({});
    Connection db = opened();
    QString proposal = proposedLevelOneCode(db);
    QCOMPARE(proposal, u"10"_s);
    // Each returned proposal is fed into the next add, as a window would do it: 10, then 11, which
    // leaves 12. A fresh query of the table must agree with that.
    for (const QString &name : {u"甲"_s, u"乙"_s}) {
        const LevelOneAdd added = addLevelOneCategory(db, proposal, name);
        QCOMPARE(int(added.result), int(LevelOneAdd::Added));
        proposal = added.nextProposal;
    }
    QCOMPARE(proposal, u"12"_s);
    QCOMPARE(proposedLevelOneCode(db), u"12"_s);
    QCOMPARE(levelOne(), u"10=10、甲|11=11、乙"_s);
}

void tst_catalogue::levelTwoAdd_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("stored");
    // Codes are counted per parent: "05" under 10 does not affect 11, which starts at "01".
    QTest::newRow("first under its parent")
        << QStringList{u"10=05、螺丝"_s} << u"11"_s << u"灯泡"_s << int(LevelTwoAdd::Added) << u"01"_s
        << u"10=05、螺丝|11=01、灯泡"_s;
    // The largest code counts and not the last one added: 09 is followed by 10 although 03 was
    // inserted later.
    QTest::newRow("after 09") << QStringList{u"10=09、螺丝"_s, u"10=03、钉"_s} << u"10"_s << u"垫片"_s
                              << int(LevelTwoAdd::Added) << u"10"_s << u"10=09、螺丝|10=03、钉|10=10、垫片"_s;
    QTest::newRow("parent and name trimmed")
        << QStringList() << u" 10 "_s << u" 钉 "_s << int(LevelTwoAdd::Added) << u"01"_s << u"10=01、钉"_s;
    QTest::newRow("name of blanks") << QStringList() << u"10"_s << u"  "_s << int(LevelTwoAdd::Added)
                                    << u"01"_s << u"10=01、"_s;
    // Two digits are the limit under one parent, so nothing is stored after 99.
    QTest::newRow("after 99") << QStringList{u"10=99、满"_s} << u"10"_s << u"钉"_s
                              << int(LevelTwoAdd::PastRange) << QString() << u"10=99、满"_s;
    QTest::newRow("no parent") << QStringList() << u""_s << u"钉"_s << int(LevelTwoAdd::EmptyField)
                               << QString() << QString();
    QTest::newRow("no name") << QStringList() << u"10"_s << u""_s << int(LevelTwoAdd::EmptyField) << QString()
                             << QString();
}

void tst_catalogue::levelTwoAdd()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, parent);
    QFETCH(QString, name);
    QFETCH(int, result);
    QFETCH(QString, code);
    QFETCH(QString, stored);
    test::TestProgramFolder folder;
    setLevelTwo(existing);
    Connection db = opened();
    const LevelTwoAdd added = addLevelTwoCategory(db, parent, name);
    QCOMPARE(int(added.result), result);
    QCOMPARE(added.code, code);
    QCOMPARE(levelTwo(), stored);
}

void tst_catalogue::keywords()
{
    test::TestProgramFolder folder;
    Connection db = opened();
    const auto stored = [] { return test::joinedRows(u"select guanjian as v from guanjian order by id"_s); };
    QVERIFY(addKeyword(db, u"螺丝"_s));
    QVERIFY(!addKeyword(db, u"螺丝"_s));
    QVERIFY(addKeyword(db, u"螺丝 "_s)); // compared as typed
    // An empty keyword is accepted once and stored as empty text, not Null; that is the nothing
    // after the last "|" in the expected line.
    QVERIFY(addKeyword(db, u""_s));
    QVERIFY(!addKeyword(db, u""_s));
    QCOMPARE(stored(), u"螺丝|螺丝 |"_s);
    QCOMPARE(test::joinedRows(u"select count(*) as v from guanjian where guanjian is null"_s), u"0"_s);

    // Deleting a keyword that is not there changes nothing.
    deleteKeyword(db, u"不在表里"_s);
    QCOMPARE(stored(), u"螺丝|螺丝 |"_s);
    // Inserted directly, since addKeyword refuses a duplicate. Deleting then removes both equal
    // rows but keeps "螺丝 " with its blank.
    db.Execute(u"insert into guanjian (guanjian) values ('螺丝')"_s);
    deleteKeyword(db, u"螺丝"_s);
    QCOMPARE(stored(), u"螺丝 |"_s);
}

QTEST_GUILESS_MAIN(tst_catalogue)
#include "tst_catalogue.moc"
