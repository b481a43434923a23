/*
 * Prints a stored return through dayin9::printReturn and checks the paper, the page shown on
 * screen and what is left in the database and in the main window. StoredReturn stages two lines in
 * songhuodantmp and hands over their ids; printReturn takes those ids, sends a job per copy, may
 * show its page modally, and deletes the staged lines. A modal hook reads the page while it is
 * open, since it is unloaded by the time the call returns. The tests adjust Module1 settings
 * between building the fixture and printing.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "printing/dayin9.h"
#include "returns/tuihuo.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Counts through a connection of its own, so it sees what is stored, not what a window holds. The
// table name goes straight into the SQL because a name cannot be bound as a parameter: pass a
// fixed name.
int count(const QString &table)
{
    Connection db;
    db.Open();
    return db.Query(u"select count(*) as n from "_s + table).Text(u"n"_s).toInt();
}

// The returns window has stored a return of two lines and left them staged, as it does before
// it asks to print.
struct StoredReturn
{
    // Members are built in this order before the constructor body runs, and destroyed in reverse.
    // The body loads forms and writes to the database, so the folder and the sandbox must stay
    // ahead of the rest.
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    test::RecordingPrinter printer;
    dayin1 *main = nullptr;
    tuihuo *returns = nullptr;
    QList<qint64> ids;
    // What the page showed while it stood modal, and whether it was modal then.
    QStringList shownLines;
    // Stays false unless the hook runs, so the tests that expect no page can simply check for
    // false.
    bool shownModal = false;

    StoredReturn()
    {
        Module1::CurrentUserName = u"收银员"_s;
        main = &Forms::get<dayin1>();
        main->Text8->setText(u"2026-12-16"_s);
        // The main window names another customer than the returns window and the staged rows. The
        // page must show 李四, which proves that the customer is not taken from the main window.
        main->DataCombo1->setText(u"张三"_s);
        returns = &Forms::get<tuihuo>();
        returns->DataCombo1->setText(u"李四"_s);
        returns->DataCombo4->setText(u"另一位经手人"_s);
        // The chain is evaluated from left to right, so the pencil line is stored first and gets
        // the first id. The amounts are quantity times price: -2 × 12.000 = -24.00 and -1 × 5.500
        // = -5.50.
        ids << stage(u"10010001"_s, u"铅笔"_s, u"支"_s, u"-2"_s, u"12.000"_s, u"-24.00"_s)
            << stage(u"10010002"_s, u"橡皮"_s, u"块"_s, u"-1"_s, u"5.500"_s, u"-5.50"_s);
        Module1::HeaderLine1 = u"广 州 进 销 存"_s;
        Module1::HeaderLine2 = u"地址：天河路1号"_s;
        Module1::HeaderLine3 = u"电话：020-1234"_s;
        // The heading is centred between the page's rules at 700 and 11200: (10500 - 2355) / 2 +
        // 700 = 4772.5, printed at the even neighbour 4772. The lines below it use the other
        // width: (10500 - 3000) / 2 + 700 = 4450.
        Module1::TitleWidth = u"2355"_s;
        Module1::SubtitleWidth = u"3000"_s;
        Module1::PrintDocNumber = u"rq000007"_s; // the last paid sale's, never printed here
        Module1::PrintCopies = u"1"_s;
        Module1::PaperFormat = u"1"_s;
        Module1::FooterLine1 = u" 货物当面点清 "_s;
        Module1::FooterLine2 = u" 谢谢惠顾 "_s;
        Module1::PrintCellText.clear();
        Module1::DocumentTitle = u"退 货 单"_s;
        // The lambda keeps a pointer to this fixture, so the fixture must not be copied or moved
        // while the hook is set. The cast is unchecked: it relies on dayin9 being the form shown
        // modally, and a test that opens another one needs its own hook.
        Forms::setModalHook([this](Form &f) {
            shownLines = static_cast<dayin9 &>(f).page().texts();
            shownModal = f.isShownModal() && f.isVisible();
        });
    }

    qint64 stage(const QString &code, const QString &name, const QString &unit, const QString &quantity,
                 const QString &price, const QString &amount)
    {
        Connection db;
        db.Open();
        // Number, customer, note, date and handler are the same for both lines, as they belong to
        // one return. The six placeholders are filled in the order of the columns from bianma to
        // jine.
        db.Execute(
            u"insert into songhuodantmp (bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine, "
            "beizhu, shijian, fahuoren) values ('rq000009', '李四', ?, ?, ?, ?, ?, ?, '退货', "
            "'2026-12-16', '另一位经手人')"_s,
            {code, name, unit, quantity, price, amount});
        // The highest id is that of the row just inserted, as long as ids grow and nothing else
        // inserts in between.
        return db.Query(u"select max(id) as id from songhuodantmp"_s).Text(u"id"_s).toLongLong();
    }
};

} // namespace

class tst_returnprint : public QObject
{
    Q_OBJECT

private slots:
    void returnPage();
    void footerLine2OnTheIssuersLine_data();
    void footerLine2OnTheIssuersLine();
    void copiesAndTheirStatusLines();
    void withoutStatusTextThePageClosesOncePrinted_data();
    void withoutStatusTextThePageClosesOncePrinted();
    void theMainWindowsOpenDocumentStays();
    void theMainWindowsEntryBoxesAreCleared();

    // Regressions of the faults mended.
    void failedPrintSaysSoAndShowsNoPage();
    void printOfNoCopySaysSo();
};

void tst_returnprint::returnPage()
{
    StoredReturn r;
    // Returns only after the modal page is closed, so from here on the page's texts are available
    // through shownLines alone.
    const DocumentPrintResult result = dayin9::printReturn(r.ids);
    QCOMPARE(result.error, QString());
    QVERIFY(r.boxes.calls.isEmpty());
    // Seven rules from 1500 to 3300, 300 apart, make a heading band and five rows, of which two
    // are filled. The lines keep their minus signs, but the total prints without one: 24.00 + 5.50
    // = 29.50. The issuer is the current user, not the handler stored with the lines.
    const QStringList page{
        u"text 4772 100 16 bold 广 州 进 销 存"_s,
        u"text 4450 500 10 bold 地址：天河路1号"_s,
        u"text 4450 700 10 bold 电话：020-1234"_s,
        u"text 5350 900 15 bold 退 货 单"_s,
        u"text 9200 1000 10 bold 编号: rq000009"_s,
        u"text 700 1200 11 bold 客户名称: 李四"_s,
        u"text 9200 1200 10 bold 日期: 2026-12-16"_s,
        u"line 700 1450 11200 1450"_s,
        u"text 900 1550 10 bold 商品编号"_s,
        u"text 3000 1550 10 bold 品 名 及 规 格"_s,
        u"text 5455 1550 9.5 bold 单 位"_s,
        u"text 6200 1550 10 bold 数 量"_s,
        u"text 7150 1550 10 bold 单 价"_s,
        u"text 8200 1550 10 bold 金 额"_s,
        u"text 9600 1550 10 bold 备 注"_s,
        u"text 800 1850 10 bold 10010001"_s,
        u"text 2100 1850 10 bold 铅笔"_s,
        u"text 5500 1850 10 bold 支"_s,
        u"text 6100 1850 10 bold -2"_s,
        u"text 7000 1850 10 bold 12.000"_s,
        u"text 8000 1850 10 bold -24.00"_s,
        u"text 9100 1850 10 bold 退货"_s,
        u"text 800 2150 10 bold 10010002"_s,
        u"text 2100 2150 10 bold 橡皮"_s,
        u"text 5500 2150 10 bold 块"_s,
        u"text 6100 2150 10 bold -1"_s,
        u"text 7000 2150 10 bold 5.500"_s,
        u"text 8000 2150 10 bold -5.50"_s,
        u"text 9100 2150 10 bold 退货"_s,
        u"line 700 1500 11200 1500"_s,
        u"line 700 1800 11200 1800"_s,
        u"line 700 2100 11200 2100"_s,
        u"line 700 2400 11200 2400"_s,
        u"line 700 2700 11200 2700"_s,
        u"line 700 3000 11200 3000"_s,
        u"line 700 3300 11200 3300"_s,
        u"line 1950 1500 1950 3300"_s,
        u"line 5400 1500 5400 3300"_s,
        u"line 6000 1500 6000 3300"_s,
        u"line 6900 1500 6900 3300"_s,
        u"line 7900 1500 7900 3300"_s,
        u"line 9000 1500 9000 3300"_s,
        u"text 800 3375 10 bold 合计金额（大写）：贰拾玖元伍角零分"_s,
        u"text 8700 3375 10 bold ￥：29.50元"_s,
        u"line 700 1500 700 3600"_s,
        u"line 11200 1500 11200 3600"_s,
        u"line 700 3600 11200 3600"_s,
        u"text 700 3650 9 bold 说明: 货物当面点清"_s,
        u"text 700 4200 10 bold 开票人：收银员"_s,
        u"text 2500 4200 10 bold 谢谢惠顾"_s,
        u"text 700 4500 8 bold "_s,
    };
    QCOMPARE(r.printer.lines(), QStringList{u"begin"_s} + page + QStringList{u"end"_s});
    QCOMPARE(r.main->Lab表格类型->text(), u"退 货 单"_s);
    // The print leaves the width of the document title here: at 15 points three characters of 300
    // and two spaces of 150 make 1200.
    QCOMPARE(Module1::PrintTextWidth, u"1200"_s);
    // Shown modal with its status lines once printed; unloaded after the user closed it.
    QVERIFY(r.shownModal);
    const QString in(20, u' ');
    QCOMPARE(
        r.shownLines,
        QStringList({{}, {}, {}, in + u"正在打印,请稍后......"_s, {}, {}, in + u"打印完成后请关闭此页"_s}));
    QVERIFY(!Forms::ifLoaded<dayin9>());
    QCOMPARE(count(u"songhuodantmp"_s), 0); // the return's lines are discarded
}

void tst_returnprint::footerLine2OnTheIssuersLine_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("issuerLine");
    QTest::newRow("0") << u"0"_s << u"text 700 5690 10 bold 开票人：收银员|text 2500 5690 10 bold 谢谢惠顾"_s;
    QTest::newRow("1") << u"1"_s << u"text 700 4200 10 bold 开票人：收银员|text 2500 4200 10 bold 谢谢惠顾"_s;
    // At 10 points the issuer's text (1400 wide) ran 100 into the footer line at 1500: at 8.5 it
    // keeps 50 clear of it.
    QTest::newRow("2") << u"2"_s
                       << u"text 200 4200 8.5 bold 开票人：收银员|text 1500 4200 10 bold 谢谢惠顾"_s;
    // Seven characters at 9 points take 7 × 180 = 1260 and would end at 1460, 40 short of the
    // footer line. At 8.5 they take 1190 and end at 1390.
    QTest::newRow("3") << u"3"_s
                       << u"text 200 4200 8.5 bold 开票人：收银员|text 1500 4200 10 bold 谢谢惠顾"_s;
}

void tst_returnprint::footerLine2OnTheIssuersLine()
{
    QFETCH(QString, format);
    QFETCH(QString, issuerLine);
    StoredReturn r;
    // Must follow the fixture, whose constructor sets the format to "1".
    Module1::PaperFormat = format;
    QVERIFY(dayin9::printReturn(r.ids).ok());
    const QStringList expected = issuerLine.split(u'|');
    // Field 2 of an operation is its y, or the first y of a rule. The expected y picks the
    // operations out of the job, so a stray text or a rule starting at that height also fails the
    // comparison.
    const QString y = expected.first().section(u' ', 2, 2);
    QStringList onTheLine;
    for (const QString &op : r.printer.sentJobs().value(0))
        if (op.section(u' ', 2, 2) == y)
            onTheLine << op;
    QCOMPARE(onTheLine, expected);
}

void tst_returnprint::copiesAndTheirStatusLines()
{
    StoredReturn r;
    Module1::PrintCopies = u"2"_s;
    Module1::PaperFormat = u"2"_s;
    const DocumentPrintResult result = dayin9::printReturn(r.ids);
    QCOMPARE(result.jobsSent, 2);
    const QList<QStringList> jobs = r.printer.sentJobs();
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs.at(1), jobs.at(0));
    // A copy adds seven status lines, blank ones included, as returnPage shows; two copies make
    // 14.
    QCOMPARE(r.shownLines.size(), 14); // the status lines of both copies
}

void tst_returnprint::withoutStatusTextThePageClosesOncePrinted_data()
{
    QTest::addColumn<QString>("copies");
    QTest::newRow("one copy") << u"1"_s;
    QTest::newRow("two copies") << u"2"_s;
}

void tst_returnprint::withoutStatusTextThePageClosesOncePrinted()
{
    QFETCH(QString, copies);
    StoredReturn r;
    // Format "0" puts no status text on the page, so there is nothing for the user to read and
    // close.
    Module1::PaperFormat = u"0"_s;
    Module1::PrintCopies = copies;
    const DocumentPrintResult result = dayin9::printReturn(r.ids);
    QVERIFY(result.ok());
    QCOMPARE(result.jobsSent, copies.toInt());
    QCOMPARE(r.printer.sentJobs().size(), copies.toInt());
    // No empty grey page stands for the user to close.
    QVERIFY(!r.shownModal);
    QVERIFY(!Forms::ifLoaded<dayin9>());
    QVERIFY(r.boxes.calls.isEmpty());
    QCOMPARE(count(u"songhuodantmp"_s), 0);
}

void tst_returnprint::theMainWindowsOpenDocumentStays()
{
    StoredReturn r;
    // A sale begun in the main window meanwhile: its line and entry boxes are not the return's.
    r.main->Text18->setText(u"毛巾"_s);
    r.main->Text4->setText(u"2"_s);
    r.main->Text5->setText(u"1.5"_s);
    r.main->Text6->setText(u"3"_s);
    // Adds the towel line to the same table, which now holds three rows. The print may delete just
    // the two whose ids it was given.
    r.main->Command1->click();
    r.main->Text18->setText(u"正在输入"_s);
    r.main->Text4->setText(u"5"_s);
    QVERIFY(dayin9::printReturn(r.ids).ok());
    QCOMPARE(count(u"songhuodantmp"_s), 1);
    QCOMPARE(r.main->Adodc1->RecordCount(), 1);
    // While a sale is open, the half-typed quantity survives the print, and the total is still
    // that of the towel line, 2 × 1.5 = 3.00.
    QCOMPARE(r.main->Text4->text(), u"5"_s);
    QCOMPARE(r.main->Text2->text(), u"3.00"_s);
}

void tst_returnprint::theMainWindowsEntryBoxesAreCleared()
{
    StoredReturn r;
    // Here values are typed but no line has been added, so no document is open and the print
    // empties the boxes.
    r.main->Text1->setText(u"10010001"_s);
    r.main->Text4->setText(u"3"_s);
    r.main->DataCombo5->setText(u"急"_s);
    QVERIFY(dayin9::printReturn(r.ids).ok());
    QCOMPARE(r.main->Text1->text(), QString());
    QCOMPARE(r.main->Text4->text(), QString());
    QCOMPARE(r.main->DataCombo5->Text(), QString());
    QCOMPARE(r.main->Adodc1->RecordCount(), 0);
}

void tst_returnprint::failedPrintSaysSoAndShowsNoPage()
{
    StoredReturn r;
    r.printer.backend().setFailure(u"没有可用的打印机"_s);
    const DocumentPrintResult result = dayin9::printReturn(r.ids);
    QCOMPARE(result.error, u"没有可用的打印机"_s);
    // The caller gets the bare reason in the result, while the user gets it with a prefix in a
    // critical box.
    QCOMPARE(r.boxes.prompts(), QStringList{u"打印失败：没有可用的打印机"_s});
    QCOMPARE(r.boxes.calls.first().buttons, int(vbCritical));
    QCOMPARE(r.boxes.calls.first().title, u"提示"_s);
    QVERIFY(r.printer.sentJobs().isEmpty());
    QVERIFY(!r.shownModal);
    QVERIFY(!Forms::ifLoaded<dayin9>());
}

void tst_returnprint::printOfNoCopySaysSo()
{
    StoredReturn r;
    // Zero copies is not a printer failure: the user gets a message of its own that points to the
    // copies setting.
    Module1::PrintCopies = u"0"_s;
    const DocumentPrintResult result = dayin9::printReturn(r.ids);
    QCOMPARE(result.jobsSent, 0);
    QCOMPARE(r.boxes.prompts(), QStringList{u"没有打印：打印份数为“0”，请在“打印表格设置”中设置份数"_s});
    QVERIFY(!r.shownModal);
    QVERIFY(!Forms::ifLoaded<dayin9>());
}

QTEST_MAIN(tst_returnprint)
#include "tst_returnprint.moc"
