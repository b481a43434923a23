#include "common/module1.h"
#include "platform/printer.h"
#include "printkit/centredletterhead.h"
#include "printkit/paperlayout.h"
#include "printkit/printfailure.h"
#include "tests/support/recordingprinter.h"

#include <QTest>

using namespace jxc;

class tst_centredletterhead : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void centring_data();
    void centring();
    void printsTheLinesAndTheTitle();
    void withoutTitle();
    void widthThatIsNoNumberPrintsNothing_data();
    void widthThatIsNoNumberPrintsNothing();
};

void tst_centredletterhead::init()
{
    Module1::reset();
    Module1::HeaderLine1 = QStringLiteral("广 州 市 进 销 存");
    Module1::HeaderLine2 = QStringLiteral("地址：广州市天河路1号");
    Module1::HeaderLine3 = QStringLiteral("电话：020-12345678");
    Module1::TitleWidth = QStringLiteral("2355");
    Module1::SubtitleWidth = QStringLiteral("3000");
    Module1::PrintTextWidth = QStringLiteral("1200");
}

void tst_centredletterhead::centring_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("M");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("x");
    QTest::newRow("format 2, half down to even") << 8000 << 150 << 2355.0 << 2972.0;
    QTest::newRow("format 2, half up to even") << 8000 << 150 << 2353.0 << 2974.0;
    QTest::newRow("format 0, whole") << 10500 << 700 << 3000.0 << 4450.0;
    QTest::newRow("format 0, 4450.5 to 4450") << 10500 << 700 << 2999.0 << 4450.0;
    QTest::newRow("format 0, 4451.5 to 4452") << 10500 << 700 << 2997.0 << 4452.0;
    QTest::newRow("format 3, margin of 1 twip") << 6000 << 1 << 1200.0 << 2401.0;
    QTest::newRow("wider than W: left of the margin") << 10500 << 700 << 12000.0 << -50.0;
    QTest::newRow("-0.5 to even 0") << 10500 << 700 << 11901.0 << 0.0;
}

void tst_centredletterhead::centring()
{
    QFETCH(int, W);
    QFETCH(int, M);
    QFETCH(double, width);
    QFETCH(double, x);
    QCOMPARE(CentredX(W, M, width), x);
}

void tst_centredletterhead::printsTheLinesAndTheTitle()
{
    test::RecordingPrinter rec;
    CentredLetterhead(paperLayout(u"2")->letterhead, QStringLiteral("销 售 单"));
    QVERIFY(printer().EndDoc());
    QCOMPARE(rec.sentJobs(), QList<QStringList>({{
                                 QStringLiteral("text 2972 100 16 bold 广 州 市 进 销 存"),
                                 QStringLiteral("text 2650 500 10 bold 地址：广州市天河路1号"),
                                 QStringLiteral("text 2650 700 10 bold 电话：020-12345678"),
                                 QStringLiteral("text 3550 900 15 bold 销 售 单"),
                             }}));
}

void tst_centredletterhead::withoutTitle()
{
    test::RecordingPrinter rec;
    Module1::PrintTextWidth.clear(); // not read without a title
    CentredLetterhead({10500, 700, 400, 800, 1000, 1200, 20}, std::nullopt);
    QVERIFY(printer().EndDoc());
    QCOMPARE(rec.sentJobs(), QList<QStringList>({{
                                 QStringLiteral("text 4772 400 20 bold 广 州 市 进 销 存"),
                                 QStringLiteral("text 4450 800 10 bold 地址：广州市天河路1号"),
                                 QStringLiteral("text 4450 1000 10 bold 电话：020-12345678"),
                             }}));
}

void tst_centredletterhead::widthThatIsNoNumberPrintsNothing_data()
{
    QTest::addColumn<QString>("titleWidth");
    QTest::addColumn<QString>("subtitleWidth");
    QTest::addColumn<QString>("printTextWidth");
    QTest::newRow("line 1 empty") << QString() << QStringLiteral("3000") << QStringLiteral("1200");
    QTest::newRow("lines 2 and 3 empty") << QStringLiteral("2355") << QString() << QStringLiteral("1200");
    QTest::newRow("title letters") << QStringLiteral("2355") << QStringLiteral("3000")
                                   << QStringLiteral("宽");
}

void tst_centredletterhead::widthThatIsNoNumberPrintsNothing()
{
    QFETCH(QString, titleWidth);
    QFETCH(QString, subtitleWidth);
    QFETCH(QString, printTextWidth);
    Module1::TitleWidth = titleWidth;
    Module1::SubtitleWidth = subtitleWidth;
    Module1::PrintTextWidth = printTextWidth;
    test::RecordingPrinter rec;
    QVERIFY_THROWS_EXCEPTION(PrintFailure,
                             CentredLetterhead(paperLayout(u"0")->letterhead, QStringLiteral("销 售 单")));
    QVERIFY(!printer().jobOpen());
    QVERIFY(rec.lines().isEmpty());
}

QTEST_GUILESS_MAIN(tst_centredletterhead)
#include "tst_centredletterhead.moc"
