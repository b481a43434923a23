/*
 * Checks how a typed password is matched against a stored one. hashPassword makes a tagged, salted
 * text that passwordAccepts verifies; mimaAccepts takes a stored value that begins with a
 * two-digit prefix, followed by either such a hash or the plain password, and wants both prefix
 * and password to match.
 */
#include "platform/password.h"

#include <QTest>

using namespace jxc;

class tst_password : public QObject
{
    Q_OBJECT

private slots:
    void hashFormIsTaggedAndSalted();
    void accepts_data();
    void accepts();
};

void tst_password::hashFormIsTaggedAndSalted()
{
    // The salt is part of the stored text, which is how two different strings for one password can
    // both be accepted below.
    const QString a = hashPassword(QStringLiteral("secret"));
    const QString b = hashPassword(QStringLiteral("secret"));
    QVERIFY(a.startsWith(QStringLiteral("pbkdf2-sha256$")));
    QVERIFY(!a.contains(QStringLiteral("secret")));
    QVERIFY(a != b); // a fresh salt each time
    QVERIFY(passwordAccepts(a, QStringLiteral("secret")));
    QVERIFY(passwordAccepts(b, QStringLiteral("secret")));
    QVERIFY(!passwordAccepts(a, QStringLiteral("Secret")));
    QVERIFY(!passwordAccepts(a, QString()));
    QVERIFY(passwordAccepts(hashPassword(QString()), QString()));
}

void tst_password::accepts_data()
{
    QTest::addColumn<QString>("mima");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    const QString hashed = QStringLiteral("88") + hashPassword(QStringLiteral("密码1"));
    QTest::newRow("hash under its prefix") << hashed << "88" << QStringLiteral("密码1") << true;
    // The password is right, so the refusal comes from the prefix alone.
    QTest::newRow("hash under the other prefix") << hashed << "80" << QStringLiteral("密码1") << false;
    QTest::newRow("plain operator") << "80abc"
                                    << "80"
                                    << "abc" << true;
    QTest::newRow("plain, wrong") << "80abc"
                                  << "80"
                                  << "abd" << false;
    // The whole text must match; a stored password that merely begins the typed one is refused.
    QTest::newRow("plain, longer typed") << "80abc"
                                         << "80"
                                         << "abcd" << false;
    QTest::newRow("plain empty password") << "80"
                                          << "80"
                                          << "" << true;
    QTest::newRow("plain is case-sensitive") << "88Abc"
                                             << "88"
                                             << "abc" << false;
    // The tag alone does not make a hash. When the parts behind it cannot be read, the value is
    // treated as a plain password that happens to begin that way.
    QTest::newRow("tagged but malformed compares as text") << "88pbkdf2-sha256$x$y$z"
                                                           << "88"
                                                           << "pbkdf2-sha256$x$y$z" << true;
    QTest::newRow("tagged but malformed, other text") << "88pbkdf2-sha256$1$$"
                                                      << "88"
                                                      << "" << false;
}

void tst_password::accepts()
{
    QFETCH(QString, mima);
    QFETCH(QString, prefix);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    QCOMPARE(mimaAccepts(mima, prefix, password), accepted);
}

QTEST_APPLESS_MAIN(tst_password)
#include "tst_password.moc"
