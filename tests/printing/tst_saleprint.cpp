/*
 * Drives the main window through a paid sale and checks its two prints: the sales document from
 * Command2 and the narrow receipt slip from Command11. PaidSale enters the lines and pays, after
 * which both buttons are enabled. A successful print of either kind disables both, while a failure
 * or a copy count of zero leaves them enabled for another try. The receipt tests rebuild the
 * expected operations from row heights and character widths, across page breaks and for headings
 * too wide for the slip.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/numbertext.h"
#include "printing/dayin2.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPushButton>
#include <QTest>

using namespace jxc;

namespace {

// Brings the main window to the state after payment, by way of its own boxes and buttons. The
// recorders are members ahead of the constructor body, so they already stand when the form is
// loaded.
struct PaidSale
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    test::RecordingPrinter printer;
    dayin1 *w = nullptr;

    explicit PaidSale(int lines = 1)
    {
        // Has to be set before the receipt is printed, where it appears as the payee.
        Module1::CurrentUserName = QStringLiteral("收银员");
        w = &Forms::get<dayin1>();
        w->DataCombo1->setText(QStringLiteral("张三"));
        for (int i = 0; i < lines; ++i) {
            // Each line of a longer sale is a product of its own, so its place on paper shows.
            w->Text18->setText(lines == 1 ? QStringLiteral("毛巾")
                                          : QStringLiteral("毛巾%1").arg(i + 1, 2, 10, QLatin1Char('0')));
            // Each line is 2 × 1.5 = 3, so a sale of n lines totals 3 × n.
            w->Text4->setText(QStringLiteral("2"));
            w->Text5->setText(QStringLiteral("1.5"));
            w->Text6->setText(QStringLiteral("3"));
            w->Command1->click();
        }
        // Pays the sale. Until then the lines belong to an open document.
        w->Command8->click();
    }
};

} // namespace

class tst_saleprint : public QObject
{
    Q_OBJECT

private slots:
    void printPrintsThePaidDocumentAndDisablesBoth();
    void failedPrintSaysSoAndKeepsTheButtons();
    void zeroCopiesSaysNothingWasPrintedAndKeepsTheButtons();
    void cleanupKeepsADocumentBegunSincePayment();
    void receiptOfOneRow();
    void receiptLongerThanAPageGoesOnToTheNext_data();
    void receiptLongerThanAPageGoesOnToTheNext();
    void receiptHeadingStaysOnTheSlip_data();
    void receiptHeadingStaysOnTheSlip();
    void failedReceiptSaysSo();
};

void tst_saleprint::printPrintsThePaidDocumentAndDisablesBoth()
{
    PaidSale s;
    QVERIFY(s.w->Command2->isEnabled());
    s.w->Command2->click();
    QVERIFY(s.boxes.calls.isEmpty());
    QCOMPARE(s.printer.sentJobs().size(), 1); // the delivered copies setting is "1"
    const QString job = s.printer.sentJobs().first().join(u'\n');
    QVERIFY(job.contains(QStringLiteral("000001")));
    QVERIFY(job.contains(QStringLiteral("张三")));
    QVERIFY(job.contains(QStringLiteral("毛巾")));
    QVERIFY(job.contains(QStringLiteral("销 售 单")));
    // The main window's own label for the kind of document changes along with the print.
    QCOMPARE(s.w->Lab表格类型->text(), QStringLiteral("销 售 单"));
    QVERIFY(!s.w->Command2->isEnabled());
    QVERIFY(!s.w->Command11->isEnabled());
    // The page form must not stay loaded behind the main window once the job is out.
    QVERIFY(!Forms::ifLoaded<dayin2>());
}

void tst_saleprint::failedPrintSaysSoAndKeepsTheButtons()
{
    PaidSale s;
    s.printer.backend().setFailure(QStringLiteral("没有可用的打印机"));
    s.w->Command2->click();
    QCOMPARE(s.boxes.calls.size(), 1);
    QVERIFY(s.boxes.calls.first().prompt.contains(QStringLiteral("没有可用的打印机")));
    QVERIFY(s.w->Command2->isEnabled());
    QVERIFY(s.w->Command11->isEnabled());
    QVERIFY(s.printer.sentJobs().isEmpty());
    // An empty reason lifts the failure. The second click then has to print the same paid
    // document, which shows that the failed attempt did not use it up.
    s.printer.backend().setFailure(QString());
    s.w->Command2->click();
    QCOMPARE(s.printer.sentJobs().size(), 1);
}

void tst_saleprint::zeroCopiesSaysNothingWasPrintedAndKeepsTheButtons()
{
    PaidSale s;
    Module1::PrintCopies = QStringLiteral("0");
    s.w->Command2->click();
    QVERIFY(s.printer.sentJobs().isEmpty());
    QCOMPARE(s.boxes.prompts(),
             QStringList{QStringLiteral("没有打印：打印份数为“0”，请在“打印表格设置”中设置份数")});
    QVERIFY(s.w->Command2->isEnabled());
    QVERIFY(s.w->Command11->isEnabled());
    // With the setting put right, the same sale can be printed after all, and just that successful
    // print disables the button.
    Module1::PrintCopies = QStringLiteral("1");
    s.w->Command2->click();
    QCOMPARE(s.printer.sentJobs().size(), 1);
    QVERIFY(!s.w->Command2->isEnabled());
}

void tst_saleprint::cleanupKeepsADocumentBegunSincePayment()
{
    PaidSale s;
    // Begins a second sale after payment. Command2 still prints the paid one, and its clearing up
    // must leave this one alone.
    s.w->DataCombo1->setText(QStringLiteral("李四"));
    s.w->Text18->setText(QStringLiteral("牙刷"));
    s.w->Text4->setText(QStringLiteral("1"));
    s.w->Text5->setText(QStringLiteral("3"));
    s.w->Text6->setText(QStringLiteral("3.00"));
    s.w->Command1->click();
    s.w->Text18->setText(QStringLiteral("正在输入"));
    s.w->Text4->setText(QStringLiteral("5"));
    s.w->Command2->click();
    QCOMPARE(s.w->Text4->text(), QStringLiteral("5"));
    QCOMPARE(s.w->Text2->text(), QStringLiteral("3.00"));
    // The toothbrush line is the one record left, and the quantity typed for a further line is
    // still in its box.
    QCOMPARE(s.w->Adodc1->RecordCount(), 1);
}

void tst_saleprint::receiptOfOneRow()
{
    PaidSale s;
    // The spaces count when the heading is measured but are dropped when it is printed.
    s.w->Label3->setText(QStringLiteral("欢 迎 光 临"));
    s.w->Command11->click();
    QVERIFY(s.boxes.calls.isEmpty());
    const QStringList ops = s.printer.sentJobs().value(0);
    // Heading width by the fixed metric at the label's 16 points, bold: 4 ems and 3 half ems.
    const double w = 4 * 320 + 3 * 160;
    const long long x = qRound64((4000 - w / 2) / 2 + 100); // 1660: no half here
    // Read from the program instead of written out, so the expectation holds on whatever day the
    // test runs.
    const QString today = variantText(Module1::TodayText);
    // A row takes 400: the name at 1400, its figures at 1600. The closing rule follows at 2000 and
    // the total 100 below it.
    const QStringList expected = {
        QStringLiteral("text %1 100 11 bold 欢迎光临").arg(x),
        QStringLiteral("text 100 300 9 bold  "),
        QStringLiteral("text 100 500 9 bold  "),
        QStringLiteral("text 100 700 9 bold 编号：000001"),
        QStringLiteral("text 2000 700 9 bold 时间：") + today,
        QStringLiteral("line 100 950 3900 950"),
        QStringLiteral("text 100 1000 9 bold 商品名称及规格"),
        QStringLiteral("text 1000 1200 9 bold 数量"),
        QStringLiteral("text 1800 1200 9 bold 单价"),
        QStringLiteral("text 3000 1200 9 bold 金额"),
        QStringLiteral("text 100 1400 9 bold 毛巾"),
        QStringLiteral("text 1000 1600 9 bold 2"),
        QStringLiteral("text 1800 1600 9 bold 1.500"),
        QStringLiteral("text 3000 1600 9 bold 3.00"),
        QStringLiteral("line 100 2000 3900 2000"),
        QStringLiteral("text 100 2100 9 bold 收款人：收银员"),
        QStringLiteral("text 2000 2100 9 bold 合计金额：3.00"),
    };
    QCOMPARE(ops.join(u'\n'), expected.join(u'\n'));
    QVERIFY(!s.w->Command11->isEnabled());
    QVERIFY(!s.w->Command2->isEnabled());
}

void tst_saleprint::receiptLongerThanAPageGoesOnToTheNext_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("pageRows"); // how many rows each page holds
    // On A4 the rows from 1400 fill the page down to 16600; the closing rule and the payee's line
    // take 480 below the last.
    QTest::newRow("37 lines: one page, as ever") << 37 << QList<int>{37};
    // Row 38 would still fit by itself, but not with the rule and the total under it. It moves to
    // the next page so that the total does not stand there alone.
    QTest::newRow("38 lines: the last goes over with the total") << 38 << QList<int>{37, 1};
    // With more rows to come, the first page needs no room for the total and takes 38.
    QTest::newRow("45 lines") << 45 << QList<int>{38, 7};
}

void tst_saleprint::receiptLongerThanAPageGoesOnToTheNext()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, pageRows);
    PaidSale s(lines);
    s.w->Label3->setText(QStringLiteral("欢 迎 光 临"));
    s.w->Command11->click();
    QVERIFY(s.boxes.calls.isEmpty());
    // The pages are parts of a single job, divided by newpage operations.
    QCOMPARE(s.printer.sentJobs().size(), 1);
    const QString today = variantText(Module1::TodayText);
    // Every page under the slip's head and the column heads, as the first.
    const QStringList head = {
        QStringLiteral("text 1660 100 11 bold 欢迎光临"),
        QStringLiteral("text 100 300 9 bold  "),
        QStringLiteral("text 100 500 9 bold  "),
        QStringLiteral("text 100 700 9 bold 编号：000001"),
        QStringLiteral("text 2000 700 9 bold 时间：") + today,
        QStringLiteral("line 100 950 3900 950"),
        QStringLiteral("text 100 1000 9 bold 商品名称及规格"),
        QStringLiteral("text 1000 1200 9 bold 数量"),
        QStringLiteral("text 1800 1200 9 bold 单价"),
        QStringLiteral("text 3000 1200 9 bold 金额"),
    };
    QStringList expected;
    // Runs on across the pages, while r starts again at 0 on each. The page counts in a data row
    // must therefore add up to its number of lines.
    int line = 0;
    for (int p = 0; p < pageRows.size(); ++p) {
        if (p > 0)
            expected << QStringLiteral("newpage");
        expected << head;
        for (int r = 0; r < pageRows.at(p); ++r, ++line) {
            const int y = 1400 + 400 * r;
            expected
                << QStringLiteral("text 100 %1 9 bold 毛巾%2").arg(y).arg(line + 1, 2, 10, QLatin1Char('0'))
                << QStringLiteral("text 1000 %1 9 bold 2").arg(y + 200)
                << QStringLiteral("text 1800 %1 9 bold 1.500").arg(y + 200)
                << QStringLiteral("text 3000 %1 9 bold 3.00").arg(y + 200);
        }
    }
    // Depends on the last page alone: seven rows there put the closing rule at 1600 + 2800 = 4400.
    const int closing = 1600 + 400 * pageRows.last();
    expected
        << QStringLiteral("line 100 %1 3900 %1").arg(closing)
        << QStringLiteral("text 100 %1 9 bold 收款人：收银员").arg(closing + 100)
        << QStringLiteral("text 2000 %1 9 bold 合计金额：%2").arg(closing + 100).arg(moneyText(3.0 * lines));
    QCOMPARE(s.printer.sentJobs().first().join(u'\n'), expected.join(u'\n'));
    QVERIFY(!s.w->Command11->isEnabled());
}

void tst_saleprint::receiptHeadingStaysOnTheSlip_data()
{
    QTest::addColumn<int>("characters");
    QTest::addColumn<QString>("printed"); // x, y, size of the heading's text
    QTest::addColumn<int>("shown");       // how many of its characters print
    // The label's 16 points bold put 20 ideographs at x 500, 26 at x 20, 27 at -60 and 34 at -620: each
    // starts at the slip's margin instead, in the largest half point that holds it there (6.5 for 27), and 34
    // are cut at the slip's edge in 6 points.
    QTest::newRow("20: centred as ever") << 20 << QStringLiteral("500 100 8") << 20;
    QTest::newRow("26") << 26 << QStringLiteral("100 100 7") << 26;
    // At 7 points 27 characters would be 27 × 140 = 3780 wide, which is refused, while at 6.5 they
    // take 3510.
    QTest::newRow("27") << 27 << QStringLiteral("100 100 6.5") << 27;
    // At 6 points 31 characters take 31 × 120 = 3720 and still print; a 32nd would make it 3840.
    QTest::newRow("34: cut") << 34 << QStringLiteral("100 100 6") << 31;
}

void tst_saleprint::receiptHeadingStaysOnTheSlip()
{
    QFETCH(int, characters);
    QFETCH(QString, printed);
    QFETCH(int, shown);
    const QString notice =
        QStringLiteral("本店经营五金交电化工建材水暖卫浴灯具电线开关插座工具配件劳保用品零售批发欢迎");
    // left() returns a shorter text without complaint when the notice runs out, and the case would
    // then test fewer characters than it says.
    QVERIFY(notice.size() >= characters);
    PaidSale s;
    s.w->Label3->setText(notice.left(characters));
    s.w->Command11->click();
    QVERIFY(s.boxes.calls.isEmpty());
    // The heading is the first operation of the job. Both values are filled in by one arg call, so
    // a percent sign in the text could not be taken for a placeholder.
    QCOMPARE(s.printer.sentJobs().value(0).value(0),
             QStringLiteral("text %1 bold %2").arg(printed, notice.left(shown)));
}

void tst_saleprint::failedReceiptSaysSo()
{
    PaidSale s;
    s.printer.backend().setFailure(QStringLiteral("打印机卡纸"));
    s.w->Command11->click();
    QCOMPARE(s.boxes.calls.size(), 1);
    // As with the sales document, a failed receipt leaves both ways of printing open.
    QVERIFY(s.w->Command11->isEnabled());
    QVERIFY(s.w->Command2->isEnabled());
}

QTEST_MAIN(tst_saleprint)
#include "tst_saleprint.moc"
