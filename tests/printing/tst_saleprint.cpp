#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "printing/dayin2.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPushButton>
#include <QTest>

using namespace jxc;

namespace {

struct PaidSale
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    test::RecordingPrinter printer;
    dayin1 *w = nullptr;

    explicit PaidSale(int lines = 1)
    {
        Module1::CurrentUserName = QStringLiteral("收银员");
        w = &Forms::get<dayin1>();
        w->DataCombo1->setText(QStringLiteral("张三"));
        for (int i = 0; i < lines; ++i) {
            w->Text18->setText(QStringLiteral("毛巾"));
            w->Text4->setText(QStringLiteral("2"));
            w->Text5->setText(QStringLiteral("1.5"));
            w->Text6->setText(QStringLiteral("3"));
            w->Command1->click();
        }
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
    QCOMPARE(s.w->Lab表格类型->text(), QStringLiteral("销 售 单"));
    QVERIFY(!s.w->Command2->isEnabled());
    QVERIFY(!s.w->Command11->isEnabled());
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
    Module1::PrintCopies = QStringLiteral("1");
    s.w->Command2->click();
    QCOMPARE(s.printer.sentJobs().size(), 1);
    QVERIFY(!s.w->Command2->isEnabled());
}

void tst_saleprint::cleanupKeepsADocumentBegunSincePayment()
{
    PaidSale s;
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
    QCOMPARE(s.w->Adodc1->RecordCount(), 1);
}

void tst_saleprint::receiptOfOneRow()
{
    PaidSale s;
    s.w->Label3->setText(QStringLiteral("欢 迎 光 临"));
    s.w->Command11->click();
    QVERIFY(s.boxes.calls.isEmpty());
    const QStringList ops = s.printer.sentJobs().value(0);
    // Heading width by the fixed metric at the label's 16 points, bold: 4 ems and 3 half ems.
    const double w = 4 * 320 + 3 * 160;
    const long long x = qRound64((4000 - w / 2) / 2 + 100); // 1660: no half here
    const QString today = variantText(Module1::TodayText);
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

void tst_saleprint::failedReceiptSaysSo()
{
    PaidSale s;
    s.printer.backend().setFailure(QStringLiteral("打印机卡纸"));
    s.w->Command11->click();
    QCOMPARE(s.boxes.calls.size(), 1);
    QVERIFY(s.w->Command11->isEnabled());
    QVERIFY(s.w->Command2->isEnabled());
}

QTEST_MAIN(tst_saleprint)
#include "tst_saleprint.moc"
