/*
 * Checks how a typed name and password are matched against rows of the table yonghu, where mima
 * holds a two-character prefix followed by a hash or plain text. Each database test makes its own
 * folder first, opens a connection in it, replaces the table's contents through fillUsers and then
 * asks the lookup functions. The table-driven test pairs every stored form with both prefixes and
 * three typed passwords. Expected ids are the positions of the rows in the inserted list, counted
 * from 1.
 */
#include "common/usermatch.h"
#include "platform/ado.h"
#include "platform/password.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// The delete comes first, so the given rows are the whole table and an empty list leaves it empty.
// Each row binds name, mima and beiyong in that order; a QVariant() stands for Null.
void fillUsers(Connection &db, const QList<QVariantList> &rows)
{
    db.Execute(u"delete from yonghu"_s);
    for (const QVariantList &r : rows)
        db.Execute(u"insert into yonghu (name, mima, beiyong) values (?, ?, ?)"_s, r);
}

QList<qint64> ids(const QList<UserRow> &rows)
{
    QList<qint64> out;
    for (const UserRow &r : rows)
        out << r.id;
    return out;
}

} // namespace

// The one rule by which the login and the user windows find a user by name and password.
class tst_usermatch : public QObject
{
    Q_OBJECT

private slots:
    void match_data();
    void match();
    void firstAndEveryMatchInTableOrder();
    void nullNameOrPasswordNeverMatches();
    void onePasswordWrittenTwiceIsTwoFormsBothAccepted();
    void emptyTable();
};

void tst_usermatch::match_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("under80");
    QTest::addColumn<bool>("under88");
    const QString hash = hashPassword(u"pw 1"_s);
    const auto rows = [&](const char *kind, const QString &remainder, bool accepts) {
        for (const char *prefix : {"80", "88"}) {
            const bool operatorRow = QByteArrayView(prefix) == "80";
            const QVariant stored = QString::fromLatin1(prefix) + remainder;
            const auto row = [&](const char *typedKind, const QString &typed, bool ok) {
                // An accepted password counts under its own prefix alone: a row stored with "80"
                // expects true for the operator and false for the administrator.
                QTest::addRow("%s %s, typed %s", prefix, kind, typedKind)
                    << stored << typed << (ok && operatorRow) << (ok && !operatorRow);
            };
            row("exact", u"pw 1"_s, accepts);
            // Blanks around the typed password are dropped, while the one inside "pw 1" still
            // counts.
            row("padded", u"  pw 1 "_s, accepts);
            row("wrong", u"pw 2"_s, false);
        }
    };
    rows("hash", hash, true);
    rows("plain", u"pw 1"_s, true);
    rows("broken hash form", u"pbkdf2-sha256$60000$$"_s, false);
    QTest::newRow("Null mima") << QVariant() << u"pw 1"_s << false << false;
    // Nothing follows the prefix and the typed blanks trim to nothing, so the two are equal and
    // the operator is accepted.
    QTest::newRow("empty typed password, plain empty remainder")
        << QVariant(u"80"_s) << u"  "_s << true << false;
    QTest::newRow("unknown prefix") << QVariant(u"99pw 1"_s) << u"pw 1"_s << false << false;
}

void tst_usermatch::match()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, typed);
    QFETCH(bool, under80);
    QFETCH(bool, under88);
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    fillUsers(db, {{u"王 五"_s, stored, QVariant()}});
    QCOMPARE(firstMatchingUser(db, u" 王 五  "_s, typed, {kOperatorPrefix}).has_value(), under80);
    QCOMPARE(firstMatchingUser(db, u"王 五"_s, typed, {kAdministratorPrefix}).has_value(), under88);
    QCOMPARE(firstMatchingUser(db, u"王 五"_s, typed, {kAdministratorPrefix, kOperatorPrefix}).has_value(),
             under80 || under88);
    // The blank inside the name is significant, unlike the outer ones typed above.
    QVERIFY(!firstMatchingUser(db, u"王五"_s, typed, {kAdministratorPrefix, kOperatorPrefix}));
}

void tst_usermatch::firstAndEveryMatchInTableOrder()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    // Row 1 has another password, row 3 the other prefix and row 4 a blank after the stored name,
    // which leaves rows 2 (hash) and 5 (plain) for the operator.
    fillUsers(db, {{u"li"_s, u"80other"_s, QVariant()},
                   {u"li"_s, u"80"_s + hashPassword(u"pw"_s), QVariant()},
                   {u"li"_s, u"88pw"_s, u"y"_s},
                   {u"li "_s, u"80pw"_s, QVariant()},
                   {u"li"_s, u"80pw"_s, QVariant()}});
    const auto first = firstMatchingUser(db, u"li"_s, u"pw"_s, {kOperatorPrefix});
    QVERIFY(first);
    QCOMPARE(first->id, qint64(2));
    QCOMPARE(ids(matchingUsers(db, u"li"_s, u"pw"_s, {kOperatorPrefix})), (QList<qint64>{2, 5}));
    // The order is that of the table and not of the prefixes: administrator is asked for first,
    // yet row 2 precedes row 3.
    QCOMPARE(ids(matchingUsers(db, u"li"_s, u"pw"_s, {kAdministratorPrefix, kOperatorPrefix})),
             (QList<qint64>{2, 3, 5}));
    const auto admin = firstMatchingUser(db, u"li"_s, u"pw"_s, {kAdministratorPrefix});
    QCOMPARE(admin->beiyong.toString(), u"y"_s);
    QCOMPARE(admin->mima, u"88pw"_s);
}

void tst_usermatch::nullNameOrPasswordNeverMatches()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    // Were Null read as empty text, the first row would match the empty name and password.
    fillUsers(db, {{QVariant(), u"80"_s, QVariant()}, {u""_s, QVariant(), QVariant()}});
    QVERIFY(matchingUsers(db, QString(), QString(), {kOperatorPrefix}).isEmpty());
    QVERIFY(hasUsers(db));
}

void tst_usermatch::onePasswordWrittenTwiceIsTwoFormsBothAccepted()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    const QString a = u"80"_s + hashPassword(u"同一个"_s);
    const QString b = u"80"_s + hashPassword(u"同一个"_s);
    // Two hashes of one password differ, so a match has to verify each row and cannot compare
    // against one freshly made hash.
    QVERIFY(a != b);
    QVERIFY(!a.contains(u"同一个"_s));
    fillUsers(db, {{u"x"_s, a, QVariant()}, {u"x"_s, b, QVariant()}});
    QCOMPARE(matchingUsers(db, u"x"_s, u"同一个"_s, {kOperatorPrefix}).size(), 2);
}

void tst_usermatch::emptyTable()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    fillUsers(db, {});
    QVERIFY(!hasUsers(db));
    QVERIFY(!firstMatchingUser(db, QString(), QString(), {kOperatorPrefix}));
}

QTEST_GUILESS_MAIN(tst_usermatch)
#include "tst_usermatch.moc"
