/*
 * Checks that the help window makes a link of an http or https address and shows its "not set"
 * text for the other values tried. Each test first creates the program folder and the UiSandbox,
 * then writes the ini file, and only then gets the window, so the addresses are in place whenever
 * it reads them. The clicks are judged by ui.opened, the list of addresses opened so far, in click
 * order.
 */
#include "app/bangzhu.h"
#include "platform/controls.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QSettings>
#include <QTest>

using namespace jxc;

namespace {

void setAddresses(const test::TestProgramFolder &folder, const QString &contact, const QString &download)
{
    // The file lies in the test's own folder; sync() puts both values on disk before the window is
    // made.
    QSettings s(folder.file(QStringLiteral("jxcdesk.ini")), QSettings::IniFormat);
    s.setValue(QStringLiteral("help/ContactPageAddress"), contact);
    s.setValue(QStringLiteral("help/DownloadPageAddress"), download);
    s.sync();
}

} // namespace

class tst_bangzhu : public QObject
{
    Q_OBJECT

private slots:
    void linksOpenOnlyWebAddresses_data();
    void linksOpenOnlyWebAddresses();
    void eachClickOpensThePageAgain();
};

void tst_bangzhu::linksOpenOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("download");
    QTest::addColumn<QStringList>("opened"); // after a click on the contact, then the download line
    QTest::addColumn<QString>("contactLine");
    QTest::addColumn<QString>("downloadLine");
    const QString shop = QStringLiteral("https://shop.example.com/jxcdesk");
    const QString site = QStringLiteral("http://www.example.com/");
    QTest::newRow("both set") << shop << site << QStringList{shop, site}
                              << QStringLiteral("联系与服务：") + shop
                              << QStringLiteral("软件下载与更新：") + site;
    QTest::newRow("not set (the defaults)")
        << QString() << QString() << QStringList() << QStringLiteral("联系与服务：未设置联系网页")
        << QStringLiteral("软件下载与更新：未设置下载网页");
    // Both have a scheme, but not one of the two accepted, so the lines read just as they do with
    // no address.
    QTest::newRow("not http or https")
        << QStringLiteral("file:///etc/passwd") << QStringLiteral("javascript:alert(1)") << QStringList()
        << QStringLiteral("联系与服务：未设置联系网页") << QStringLiteral("软件下载与更新：未设置下载网页");
    // An address without a scheme counts as not set. The two lines are judged apart, so site still
    // opens and is the single entry expected.
    QTest::newRow("one of them") << QStringLiteral("www.example.com") << site << QStringList{site}
                                 << QStringLiteral("联系与服务：未设置联系网页")
                                 << QStringLiteral("软件下载与更新：") + site;
}

void tst_bangzhu::linksOpenOnlyWebAddresses()
{
    QFETCH(QString, contact);
    QFETCH(QString, download);
    QFETCH(QStringList, opened);
    QFETCH(QString, contactLine);
    QFETCH(QString, downloadLine);
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    setAddresses(folder, contact, download);

    bangzhu &w = Forms::get<bangzhu>();
    w.Show();
    QCOMPARE(w.windowTitle(), QStringLiteral("jxcdesk"));
    QCOMPARE(w.Label6->text(), contactLine);
    QCOMPARE(w.Label5->text(), downloadLine);
    // A line without an address is no link.
    QCOMPARE(w.Label6->cursor().shape(), opened.contains(contact) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QCOMPARE(w.Label5->cursor().shape(),
             opened.contains(download) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTest::mouseClick(w.Label6, Qt::LeftButton);
    QTest::mouseClick(w.Label5, Qt::LeftButton);
    QCOMPARE(ui.opened, opened);
    QCOMPARE(ui.started, QStringList()); // no shell, no other program
}

void tst_bangzhu::eachClickOpensThePageAgain()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    const QString shop = QStringLiteral("https://shop.example.com/");
    setAddresses(folder, shop, QString());
    bangzhu &w = Forms::get<bangzhu>();
    w.Show();
    QTest::mouseClick(w.Label6, Qt::LeftButton);
    QTest::mouseClick(w.Label6, Qt::LeftButton);
    // The same address twice: a repeated click must not be dropped as a duplicate.
    QCOMPARE(ui.opened, (QStringList{shop, shop}));
    // The window stays open, and a right click opens nothing.
    QCOMPARE(Forms::ifLoaded<bangzhu>(), &w);
    QVERIFY(w.isVisible());
    QTest::mouseClick(w.Label6, Qt::RightButton);
    // Still the two left clicks; a third entry would mean that the right button opens the page
    // too.
    QCOMPARE(ui.opened.size(), 2);
}

QTEST_MAIN(tst_bangzhu)
#include "tst_bangzhu.moc"
