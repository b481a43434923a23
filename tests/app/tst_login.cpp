/*
 * Exercises login checking, first-run registration of the data source, manager grants and document
 * numbering against a real database. Tests that need tables create a program folder first, then
 * open a Connection and insert their own rows, so the code under test reads what was just written.
 * That order matters: locals are destroyed in reverse, so the connection goes away before the
 * folder it was opened with. Table-driven cases get their inputs from the matching _data slot and
 * start afresh for each row.
 */
#include "app/login.h"
#include "common/documentnumber.h"
#include "platform/ado.h"
#include "platform/datasource.h"
#include "platform/password.h"
#include "tests/support/testfolder.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <limits>

using namespace jxc;

namespace {

struct UserRow
{
    // The columns are QVariant rather than QString so that a row can leave one without a value,
    // which the null-name and missing-grant cases need.
    QVariant name;
    // Two-character prefix followed directly by the password, plain or hashed, as in "80pw".
    QVariant mima;
    QVariant yuangong;
};

// Replaces the whole table, so a test sees only its own rows. Rows go in one by one in list order,
// which the tests for the first and last fitting row rely on. Values are bound as parameters, so a
// name such as o'k% needs no escaping.
void fillUsers(Connection &db, const QList<UserRow> &rows)
{
    db.Execute(QStringLiteral("delete from yonghu"));
    for (const UserRow &r : rows)
        db.Execute(QStringLiteral("insert into yonghu (name, mima, yuangong) values (?, ?, ?)"),
                   {r.name, r.mima, r.yuangong});
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// itself; it supplies the rows for the slot with the same name before the suffix.
class tst_login : public QObject
{
    Q_OBJECT

private slots:
    void firstRunRegistersOnce();
    void match_data();
    void match();
    void emptyTableIsSilent();
    void unknownNameTakesAsLongAsAKnownOne();
    void firstFittingRowDecidesTheKey();
    void grantFromTheLastFittingRow();
    void documentNumber_data();
    void documentNumber();
    void documentNumberCountsRows();
};

void tst_login::firstRunRegistersOnce()
{
    test::TestProgramFolder folder(test::TestProgramFolder::FirstRun);
    // The marker must exist beforehand, otherwise its absence after the call would prove nothing.
    QVERIFY(QFileInfo::exists(folder.file(QStringLiteral("sn.txt"))));
    QVERIFY(registerOnFirstRun());
    QCOMPARE(datasource::databaseOf(QStringLiteral("shd")), folder.file(QStringLiteral("shd.mdb")));
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("sn.txt"))));

    // Without the marker nothing is registered again.
    QVERIFY(datasource::registerDataSource(QStringLiteral("shd"), QStringLiteral("/elsewhere.mdb")));
    // Success is also expected when there is nothing to do. The data source was just pointed
    // elsewhere, so an unwanted second registration would show up as the folder's path coming
    // back.
    QVERIFY(registerOnFirstRun());
    QCOMPARE(datasource::databaseOf(QStringLiteral("shd")), QStringLiteral("/elsewhere.mdb"));
}

void tst_login::match_data()
{
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("storedMima");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<bool>("succeeds");
    const QString hashed88 = QStringLiteral("88") + hashPassword(QStringLiteral("pw"));
    const QString hashed80 = QStringLiteral("80") + hashPassword(QStringLiteral("pw"));
    QTest::newRow("administrator, hash") << "张三" << hashed88 << "张三"
                                         << "pw" << true;
    QTest::newRow("operator, hash") << "张三" << hashed80 << "张三"
                                    << "pw" << true;
    QTest::newRow("operator, plain") << "li"
                                     << "80pw"
                                     << "li"
                                     << "pw" << true;
    QTest::newRow("administrator, plain") << "li"
                                          << "88pw"
                                          << "li"
                                          << "pw" << true;
    // Typed name and password are both trimmed before comparison: "  li " and " pw  " fit the
    // stored li and 80pw.
    QTest::newRow("blanks around typed values") << "li"
                                                << "80pw"
                                                << "  li "
                                                << " pw  " << true;
    // Only the typed name is trimmed. It becomes "li", which differs from the stored "li ", so
    // even identical input fails.
    QTest::newRow("stored name with trailing blank") << "li "
                                                     << "80pw"
                                                     << "li "
                                                     << "pw" << false;
    QTest::newRow("wrong password") << "li" << hashed80 << "li"
                                    << "px" << false;
    QTest::newRow("name is case-sensitive") << "Li"
                                            << "80pw"
                                            << "li"
                                            << "pw" << false;
    // The password part would fit, but 99 is neither 80 nor 88, so the row is rejected.
    QTest::newRow("unknown prefix") << "li"
                                    << "99pw"
                                    << "li"
                                    << "pw" << false;
    QTest::newRow("quote and percent") << "o'k%"
                                       << "80a'%b"
                                       << "o'k%"
                                       << "a'%b" << true;
    QTest::newRow("blank inside password counts") << "li"
                                                  << "80p w"
                                                  << "li"
                                                  << "pw" << false;
}

void tst_login::match()
{
    QFETCH(QString, storedName);
    QFETCH(QString, storedMima);
    QFETCH(QString, typedName);
    QFETCH(QString, typedPassword);
    QFETCH(bool, succeeds);
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    // The leading row has no name but a password that often fits, so it must be passed over
    // without ending the search. It also keeps the table from being empty, so a failed case yields
    // Failed and not NoUsers.
    fillUsers(db, {{QVariant(), QStringLiteral("80pw"), {}}, {storedName, storedMima, {}}});
    const LoginResult r = checkLogin(db, typedName, typedPassword);
    QCOMPARE(r.outcome, succeeds ? LoginResult::Succeeded : LoginResult::Failed);
    if (succeeds) {
        QCOMPARE(r.userName, typedName.trimmed());
        // The key is built from the stored row, not from what was typed: li and 80pw give
        // "li80pw", and a hashed row contributes its prefix and hash.
        QCOMPARE(r.userKey, storedName.trimmed() + storedMima.trimmed());
    }
}

void tst_login::emptyTableIsSilent()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    fillUsers(db, {});
    // An empty table has its own outcome, distinct from a wrong name or password.
    QCOMPARE(checkLogin(db, QStringLiteral("a"), QStringLiteral("b")).outcome, LoginResult::NoUsers);
}

void tst_login::unknownNameTakesAsLongAsAKnownOne()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    fillUsers(db, {{QStringLiteral("wang"), QStringLiteral("80") + hashPassword(QStringLiteral("pw")), {}}});
    // The fastest of several, taken in turns, so that a busy machine slows both alike.
    const auto once = [&db](const QString &name) -> qint64 {
        QElapsedTimer t;
        t.start();
        // Any outcome but Failed makes the timing meaningless. The -1 becomes the minimum and then
        // fails the final check, whether it came from one name or both.
        if (checkLogin(db, name, QStringLiteral("wrong")).outcome != LoginResult::Failed)
            return -1;
        return t.nsecsElapsed();
    };
    qint64 fastestKnown = std::numeric_limits<qint64>::max();
    qint64 fastestUnknown = fastestKnown;
    for (int i = 0; i < 7; ++i) {
        fastestKnown = qMin(fastestKnown, once(QStringLiteral("wang")));
        fastestUnknown = qMin(fastestUnknown, once(QStringLiteral("nobody")));
    }
    const double known = double(fastestKnown);
    const double unknown = double(fastestUnknown);
    // The bound is a factor of three either way, wide enough for timer noise: with 90 ms for the
    // known name, anything between 30 and 270 ms passes.
    QVERIFY2(unknown > known / 3 && unknown < known * 3,
             qPrintable(QStringLiteral("known %1 ms, unknown %2 ms").arg(known / 1e6).arg(unknown / 1e6)));
}

void tst_login::firstFittingRowDecidesTheKey()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    // Row one has another password and row two a trailing blank, so row three is the first to fit.
    // Had row two been accepted, the key would be wang88pw.
    fillUsers(db, {{QStringLiteral("wang"), QStringLiteral("80other"), {}},
                   {QStringLiteral("wang"), QStringLiteral("88pw "), {}},
                   {QStringLiteral("wang"), QStringLiteral("80pw"), {}}});
    const LoginResult r = checkLogin(db, QStringLiteral("wang"), QStringLiteral("pw"));
    QCOMPARE(r.outcome, LoginResult::Succeeded);
    // The stored "88pw " fits only when its trailing blank is not part of the password: it is not.
    QCOMPARE(r.userKey, QStringLiteral("wang80pw"));
}

void tst_login::grantFromTheLastFittingRow()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    // A grant counts when yuangong, trimmed, equals name plus mima. Rows one and two qualify, the
    // third differs in its last letter, the fourth has no value and the fifth belongs to another
    // name. The later of the two wins, giving zhao88b.
    fillUsers(db, {{QStringLiteral("zhao"), QStringLiteral("88a"), QStringLiteral("zhao88a")},
                   {QStringLiteral("zhao"), QStringLiteral("88b"), QStringLiteral(" zhao88b ")},
                   {QStringLiteral("zhao"), QStringLiteral("88c"), QStringLiteral("zhao88x")},
                   {QStringLiteral("zhao"), QStringLiteral("88d"), QVariant()},
                   {QStringLiteral("qian"), QStringLiteral("88e"), QStringLiteral("qian88e")}});
    QCOMPARE(managerGrant(db, QStringLiteral("zhao")), QStringLiteral("zhao88b"));
    // QString compares null and empty as equal, so either result passes here.
    QCOMPARE(managerGrant(db, QStringLiteral("sun")), QString());
}

void tst_login::documentNumber_data()
{
    QTest::addColumn<QVariant>("prefix");
    QTest::addColumn<qint64>("used");
    QTest::addColumn<QString>("expected");
    // The casts are needed because Qt Test requires streamed values to match the declared column
    // type exactly.
    QTest::newRow("no header row") << QVariant() << qint64(0) << "000001";
    QTest::newRow("prefix rq") << QVariant(QStringLiteral("rq")) << qint64(0) << "rq000001";
    QTest::newRow("empty prefix") << QVariant(QString()) << qint64(6) << "000007";
    // Six digits is a minimum width, not a limit: 999999 used gives 1000000, with no truncation or
    // wrap to zero.
    QTest::newRow("seven digits") << QVariant(QStringLiteral("rq")) << qint64(999999) << "rq1000000";
}

void tst_login::documentNumber()
{
    QFETCH(QVariant, prefix);
    QFETCH(qint64, used);
    QFETCH(QString, expected);
    QCOMPARE(DocumentNumber(prefix, used), expected);
}

void tst_login::documentNumberCountsRows()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    // Seven distinct numbers, the highest far beyond seven, one stored twice.
    for (const char *n : {"rq000001", "rq000090", "x", "rq000500", "7", "rq999999", "abc", "x"})
        db.Execute(QStringLiteral("insert into bianhao (bianhao) values (?)"), {QString::fromLatin1(n)});
    QCOMPARE(countUsedNumbers(db), qint64(7));
    // The next number is the count plus one, 7 + 1, and does not continue from the highest stored
    // number, rq999999.
    QCOMPARE(DocumentNumber(QStringLiteral("rq"), countUsedNumbers(db)), QStringLiteral("rq000008"));
}

// Runs the tests under QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_login)
#include "tst_login.moc"
