/*
 * Checks which address texts openWebAddress accepts and the exact form it hands on. Each data row
 * pairs an input with the expected result, and the test runs once per row, catching what is opened
 * in a list set as recorder.
 */
#include "platform/browser.h"

#include <QTest>

using namespace jxc;

class tst_browser : public QObject
{
    Q_OBJECT

private slots:
    void onlyWebAddressesAreOpened_data();
    void onlyWebAddressesAreOpened();
};

void tst_browser::onlyWebAddressesAreOpened_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened"); // null: not opened
    QTest::newRow("https") << QStringLiteral("https://www.example.com/shop")
                           << QStringLiteral("https://www.example.com/shop");
    QTest::newRow("http with query") << QStringLiteral("http://example.com/a?b=1&c=2")
                                     << QStringLiteral("http://example.com/a?b=1&c=2");
    // The expected text differs from the input: the blanks are gone and the scheme is in lower
    // case.
    QTest::newRow("upper-case scheme, blanks around")
        << QStringLiteral("  HTTPS://example.com/ ") << QStringLiteral("https://example.com/");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blanks") << QStringLiteral("   ") << QString();
    QTest::newRow("no scheme") << QStringLiteral("www.example.com") << QString();
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << QString();
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << QString();
    QTest::newRow("ftp") << QStringLiteral("ftp://example.com/x") << QString();
    QTest::newRow("mailto") << QStringLiteral("mailto:a@example.com") << QString();
    QTest::newRow("no host") << QStringLiteral("http:///path") << QString();
    // An http scheme and a host are not enough: this text has both and is still refused.
    QTest::newRow("command line") << QStringLiteral("http://x.com/; rm -rf ~") << QString();
}

void tst_browser::onlyWebAddressesAreOpened()
{
    QFETCH(QString, address);
    QFETCH(QString, opened);
    QStringList recorded;
    setBrowserRecorder(&recorded);
    // Tested with isNull, so a refused row needs QString(), not an empty literal.
    QCOMPARE(isWebAddress(address), !opened.isNull());
    QCOMPARE(openWebAddress(address), !opened.isNull());
    setBrowserRecorder(nullptr);
    // An accepted address is recorded exactly once, a refused one leaves the list empty.
    QCOMPARE(recorded, opened.isNull() ? QStringList() : QStringList{opened});
}

QTEST_GUILESS_MAIN(tst_browser)
#include "tst_browser.moc"
