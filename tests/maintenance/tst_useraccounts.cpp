/*
 * Calls the account functions directly on a database and checks the rows they leave in yonghu,
 * with no window involved. Each test starts from a Db, whose user table is emptied, adds rows
 * through the functions or verbatim through add(), and reads them back in id order with users(). A
 * stored password begins with 80 for an operator or 88 for an administrator, followed by a hash or
 * plain text. Administrator rows may also carry a flag, y or z, and a marker made of name and
 * stored password. rightsAtLogin passes a login's results through the shared Module1 state to
 * ManagerCheck, so a change is judged by what the next login allows.
 */
#include "app/login.h"
#include "common/module1.h"
#include "maintenance/useraccounts.h"
#include "platform/ado.h"
#include "platform/password.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// The marker and the flag stay QVariant because the tests tell NULL from text, which a QString
// would blur.
struct Row
{
    QString name, mima;
    QVariant yuangong, beiyong;
};

// Sorting by id gives the rows in the order they were inserted, so tests can refer to them by
// index.
QList<Row> users(Connection &db)
{
    QList<Row> out;
    for (Recordset rs = db.Query(u"select name, mima, yuangong, beiyong from yonghu order by id"_s);
         !rs.Eof(); rs.MoveNext())
        out << Row{rs.Text(u"name"_s), rs.Text(u"mima"_s), rs.Fields(u"yuangong"_s), rs.Fields(u"beiyong"_s)};
    return out;
}

// Writes the values as given, without trimming or hashing, which is how the tests get plain-text
// passwords and unusual mixes of prefix and flag. A default QVariant is stored as NULL.
void add(Connection &db, const QVariant &name, const QVariant &mima, const QVariant &yuangong = {},
         const QVariant &beiyong = {})
{
    db.Execute(u"insert into yonghu (name, mima, yuangong, beiyong) values (?, ?, ?, ?)"_s,
               {name, mima, yuangong, beiyong});
}

// The rights at a login as the login window and the main window's load give them.
bool rightsAtLogin(Connection &db, const QString &name, const QString &password)
{
    const LoginResult r = checkLogin(db, name, password);
    // A failed login returns before the shared state is touched. False therefore means either no
    // login or no rights, and a test that cares which one checks logsIn as well.
    if (r.outcome != LoginResult::Succeeded)
        return false;
    // ManagerCheck takes no arguments, so the user key and the grant both have to be set before it
    // is called.
    Module1::CurrentUserKey = r.userKey;
    Module1::ManagerGrant = managerGrant(db, r.userName);
    return ManagerCheck();
}

bool logsIn(Connection &db, const QString &name, const QString &password)
{
    return checkLogin(db, name, password).outcome == LoginResult::Succeeded;
}

// The connection is declared after the folder and so is destroyed before it. The constructor
// removes the users already present, because the tests count rows and index them from zero.
struct Db
{
    test::TestProgramFolder folder;
    Connection db;
    Db()
    {
        db.Open();
        db.Execute(u"delete from yonghu"_s);
    }
};

} // namespace

// What the user windows write into yonghu, without the windows.
class tst_useraccounts : public QObject
{
    Q_OBJECT

private slots:
    void addedOperatorIsTrimmedAndHashed();
    void emptyAddIsRefused_data();
    void emptyAddIsRefused();
    void deleteOperatorsRemovesEveryMatch();
    void failedDeletionRemovesNone();
    void operatorChange();
    void promotionGivesTheRightsAtTheNextLogin();
    void changesRefuseEmptyValues_data();
    void changesRefuseEmptyValues();
    void operatorWindowsDoNotFindAdministrators();
    void administratorChangeOfTheSuperAdministrator();
    void administratorChangeOfAPromotedUserKeepsItsFlag();
    void deleteAdministrators();
    void plainDeliveredRowIsAcceptedThenHashed();
    void ownPasswordKeepsMarkerAndFlag();
    void administratorLogin();
    void listsShowNamesOnly();
};

void tst_useraccounts::addedOperatorIsTrimmedAndHashed()
{
    Db d;
    // Outer blanks are cut from name and password, but the blank inside "12 34" belongs to the
    // password, as the login further down shows.
    QVERIFY(addOperator(d.db, u"  收银员 "_s, u" 12 34 "_s));
    QVERIFY(addOperator(d.db, u"收银员"_s, u"other"_s)); // a name that exists may be added again
    const QList<Row> rows = users(d.db);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].name, u"收银员"_s);
    QVERIFY(rows[0].mima.startsWith(u"80pbkdf2-sha256$"_s));
    QVERIFY(!rows[0].mima.contains(u"12 34"_s));
    QVERIFY(rows[0].yuangong.isNull() && rows[0].beiyong.isNull());
    QVERIFY(logsIn(d.db, u"收银员"_s, u"12 34"_s));
    // The same login has just succeeded, so a false here can only be about missing rights.
    QVERIFY(!rightsAtLogin(d.db, u"收银员"_s, u"12 34"_s));
}

void tst_useraccounts::emptyAddIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("both empty") << QString() << QString();
    QTest::newRow("name of blanks") << u"   "_s << u"pw"_s;
    // Blanks count as empty because the values are trimmed before they are checked.
    QTest::newRow("password of blanks") << u"li"_s << u"  "_s;
}

void tst_useraccounts::emptyAddIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    Db d;
    QVERIFY(!addOperator(d.db, name, password));
    QVERIFY(users(d.db).isEmpty());
}

void tst_useraccounts::deleteOperatorsRemovesEveryMatch()
{
    Db d;
    // Four rows named li: a hashed match, a plain-text match, one with another password, and an
    // administrator with the same password. Just the first two may go.
    addOperator(d.db, u"li"_s, u"pw"_s);
    add(d.db, u"li"_s, u"80pw"_s);
    addOperator(d.db, u"li"_s, u"other"_s);
    add(d.db, u"li"_s, u"88pw"_s, QVariant(), u"y"_s);
    QCOMPARE(deleteOperators(d.db, u" li "_s, u"pw "_s), 2);
    const QList<Row> rows = users(d.db);
    QCOMPARE(rows.size(), 2);
    // passwordAccepts expects the stored value without its two-digit prefix, hence mid(2).
    QVERIFY(passwordAccepts(rows[0].mima.mid(2), u"other"_s));
    QCOMPARE(rows[1].mima, u"88pw"_s);
    QCOMPARE(deleteOperators(d.db, u"li"_s, u"pw"_s), 0);
}

void tst_useraccounts::failedDeletionRemovesNone()
{
    Db d;
    add(d.db, u"li"_s, u"80pw"_s);
    add(d.db, u"li"_s, u"80pw"_s);
    // The trigger lets the first row go and refuses the second, so the failure comes in the middle
    // of the deletion. Both rows must still be there afterwards.
    d.db.Execute(u"create trigger keep_second before delete on yonghu when old.id = 2 "
                 "begin select raise(abort, 'refused'); end"_s);
    QVERIFY_THROWS_EXCEPTION(DataError, deleteOperators(d.db, u"li"_s, u"pw"_s));
    QCOMPARE(users(d.db).size(), 2);
}

void tst_useraccounts::operatorChange()
{
    Db d;
    // Two rows share name and password, but the first also has a marker and a flag. This shows
    // which row is changed and what happens to those two columns.
    add(d.db, u"li"_s, u"80pw"_s, u"li80pw"_s, u"x"_s);
    add(d.db, u"li"_s, u"80pw"_s);
    QCOMPARE(changeOperator(d.db, u"li"_s, u"pw"_s, u" 李 "_s, u" 新密码 "_s, false), UserChange::Changed);
    const QList<Row> rows = users(d.db);
    QCOMPARE(rows[0].name, u"李"_s); // the first match only
    QVERIFY(rows[0].mima.startsWith(u"80pbkdf2-sha256$"_s));
    // An ordinary change empties the marker but leaves the flag as it was.
    QCOMPARE(rows[0].yuangong, QVariant(u""_s));
    QCOMPARE(rows[0].beiyong, QVariant(u"x"_s));
    QCOMPARE(rows[1].mima, u"80pw"_s);
    QVERIFY(logsIn(d.db, u"李"_s, u"新密码"_s));
    // The second li still exists with the password pw, so it is the wrong password that leads to
    // NotFound.
    QCOMPARE(changeOperator(d.db, u"li"_s, u"wrong"_s, u"a"_s, u"b"_s, false), UserChange::NotFound);
}

void tst_useraccounts::promotionGivesTheRightsAtTheNextLogin()
{
    Db d;
    addOperator(d.db, u"张三"_s, u"pw"_s);
    QVERIFY(!rightsAtLogin(d.db, u"张三"_s, u"pw"_s));
    QCOMPARE(changeOperator(d.db, u"张三"_s, u"pw"_s, u"张经理"_s, u"new"_s, true), UserChange::Changed);
    const Row row = users(d.db).first();
    QVERIFY(row.mima.startsWith(u"88pbkdf2-sha256$"_s));
    // The marker is the new name followed by the complete new password column, prefix included;
    // both are rewritten together with the flag y.
    QCOMPARE(row.yuangong.toString(), u"张经理"_s + row.mima);
    QCOMPARE(row.beiyong, QVariant(u"y"_s));
    QVERIFY(!logsIn(d.db, u"张三"_s, u"pw"_s));
    QVERIFY(rightsAtLogin(d.db, u"张经理"_s, u"new"_s));
    // Now an administrator: the operator change no longer finds the row.
    QCOMPARE(changeOperator(d.db, u"张经理"_s, u"new"_s, u"a"_s, u"b"_s, false), UserChange::NotFound);
}

void tst_useraccounts::changesRefuseEmptyValues_data()
{
    QTest::addColumn<int>("window");
    for (int w = 0; w < 3; ++w) {
        // The index into this array is also the number the test switches on, so the names must
        // stay in the order of the cases there.
        const char *names[] = {"operator change", "administrator change", "own password"};
        QTest::newRow(names[w]) << w;
    }
}

void tst_useraccounts::changesRefuseEmptyValues()
{
    QFETCH(int, window);
    Db d;
    // An operator and an administrator with the same name and password give each of the three
    // functions a row it would match. Empty is then a judgement on the new values and not a failed
    // search.
    add(d.db, u"li"_s, u"80pw"_s);
    add(d.db, u"li"_s, u"88pw"_s, QVariant(), u"y"_s);
    const auto change = [&](const QString &newName, const QString &newPassword) {
        switch (window) {
        case 0:
            return changeOperator(d.db, u"li"_s, u"pw"_s, newName, newPassword, false);
        case 1:
            return changeAdministrator(d.db, u"li"_s, u"pw"_s, newName, newPassword);
        default:
            return changeOwnPassword(d.db, u"li"_s, u"pw"_s, newName, newPassword);
        }
    };
    QCOMPARE(change(u"   "_s, u"x"_s), UserChange::Empty);
    QCOMPARE(change(u"a"_s, u"   "_s), UserChange::Empty);
    QCOMPARE(users(d.db)[0].mima, u"80pw"_s);
    QCOMPARE(users(d.db)[1].mima, u"88pw"_s);
}

void tst_useraccounts::operatorWindowsDoNotFindAdministrators()
{
    Db d;
    // The row has everything an administrator can have, and the password given is right. The
    // operator functions must still pass it over because of the prefix 88.
    add(d.db, u"boss"_s, u"88pw"_s, u"boss88pw"_s, u"y"_s);
    QCOMPARE(changeOperator(d.db, u"boss"_s, u"pw"_s, u"a"_s, u"b"_s, false), UserChange::NotFound);
    QCOMPARE(changeOwnPassword(d.db, u"boss"_s, u"pw"_s, u"a"_s, u"b"_s), UserChange::NotFound);
    QCOMPARE(deleteOperators(d.db, u"boss"_s, u"pw"_s), 0);
    QCOMPARE(users(d.db)[0].mima, u"88pw"_s);
}

void tst_useraccounts::administratorChangeOfTheSuperAdministrator()
{
    Db d;
    addSuperAdministrator(d.db, u"admin"_s, u"first"_s);
    QCOMPARE(changeAdministrator(d.db, u"admin"_s, u"first"_s, u" admin "_s, u"second"_s),
             UserChange::Changed);
    const Row row = users(d.db).first();
    QCOMPARE(row.name, u"admin"_s);
    QCOMPARE(row.beiyong, QVariant(u"z"_s));
    // The marker is built from the new hash. A marker left from the old password would not fit the
    // row any more, and the rights are checked right below.
    QCOMPARE(row.yuangong.toString(), u"admin"_s + row.mima);
    QVERIFY(!logsIn(d.db, u"admin"_s, u"first"_s));
    QVERIFY(rightsAtLogin(d.db, u"admin"_s, u"second"_s));
    QCOMPARE(changeAdministrator(d.db, u"admin"_s, u"first"_s, u"x"_s, u"y"_s), UserChange::NotFound);
}

void tst_useraccounts::administratorChangeOfAPromotedUserKeepsItsFlag()
{
    Db d;
    add(d.db, u"li"_s, u"88pw"_s, QVariant(), u"y"_s); // no marker yet: gains it
    QCOMPARE(changeAdministrator(d.db, u"li"_s, u"pw"_s, u"li"_s, u"pw2"_s), UserChange::Changed);
    const Row row = users(d.db).first();
    QCOMPARE(row.beiyong, QVariant(u"y"_s));
    // The row began without a marker and with a plain password; after the change it has what a
    // login needs for manager rights.
    QVERIFY(rightsAtLogin(d.db, u"li"_s, u"pw2"_s));
}

void tst_useraccounts::deleteAdministrators()
{
    Db d;
    // Five rows, one for each case: flag z, flag y with a plain password, flag y with a hash,
    // prefix 88 without a flag, and prefix 80 with flag y. Only the second and third may be
    // deleted.
    addSuperAdministrator(d.db, u"admin"_s, u"pw"_s);
    add(d.db, u"y1"_s, u"88pw"_s, QVariant(), u"y"_s);
    add(d.db, u"y1"_s, u"88"_s + hashPassword(u"pw"_s), QVariant(), u"y"_s);
    add(d.db, u"y1"_s, u"88pw"_s); // without a flag: stays
    add(d.db, u"y1"_s, u"80pw"_s, QVariant(), u"y"_s);
    // The qualifier is needed because the test slot of the same name hides the function inside
    // this class. The right password does not help against flag z: nothing is deleted.
    QCOMPARE(jxc::deleteAdministrators(d.db, u"admin"_s, u"pw"_s), 0);
    QCOMPARE(users(d.db).size(), 5);
    QCOMPARE(jxc::deleteAdministrators(d.db, u" y1"_s, u"pw "_s), 2);
    const QList<Row> rows = users(d.db);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].beiyong, QVariant(u"z"_s));
    QVERIFY(rows[1].beiyong.isNull());
    QCOMPARE(rows[2].mima, u"80pw"_s);
}

void tst_useraccounts::plainDeliveredRowIsAcceptedThenHashed()
{
    Db d;
    add(d.db, u"店长"_s, u"88123"_s, u"店长88123"_s, u"z"_s);
    QVERIFY(rightsAtLogin(d.db, u"店长"_s, u"123"_s));
    // Name and password stay the same, but the stored form does not: 88123 becomes 88 and a hash,
    // and the marker follows so that the rights survive.
    QCOMPARE(changeAdministrator(d.db, u"店长"_s, u"123"_s, u"店长"_s, u"123"_s), UserChange::Changed);
    const Row row = users(d.db).first();
    QVERIFY(row.mima.startsWith(u"88pbkdf2-sha256$"_s));
    QCOMPARE(row.yuangong.toString(), u"店长"_s + row.mima);
    QVERIFY(rightsAtLogin(d.db, u"店长"_s, u"123"_s));
}

void tst_useraccounts::ownPasswordKeepsMarkerAndFlag()
{
    Db d;
    add(d.db, u"li"_s, u"80pw"_s, u"li80pw"_s, u"y"_s);
    QCOMPARE(changeOwnPassword(d.db, u"li"_s, u"pw"_s, u"li2"_s, u"pw2"_s), UserChange::Changed);
    const Row row = users(d.db).first();
    QCOMPARE(row.name, u"li2"_s);
    QVERIFY(row.mima.startsWith(u"80pbkdf2-sha256$"_s));
    // Unlike an operator change, this one leaves the marker alone, so it still holds the old name
    // and the old password text.
    QCOMPARE(row.yuangong, QVariant(u"li80pw"_s));
    QCOMPARE(row.beiyong, QVariant(u"y"_s));
    QVERIFY(logsIn(d.db, u"li2"_s, u"pw2"_s));
}

void tst_useraccounts::administratorLogin()
{
    Db d;
    // An empty user table gives no answer at all, which is different from false. The cases below
    // therefore compare with a filled optional.
    QCOMPARE(administratorAccepted(d.db, u"a"_s, u"b"_s), std::nullopt);
    add(d.db, u"op"_s, u"80pw"_s);
    add(d.db, u"boss"_s, u"88pw"_s); // neither flag nor marker asked
    QCOMPARE(administratorAccepted(d.db, u"op"_s, u"pw"_s), std::optional<bool>(false));
    QCOMPARE(administratorAccepted(d.db, u" boss"_s, u"pw "_s), std::optional<bool>(true));
}

void tst_useraccounts::listsShowNamesOnly()
{
    Db d;
    addSuperAdministrator(d.db, u"admin"_s, u"pw"_s);
    add(d.db, u"op1"_s, u"80a"_s);
    add(d.db, u"boss"_s, u"88b"_s, QVariant(), u"y"_s);
    add(d.db, u"noflag"_s, u"88c"_s);
    add(d.db, u"op2"_s, u"80d"_s);
    const auto names = [&d](const RecordSource &source) {
        QStringList out;
        Recordset rs = d.db.Query(source.sql, source.params);
        // The field names come first in the result, so the comparison also proves that the query
        // fetches no password column.
        out << rs.FieldNames().join(u',');
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Text(u"name"_s);
        return out;
    };
    QCOMPARE(names(operatorList()), (QStringList{u"id,name"_s, u"op1"_s, u"op2"_s}));
    // The row with flag z and the administrator without a flag are both left out; the prefix 88
    // alone is not enough for this list.
    QCOMPARE(names(administratorList()), (QStringList{u"id,name"_s, u"boss"_s}));
}

// No widgets are used, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_useraccounts)
#include "tst_useraccounts.moc"
