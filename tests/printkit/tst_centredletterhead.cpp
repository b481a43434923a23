/*
 * Checks where the letterhead's three lines and the optional title land on the paper. The widths
 * come as text in the Module1 globals, the positions from a paper layout, and the result is read
 * back from a recording printer as entries of the form "text x y size bold words". The tests go
 * from the bare centring sum, through whole letterheads and widths that cannot be read, to lines
 * that must be moved, shrunk or cut to stay on the paper. The recorder is made before the
 * letterhead is drawn, and the job is ended before its operations are read as sent.
 */
#include "common/module1.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "platform/textmetrics.h"
#include "printkit/centredletterhead.h"
#include "printkit/paperlayout.h"
#include "printkit/printfailure.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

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
    void lineOffThePaperFitsIt_data();
    void lineOffThePaperFitsIt();
    void deliveredLetterheadStaysOnThePaper_data();
    void deliveredLetterheadStaysOnThePaper();
};

void tst_centredletterhead::init()
{
    // Module1 is global state, and Qt calls init() before each test function and each row of its
    // table, so a width or line changed by one case cannot reach the next.
    Module1::reset();
    Module1::HeaderLine1 = QStringLiteral("广 州 市 进 销 存");
    Module1::HeaderLine2 = QStringLiteral("地址：广州市天河路1号");
    Module1::HeaderLine3 = QStringLiteral("电话：020-12345678");
    Module1::TitleWidth = QStringLiteral("2355");
    Module1::SubtitleWidth = QStringLiteral("3000");
    Module1::PrintTextWidth = QStringLiteral("1200");
}

// The result is half the space left over plus the margin, and a half goes to the even neighbour:
// (8000 - 2355) / 2 + 150 = 2972.5 gives 2972, while a width of 2353 gives 2973.5 and so 2974.
// Rounding halves up would be one twip off in the first case.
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
    // In the last row only the title's width is bad, and still no line may be printed. So the
    // three widths have to be read before the first line is drawn; reading each as it is needed
    // would leave an open job with half a letterhead.
    QVERIFY_THROWS_EXCEPTION(PrintFailure,
                             CentredLetterhead(paperLayout(u"0")->letterhead, QStringLiteral("销 售 单")));
    QVERIFY(!printer().jobOpen());
    QVERIFY(rec.lines().isEmpty());
}

void tst_centredletterhead::lineOffThePaperFitsIt_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("titleWidth");
    QTest::addColumn<QString>("line3");
    QTest::addColumn<QString>("subtitleWidth");
    QTest::addColumn<QStringList>("printed");
    // By the fixed metric an ideograph is 20 twips a point wide, a character below U+0080 10. The
    // papers are 11905 (210 mm), 7937 (140 mm) and 5952 (105 mm) twips wide.
    const QString line2 = QStringLiteral("地址：广州市天河路1号"); // 2100 at 10 points
    const QString line3 = QStringLiteral("电话：020-00000000  QQ：00000000 下载：www.example.com"); // 5400
    const QString wide = QString(31, u'宽');                                                        // 6200
    QTest::newRow("format 3, on the paper: as centred")
        << u"3"_s << QStringLiteral("广 州 市 进 销 存") << u"2355"_s << line3 << u"5400"_s
        << QStringList{u"text 1824 100 15 bold 广 州 市 进 销 存"_s, u"text 301 500 10 bold "_s + line2,
                       u"text 301 700 10 bold "_s + line3};
    // (10500 - 11899) / 2 + 700 = 0.5 goes to 0. That is left of the margin of 700 but still on
    // the paper, and being on the paper is what counts.
    QTest::newRow("format 0, left of the margin but on the paper: as centred")
        << u"0"_s << QStringLiteral("广 州 市 进 销 存") << u"2355"_s << line3 << u"11899"_s
        << QStringList{u"text 4772 400 16 bold 广 州 市 进 销 存"_s, u"text 0 800 10 bold "_s + line2,
                       u"text 0 1000 10 bold "_s + line3};
    // Measured narrower on screen than it prints, it would end at 6001: centred by what it prints.
    QTest::newRow("format 3, past the edge where the screen puts it")
        << u"3"_s << QStringLiteral("广 州 市 进 销 存") << u"2355"_s << line3 << u"4800"_s
        << QStringList{u"text 1824 100 15 bold 广 州 市 进 销 存"_s, u"text 601 500 10 bold "_s + line2,
                       u"text 301 700 10 bold "_s + line3};
    // 6200 at 10 points, the band from 1 to 5951 holds 5890 at 9.5. Line 2 shares the x of the
    // wider line, -99, left of the paper: centred by its own width instead.
    QTest::newRow("format 3, wider than the paper: shrinks")
        << u"3"_s << QStringLiteral("广 州 市 进 销 存") << u"2355"_s << wide << u"6200"_s
        << QStringList{u"text 1824 100 15 bold 广 州 市 进 销 存"_s, u"text 1951 500 10 bold "_s + line2,
                       u"text 56 700 9.5 bold "_s + wide};
    // The shared width gives (10500 - 13000) / 2 + 700 = -550, off the paper for both lines. By
    // their own widths of 2100 and 5400 they go to 4900 and 3250, and lose their common left edge.
    QTest::newRow("format 0, a screen width past the paper: each line centred by its own")
        << u"0"_s << QStringLiteral("广 州 市 进 销 存") << u"2355"_s << line3 << u"13000"_s
        << QStringList{u"text 4772 400 16 bold 广 州 市 进 销 存"_s, u"text 4900 800 10 bold "_s + line2,
                       u"text 3250 1000 10 bold "_s + line3};
    // 8000 at 16 points on paper of 7937: the band from 150 to 7787 holds 7500 at 15, as far right as
    // the band lets its centre.
    QTest::newRow("format 2, line 1 wider than the paper")
        << u"2"_s << QString(25, u'长') << u"8000"_s << line3 << u"5400"_s
        << QStringList{u"text 287 100 15 bold "_s + QString(25, u'长'), u"text 1450 500 10 bold "_s + line2,
                       u"text 1450 700 10 bold "_s + line3};
    // At 6 points the band holds 49 of 60 ideographs.
    QTest::newRow("format 3, too wide even at 6 points: cut at the band's edge")
        << u"3"_s << QStringLiteral("广 州 市 进 销 存") << u"2355"_s << QString(60, u'宽') << u"5400"_s
        << QStringList{u"text 1824 100 15 bold 广 州 市 进 销 存"_s, u"text 301 500 10 bold "_s + line2,
                       u"text 61 700 6 bold "_s + QString(49, u'宽')};
}

void tst_centredletterhead::lineOffThePaperFitsIt()
{
    QFETCH(QString, format);
    QFETCH(QString, line1);
    QFETCH(QString, titleWidth);
    QFETCH(QString, line3);
    QFETCH(QString, subtitleWidth);
    QFETCH(QStringList, printed);
    // HeaderLine2 keeps its value from init(), which is the same text as line2 in the table. The
    // widths are set by hand and need not match the texts, since a difference between the screen's
    // width and the printed one is part of what is tested.
    Module1::HeaderLine1 = line1;
    Module1::TitleWidth = titleWidth;
    Module1::HeaderLine3 = line3;
    Module1::SubtitleWidth = subtitleWidth;
    test::RecordingPrinter rec;
    CentredLetterhead(paperLayout(format)->letterhead, std::nullopt);
    QVERIFY(printer().EndDoc());
    QCOMPARE(rec.sentJobs(), QList<QStringList>{printed});
}

void tst_centredletterhead::deliveredLetterheadStaysOnThePaper_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("paper"); // twips
    QTest::newRow("0: 210 mm") << u"0"_s << 11905;
    QTest::newRow("1: 210 mm") << u"1"_s << 11905;
    QTest::newRow("2: 140 mm") << u"2"_s << 7937;
    QTest::newRow("3: 105 mm") << u"3"_s << 5952;
}

// The delivered lines, measured as the main window's load measures them on screen, print within
// the paper in the face that prints them, bold; a line that fits there stands where it is centred.
void tst_centredletterhead::deliveredLetterheadStaysOnThePaper()
{
    QFETCH(QString, format);
    QFETCH(int, paper);
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    test::RecordingPrinter rec;
    // The call returns the metrics in force until now, which the last line puts back. From here on
    // the widths are no longer the fixed ones, so the test works with bounds and the centring sum
    // instead of literal positions.
    const TextMetrics *fixed = installTextMetrics(nullptr);
    const QStringList lines = {settings::seederLine1(), settings::seederLine2(), settings::seederLine3()};
    Module1::HeaderLine1 = lines.at(0);
    Module1::HeaderLine2 = lines.at(1);
    Module1::HeaderLine3 = lines.at(2);
    const LetterheadPlace &place = paperLayout(format)->letterhead;
    const double screen1 = measureTextWidth(lines.at(0), place.size1);
    const double screen23 = qMax(measureTextWidth(lines.at(1), 10), measureTextWidth(lines.at(2), 10));
    Module1::TitleWidth = QString::number(qRound64(screen1));
    Module1::SubtitleWidth = QString::number(qRound64(screen23));
    CentredLetterhead(place, std::nullopt);
    QVERIFY(printer().EndDoc());
    const QStringList ops = rec.sentJobs().value(0);
    QCOMPARE(ops.size(), 3);
    const double centred[] = {CentredX(place.W, place.M, qRound64(screen1)),
                              CentredX(place.W, place.M, qRound64(screen23)),
                              CentredX(place.W, place.M, qRound64(screen23))};
    const double sizes[] = {place.size1, 10, 10};
    for (int i = 0; i < 3; ++i) {
        // Fields 1 and 3 of a recorded text are its x and its size. The words have blanks of their
        // own, so they are taken whole from field 5 on. What was recorded is measured, not the
        // stored line, because fitting may have shrunk or cut it.
        const QStringList parts = ops.at(i).split(u' ');
        const double x = parts.value(1).toDouble(), size = parts.value(3).toDouble();
        const QString text = ops.at(i).section(u' ', 5);
        const double right = x + measureTextWidth(text, size, true);
        QVERIFY2(x >= 0 && right <= paper,
                 qPrintable(u"line %1 from %2 to %3"_s.arg(i + 1).arg(x).arg(right)));
        // When the line at full size and in bold would end on the paper, fitting must leave it
        // alone: same x, size and text. Otherwise only the bounds above apply.
        if (centred[i] + measureTextWidth(lines.at(i), sizes[i], true) <= paper)
            QCOMPARE(ops.at(i), u"text %1 %2 %3 bold %4"_s.arg(centred[i])
                                    .arg(parts.value(2))
                                    .arg(sizes[i])
                                    .arg(lines.at(i)));
    }
    installTextMetrics(fixed);
}

QTEST_MAIN(tst_centredletterhead)
#include "tst_centredletterhead.moc"
