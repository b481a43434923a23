#include "platform/printbackends.h"
#include "platform/printer.h"
#include "printkit/pagedprint.h"
#include "printkit/pagedtable.h"
#include "printkit/printfailure.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// A page 6000 high, 500 kept free at top and bottom: the first page's rows begin at 2200 below
// a header of 1000, a title of 400 and heads of 300; a continuation page's at 1200. Rows are 300
// high, the totals 300 and the foot 600, so eight rows with their totals and foot fill the first
// page to its bottom (5500).
PagedTableShape shape()
{
    PagedTableShape s;
    s.pageHeight = 6000;
    s.top = 500;
    s.bottom = 500;
    s.header = 1000;
    s.title = 400;
    s.heads = 300;
    s.row = 300;
    s.totals = 300;
    s.foot = 600;
    return s;
}

// One page as "header@y title@y heads@y rows first-last@y0 totals@y foot@y".
QString describe(const PagedTablePage &p)
{
    QStringList parts;
    if (p.headerY >= 0)
        parts << u"header@%1"_s.arg(p.headerY);
    parts << u"title@%1"_s.arg(p.titleY) << u"heads@%1"_s.arg(p.headsY);
    if (!p.rowY.isEmpty())
        parts << u"rows %1-%2@%3"_s.arg(p.firstRow).arg(p.firstRow + p.rowY.size() - 1).arg(p.rowY.first());
    if (p.totalsY >= 0)
        parts << u"totals@%1 foot@%2"_s.arg(p.totalsY).arg(p.footY);
    return parts.join(u' ');
}

} // namespace

class tst_pagedtable : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void rowLines_data();
    void rowLines();
    void rowsKeepTheirPitch();
    void aPageTooSmallFails();
    void printsOnTheProgramsPrinter();
    void backendsGiveAPageHeight();
};

void tst_pagedtable::layout_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("no rows") << 0 << QStringList{u"header@500 title@1500 heads@1900 totals@2200 foot@2500"_s};
    QTest::newRow("fits on one page")
        << 3 << QStringList{u"header@500 title@1500 heads@1900 rows 0-2@2200 totals@3100 foot@3400"_s};
    QTest::newRow("exactly a page")
        << 8 << QStringList{u"header@500 title@1500 heads@1900 rows 0-7@2200 totals@4600 foot@4900"_s};
    // The ninth row would fit, its totals would not: it goes over with them.
    QTest::newRow("one row more") << 9
                                  << QStringList{
                                         u"header@500 title@1500 heads@1900 rows 0-7@2200"_s,
                                         u"title@500 heads@900 rows 8-8@1200 totals@1500 foot@1800"_s};
    QTest::newRow("the first page full of rows")
        << 11
        << QStringList{u"header@500 title@1500 heads@1900 rows 0-9@2200"_s,
                       u"title@500 heads@900 rows 10-10@1200 totals@1500 foot@1800"_s};
    QTest::newRow("three pages") << 30
                                 << QStringList{
                                        u"header@500 title@1500 heads@1900 rows 0-10@2200"_s,
                                        u"title@500 heads@900 rows 11-24@1200"_s,
                                        u"title@500 heads@900 rows 25-29@1200 totals@2700 foot@3000"_s};
}

void tst_pagedtable::layout()
{
    QFETCH(int, rows);
    QFETCH(QStringList, pages);
    QStringList got;
    for (const PagedTablePage &p : layOutPagedTable(shape(), rows))
        got << describe(p);
    QCOMPARE(got, pages);
}

void tst_pagedtable::rowLines_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("totalsAlone");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("pages");
    // Three row lines a page, far fewer than the page's height holds; the totals take a line.
    QTest::newRow("the totals on the last line")
        << 3 << true << 2
        << QStringList{u"header@500 title@1500 heads@1900 rows 0-1@2200 totals@2800 foot@3100"_s};
    QTest::newRow("lines full: the totals alone on a new page")
        << 3 << true << 3
        << QStringList{u"header@500 title@1500 heads@1900 rows 0-2@2200"_s,
                       u"title@500 heads@900 totals@1200 foot@1500"_s};
    QTest::newRow("one row more") << 3 << true << 4
                                  << QStringList{
                                         u"header@500 title@1500 heads@1900 rows 0-2@2200"_s,
                                         u"title@500 heads@900 rows 3-3@1200 totals@1500 foot@1800"_s};
    QTest::newRow("lines full, the last row goes with the totals")
        << 3 << false << 3
        << QStringList{u"header@500 title@1500 heads@1900 rows 0-1@2200"_s,
                       u"title@500 heads@900 rows 2-2@1200 totals@1500 foot@1800"_s};
    // More lines than the page is high: the height decides, and the totals may still go alone.
    QTest::newRow("the height before the lines")
        << 50 << true << 9
        << QStringList{u"header@500 title@1500 heads@1900 rows 0-8@2200"_s,
                       u"title@500 heads@900 totals@1200 foot@1500"_s};
}

void tst_pagedtable::rowLines()
{
    QFETCH(int, lines);
    QFETCH(bool, totalsAlone);
    QFETCH(int, rows);
    QFETCH(QStringList, pages);
    PagedTableShape s = shape();
    s.rowLines = lines;
    s.totalsAlone = totalsAlone;
    QStringList got;
    for (const PagedTablePage &p : layOutPagedTable(s, rows))
        got << describe(p);
    QCOMPARE(got, pages);
}

void tst_pagedtable::rowsKeepTheirPitch()
{
    const QList<PagedTablePage> pages = layOutPagedTable(shape(), 30);
    QCOMPARE(pages.at(1).rowY.size(), 14);
    for (qsizetype i = 0; i < pages.at(1).rowY.size(); ++i)
        QCOMPARE(pages.at(1).rowY.at(i), 1200 + 300.0 * double(i));
    QVERIFY(pages.at(1).rowY.last() + 300 <= 5500);
}

void tst_pagedtable::aPageTooSmallFails()
{
    PagedTableShape s = shape();
    s.pageHeight = 2800; // the first page cannot take the header, title, heads and a row
    QVERIFY_THROWS_EXCEPTION(PrintFailure, layOutPagedTable(s, 1));
    s = shape();
    s.foot = 3900; // no page can take title, heads, a row, totals and foot
    QVERIFY_THROWS_EXCEPTION(PrintFailure, layOutPagedTable(s, 1));
}

void tst_pagedtable::printsOnTheProgramsPrinter()
{
    test::TestProgramFolder folder;
    test::RecordingPrinter recording;
    recording.backend().setPrintableHeight(6000);
    PagedTableShape s = shape();
    s.header = 0;
    s.foot = 0;
    s.totals = 300;
    const QStringList names = {u"毛巾"_s, u"牙刷"_s, u"香皂"_s};
    PagedTableParts parts;
    parts.title = [](double y, int page) {
        printer().setCurrentX(100);
        printer().setCurrentY(y);
        printer().Print(u"进货单 第%1页"_s.arg(page));
    };
    parts.heads = [](double y) {
        printer().setCurrentX(100);
        printer().setCurrentY(y);
        printer().Print(u"品名"_s);
    };
    parts.row = [&names](int row, double y) {
        printer().setCurrentX(100);
        printer().setCurrentY(y);
        printer().Print(names.at(row % names.size()));
    };
    parts.totals = [](double y) {
        printer().setCurrentX(100);
        printer().setCurrentY(y);
        printer().Print(u"合计"_s);
    };
    PrintJobGuard job;
    // Rows from 1200 on: fourteen fit above 5500 on the first page, the fifteenth goes over.
    printPagedTable(s, 15, parts);
    QVERIFY(job.end());
    const QStringList ops = recording.sentJobs().value(0);
    QCOMPARE(ops.count(u"newpage"_s), 1);
    const qsizetype pageBreak = ops.indexOf(u"newpage"_s);
    QCOMPARE(ops.first(), u"text 100 500 9 regular 进货单 第1页"_s);
    QCOMPARE(ops.at(1), u"text 100 900 9 regular 品名"_s);
    QCOMPARE(ops.at(pageBreak - 1), u"text 100 5100 9 regular 牙刷"_s); // the fourteenth row
    QCOMPARE(ops.at(pageBreak + 1), u"text 100 500 9 regular 进货单 第2页"_s);
    QCOMPARE(ops.at(pageBreak + 2), u"text 100 900 9 regular 品名"_s);
    QCOMPARE(ops.at(pageBreak + 3), u"text 100 1200 9 regular 香皂"_s); // the fifteenth
    QCOMPARE(ops.last(), u"text 100 1500 9 regular 合计"_s);
    QCOMPARE(ops.size(), 2 + 14 + 1 + 2 + 1 + 1);
}

void tst_pagedtable::backendsGiveAPageHeight()
{
    QCOMPARE(PdfPrintBackend().printableHeight(), 16837.0); // A4 to its edges
    RecordingPrintBackend recording;
    QCOMPARE(recording.printableHeight(), 16837.0);
    recording.setPrintableHeight(8000);
    QCOMPARE(recording.printableHeight(), 8000.0);
}

QTEST_MAIN(tst_pagedtable)
#include "tst_pagedtable.moc"
