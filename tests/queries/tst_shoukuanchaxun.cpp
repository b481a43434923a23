/*
 * Drives the receipts query window from the main form's menu handler and checks what reaches the
 * user: grid rows, total labels, export sheet, message boxes and print jobs. A test builds a
 * Fixture with four ledger rows, opens the window with a kind code (51 day, 52 month, 53 year),
 * then usually picks a payee and a period and clicks query, export or print. Printing reads the
 * ledger by itself, so several tests print without querying first. Print jobs are lists of text
 * operations, and text() and line() build the exact strings they are compared with.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "queries/chaxun4.h"
#include "queries/kehuzhangdan.h"
#include "queries/receiptsquery.h"
#include "queries/shoukuanchaxun.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// The result must equal the recorder's entry character for character: text(4800, 400, 16, "x")
// gives "text 4800 400 16 bold x". The free text goes in last, so a percent sign inside it is not
// taken for a placeholder.
QString text(double x, double y, double size, const QString &t)
{
    return u"text %1 %2 %3 bold %4"_s.arg(x).arg(y).arg(size).arg(t);
}

QString line(double x1, double y1, double x2, double y2)
{
    return u"line %1 %2 %3 %4"_s.arg(x1).arg(y1).arg(x2).arg(y2);
}

// The folder, sandbox and message recorder are members, so they stand before the constructor body
// writes rows or asks for the main form, and they go away after it. The main pointer does not own
// the form. Tests rely on the four rows taking ids 1 to 4.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    dayin1 *main = nullptr;

    Fixture()
    {
        // The receivable and the discount come as QVariant so that a row can hold NULL there; the
        // other columns are bound as text, amounts included.
        const auto row = [](const char *number, const char *customer, const char *summary,
                            const QVariant &due, const char *paid, const char *owed, const char *date,
                            const char *payee, const QVariant &discount) {
            test::execute(
                u"insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shijian, "
                "shoukuanren, y1) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {QString::fromUtf8(number), QString::fromUtf8(customer), QString::fromUtf8(summary), due,
                 QString::fromUtf8(paid), QString::fromUtf8(owed), QString::fromUtf8(date),
                 QString::fromUtf8(payee), discount});
        };
        // A sale, a return and a repayment of 李; a row of 王 on the same day.
        row("000001", "张三", "发货", u"100"_s, "80", "20", "2023-05-01", "李", u"5"_s);
        row("000002", "张三", "退货", u"-30"_s, "-30", "0", "2023-05-01", "李", QVariant());
        // The receivable is NULL and the debt negative: a repayment adds nothing to what is due
        // and takes 15 off what is owed. It falls on another day of the same month, which is what
        // tells a day query from a month query.
        row("000003", "张三", "还款", QVariant(), "15", "-15", "2023-05-20", "李", QVariant());
        row("000004", "李四", "发货", u"50"_s, "50", "0", "2023-05-01", "王", u"1"_s);
        test::execute(
            u"insert into songhuodan (bianhao, kehu, pinming, shijian) values ('000001', '张三', '螺丝', "
            "'2023-05-01')"_s);
        main = &Forms::get<dayin1>();
    }

    // Goes through the menu handler, so the kind is set the way a user's choice sets it. A missing
    // window ends the run with qFatal, because QVERIFY returns without a value and cannot be used
    // in a function that returns a reference.
    shoukuanchaxun &open(int code)
    {
        main->queryItem_Click(code);
        shoukuanchaxun *w = Forms::ifLoaded<shoukuanchaxun>();
        if (!w)
            qFatal("the receipts query window did not open");
        return *w;
    }
};

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one of the same name ending in
// _data. The tests share no rows, since each builds its own Fixture.
class tst_shoukuanchaxun : public QObject
{
    Q_OBJECT

private slots:
    void loadListsTheWholeLedger();
    void kindsFindThePayeesRows_data();
    void kindsFindThePayeesRows();
    void nothingFoundKeepsGridAndTotals();
    void twoClicksBuildTheSheetAfresh();
    void theLastSheetGoesBeforeTheNextQueryReads();
    void salesMenuLeavesTheByYearWindowWorking();
    void exportHandsTheSheetOver();
    void printLaysOutThePage_data();
    void printLaysOutThePage();
    void printTotalsAreThoseOfThePrintedRows();
    void longResultsGoOnToNewPages();
    void failedPrintSaysWhyAndSendsNothing();
    void aRepaymentPrintsInMoneyFormWithinItsCells_data();
    void aRepaymentPrintsInMoneyFormWithinItsCells();
    void theWidestAmountsShowWhole_data();
    void theWidestAmountsShowWhole();
};

// Before a query the grid shows the rows of both payees with the highest number first, and the
// totals are still blank.
void tst_shoukuanchaxun::loadListsTheWholeLedger()
{
    Fixture f;
    shoukuanchaxun &w = f.open(51);
    QCOMPARE(w.windowTitle(), u"数据查询"_s);
    QCOMPARE(w.Label1->text(), u"数 据 查 询"_s);
    // Print and export stay hidden until a query has found rows.
    QVERIFY(w.Command2->isHidden());
    QVERIFY(w.Command4->isHidden());
    QCOMPARE(test::columnOf(w.Adodc1, u"bianhao"_s),
             (QStringList{u"000004"_s, u"000003"_s, u"000002"_s, u"000001"_s}));
    QCOMPARE(w.DataGrid1->Columns(u"bianhao"_s).Caption(), u"送货单编号"_s);
    QCOMPARE(w.DataGrid1->Columns(u"y1"_s).Caption(), u"优惠"_s);
    QVERIFY(!w.DataGrid1->AllowUpdate());
    QCOMPARE(w.Label7->text(), QString());
    QVERIFY(w.DataCombo1->isListOnly());
    QVERIFY(w.DataCombo2->isListOnly());
    // Four ledger rows give two entries, because a payee is listed once however many receipts he
    // has.
    QCOMPARE(w.DataCombo1->count(), 2);
}

void tst_shoukuanchaxun::kindsFindThePayeesRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("period");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("totals"); // Label7, Label8, Label4, Label12
    // The day holds the sale and the return: due 100 - 30 = 70, received 80 - 30 = 50, owed 20 + 0
    // = 20. The return's NULL discount leaves the sale's 5.
    QTest::newRow("day") << 51 << u"2023-05-01"_s << 2
                         << QStringList{u"70.00 元"_s, u"50.00 元"_s, u"20.00 元"_s, u"5.00 元"_s};
    // The repayment of 20 May joins in: received 50 + 15 = 65 and owed 20 - 15 = 5, while due and
    // discount stay as they were.
    QTest::newRow("month") << 52 << u"2023-05"_s << 3
                           << QStringList{u"70.00 元"_s, u"65.00 元"_s, u"5.00 元"_s, u"5.00 元"_s};
    QTest::newRow("year") << 53 << u"2023"_s << 3
                          << QStringList{u"70.00 元"_s, u"65.00 元"_s, u"5.00 元"_s, u"5.00 元"_s};
}

void tst_shoukuanchaxun::kindsFindThePayeesRows()
{
    QFETCH(int, kind);
    QFETCH(QString, period);
    QFETCH(int, rows);
    QFETCH(QStringList, totals);
    Fixture f;
    shoukuanchaxun &w = f.open(kind);
    w.DataCombo1->setText(u"李"_s);
    w.DataCombo2->setText(period);
    w.Command1->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE((QStringList{w.Label7->text(), w.Label8->text(), w.Label4->text(), w.Label12->text()}), totals);
    QCOMPARE(test::columnOf(w.Adodc1, u"shoukuanren"_s), QStringList(rows, u"李"_s));
    QVERIFY(!w.Command2->isHidden());
    QVERIFY(!w.Command4->isHidden());
    const QList<QStringList> sheet = w.TText.lines();
    // Four letterhead lines, one line of heads, the rows and three closing lines, so the day query
    // gives 10. The two totals are the last two lines.
    QCOMPARE(sheet.size(), 4 + 1 + rows + 3);
    QCOMPARE(sheet.at(4).join(u','), u"送货单编号,客户,摘要,应收款,已收款,欠款,时间,收款人,优惠"_s);
    // The label reads "70.00 元" but the sheet writes "70.00元", so chopped(2) drops the space and
    // the unit before the unit is put back.
    QCOMPARE(sheet.at(sheet.size() - 2), QStringList{u"应收款合计："_s + totals.at(0).chopped(2) + u"元"_s});
    QCOMPARE(sheet.last(), QStringList{u"已收款合计："_s + totals.at(1).chopped(2) + u"元"_s});
}

// A query without hits reports it and leaves the grid, the labels and the buttons as the last
// successful query set them. The sheet does not follow them: it is rebuilt for the failed query.
void tst_shoukuanchaxun::nothingFoundKeepsGridAndTotals()
{
    Fixture f;
    shoukuanchaxun &w = f.open(52);
    w.DataCombo1->setText(u"王"_s);
    w.DataCombo2->setText(u"2023-05"_s);
    w.Command1->click();
    QCOMPARE(w.Label7->text(), u"50.00 元"_s);
    w.DataCombo2->setText(u"2022-01"_s);
    w.Command1->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"没有要查询的数据！"_s});
    QCOMPARE(f.boxes.calls.at(0).buttons, int(vbCritical));
    QCOMPARE(f.boxes.calls.at(0).title, u"提示"_s);
    QCOMPARE(w.Label7->text(), u"50.00 元"_s);
    QCOMPARE(test::columnOf(w.Adodc1, u"bianhao"_s), QStringList{u"000004"_s});
    QVERIFY(!w.Command2->isHidden());
    const QList<QStringList> sheet = w.TText.lines();
    // Four letterhead lines and three closing lines remain. The heads are left out when there are
    // no rows, and the totals carry no figure, although Label7 still shows 50.00.
    QCOMPARE(sheet.size(), 7);
    QCOMPARE(sheet.at(5), QStringList{u"应收款合计：元"_s});
    QCOMPARE(sheet.at(6), QStringList{u"已收款合计：元"_s});
    // No payee chosen is matched as an empty text: nothing.
    w.DataCombo1->setText(QString());
    w.Command1->click();
    QCOMPARE(f.boxes.prompts().size(), 2);
}

// The second click has to replace the sheet. If it appended instead, the rows would be exported
// twice.
void tst_shoukuanchaxun::twoClicksBuildTheSheetAfresh()
{
    Fixture f;
    shoukuanchaxun &w = f.open(51);
    w.DataCombo1->setText(u"李"_s);
    w.DataCombo2->setText(u"2023-05-01"_s);
    w.Command1->click();
    const QList<QStringList> first = w.TText.lines();
    w.Command1->click();
    QCOMPARE(w.TText.lines(), first);
}

void tst_shoukuanchaxun::theLastSheetGoesBeforeTheNextQueryReads()
{
    Fixture f;
    shoukuanchaxun &w = f.open(53);
    w.DataCombo1->setText(u"李"_s);
    w.DataCombo2->setText(u"2023"_s);
    // The handler is called directly here and below, because an exception must not travel through
    // Qt's signal delivery, as it would from click().
    w.Command1_Click();
    QCOMPARE(w.TText.lineCount(), 4 + 1 + 3 + 3);
    // The next query's read fails: the window holds no rows of the last one by then.
    test::execute(u"alter table xianjin rename to xianjin_away"_s);
    // Renaming the table makes the read throw. Finding the bare letterhead afterwards proves that
    // the old rows were dropped before the read, not after it succeeded.
    QVERIFY_THROWS_EXCEPTION(DataError, w.Command1_Click());
    QCOMPARE(w.TText.lines(), ExportSheetText::withLetterhead().lines());
}

// The menu writes its code to the shared Module1::QueryType. This window has to go on querying and
// printing by year after another menu choice has overwritten that value.
void tst_shoukuanchaxun::salesMenuLeavesTheByYearWindowWorking()
{
    Fixture f;
    shoukuanchaxun &w = f.open(53);
    // A modal window would block the menu, and the mix of kinds tested here could not come about.
    QVERIFY(!w.isShownModal());
    f.main->queryItem_Click(11); // a sales query, while the by-year window stays open
    QCOMPARE(Module1::QueryType.toInt(), 11);
    w.DataCombo1->setText(u"李"_s);
    w.DataCombo2->setText(u"2023"_s);
    w.Command1->click();
    // Year 2023 still matches the three rows of 李, 100 - 30 = 70, although the shared type is now
    // 11.
    QCOMPARE(w.Label7->text(), u"70.00 元"_s);
    test::RecordingPrinter printer;
    w.Command2->click();
    chaxun4 *page = Forms::ifLoaded<chaxun4>();
    QVERIFY(page && page->printed());
}

void tst_shoukuanchaxun::exportHandsTheSheetOver()
{
    Fixture f;
    // Set before the window opens and the sheet is built, so that it is there to become the first
    // letterhead line.
    Module1::HeaderLine1 = u"广 州 进 销 存"_s;
    shoukuanchaxun &w = f.open(51);
    w.DataCombo1->setText(u"王"_s);
    w.DataCombo2->setText(u"2023-05-01"_s);
    w.Command1->click();
    w.Command4->click();
    // Sheet lines map to cells one to one: the letterhead takes rows 1 to 4, the heads row 5, the
    // single receipt row 6, and the totals rows 8 and 9.
    const QStringList lines = f.ui.workbooks.lines();
    QVERIFY(lines.contains(u"cell A1 string 广 州 进 销 存"_s));
    QVERIFY(lines.contains(u"cell A5 string 送货单编号"_s));
    QVERIFY(lines.contains(u"cell A6 string 000004"_s));
    QVERIFY(lines.contains(u"cell A8 string 应收款合计：50.00元"_s));
    QVERIFY(lines.contains(u"cell A9 string 已收款合计：50.00元"_s));
}

// The payee without receipts covers the empty page, the other one a page with three rows.
void tst_shoukuanchaxun::printLaysOutThePage_data()
{
    QTest::addColumn<QString>("payee");
    QTest::addColumn<int>("n");
    QTest::newRow("none") << u"赵"_s << 0;
    QTest::newRow("three") << u"李"_s << 3;
}

void tst_shoukuanchaxun::printLaysOutThePage()
{
    QFETCH(QString, payee);
    QFETCH(int, n);
    Fixture f;
    test::RecordingPrinter printer;
    shoukuanchaxun &w = f.open(53);
    w.DataCombo1->setText(payee);
    w.DataCombo2->setText(u"2023"_s);
    QList<Form *> modal;
    // The hook receives the form that is shown modally, so the list proves that the print page was
    // shown that way once and no other form was.
    Forms::setModalHook([&modal](Form &shown) { modal << &shown; });
    // Nothing has been queried, so the button is still hidden; click() works on it all the same.
    // The print therefore has to find its own rows.
    w.Command2->click();
    chaxun4 *page = Forms::ifLoaded<chaxun4>();
    QVERIFY(page);
    QCOMPARE(modal, QList<Form *>{page});
    QVERIFY(page->printed());
    QCOMPARE(page->windowTitle(), u"收款人查询"_s);
    QCOMPARE(page->Text1, payee);
    const QList<QStringList> jobs = printer.sentJobs();
    QCOMPARE(jobs.size(), 1);
    const QStringList &job = jobs.first();
    // Heading (4), heads (7), seven texts a row, n + 2 rules across, 8 down, the totals (3).
    QCOMPARE(job.size(), 4 + 7 + 7 * n + (n + 2) + 8 + 3);
    QVERIFY(job.contains(text(4800, 400, 16, u"收款人查询表"_s)));
    QVERIFY(job.contains(text(700, 1400, 10, u"收款人："_s + payee)));
    QVERIFY(job.contains(text(700, 1600, 10, u"时  间：2023"_s)));
    QVERIFY(job.contains(line(700, 1900, 11200, 1900)));
    QVERIFY(job.contains(text(5855, 2100, 10, u"应收款"_s)));
    // With three rows the rules lie at 2000, 2400, 2800, 3200 and 3600. The check after the loop
    // makes sure that none follows at 4000.
    for (int i = 0; i <= n + 1; ++i)
        QVERIFY(job.contains(line(700, 2000 + 400 * i, 11200, 2000 + 400 * i)));
    QVERIFY(!job.contains(line(700, 2000 + 400 * (n + 2), 11200, 2000 + 400 * (n + 2))));
    for (double x : {700, 1950, 5600, 6800, 8000, 9000, 10200})
        QVERIFY(job.contains(line(x, 2000, x, 2390 + 400 * n)));
    // The right edge ends 40 short of the other verticals: 3550 against 3590 with three rows.
    QVERIFY(job.contains(line(11200, 2000, 11200, 2350 + 400 * n)));
    for (int k = 0; k < n; ++k)
        QVERIFY(job.contains(text(10300, 2500 + 400 * k, 10, u"李"_s)));
    // Without rows the captions are printed with nothing after them, not with 0.00.
    const QString receivable = n ? u"70.00 元"_s : QString();
    QVERIFY(job.contains(text(800, 2540 + 400 * n, 10, u"应收款："_s + receivable)));
    QVERIFY(job.contains(text(8800, 2540 + 400 * n, 10, u"欠款："_s + (n ? u"5.00 元"_s : QString()))));
    QCOMPARE(page->page().texts(),
             (QStringList{QString(), QString(), QString(20, u' ') + u"正在打印,请稍后......"_s, QString(),
                          QString(), QString(20, u' ') + u"打印完成后请关闭此页"_s}));
}

// The labels belong to the last query and the print to the current choice. After 王 is picked the
// page must show his 50.00, not the 70.00 still standing in the window.
void tst_shoukuanchaxun::printTotalsAreThoseOfThePrintedRows()
{
    Fixture f;
    test::RecordingPrinter printer;
    shoukuanchaxun &w = f.open(51);
    w.DataCombo1->setText(u"李"_s);
    w.DataCombo2->setText(u"2023-05-01"_s);
    w.Command1->click();
    QCOMPARE(w.Label7->text(), u"70.00 元"_s);
    w.DataCombo1->setText(u"王"_s); // picked, not queried
    w.Command2->click();
    const QStringList job = printer.sentJobs().value(0);
    QVERIFY(job.contains(text(800, 2540 + 400, 10, u"应收款：50.00 元"_s)));
    QVERIFY(job.contains(text(4800, 2540 + 400, 10, u"已收款：50.00 元"_s)));
}

// Sixty receipts of 1 each overflow a page. The test does not fix how many rows a page holds, only
// that heading and column heads come back on each page and the totals do not.
void tst_shoukuanchaxun::longResultsGoOnToNewPages()
{
    Fixture f;
    for (int i = 0; i < 60; ++i)
        test::execute(
            u"insert into xianjin (bianhao, kehu, yingshou, yishou, qiankuan, shijian, shoukuanren) "
            "values (?, '客', '1', '1', '0', '2024-02-02', '周')"_s,
            {u"%1"_s.arg(i, 6, 10, QChar(u'0'))});
    test::RecordingPrinter printer;
    shoukuanchaxun &w = f.open(51);
    w.DataCombo1->setText(u"周"_s);
    w.DataCombo2->setText(u"2024-02-02"_s);
    w.Command2->click();
    const QStringList job = printer.sentJobs().value(0);
    QVERIFY(job.count(text(4800, 400, 16, u"收款人查询表"_s)) > 1);
    QCOMPARE(job.count(text(5855, 2100, 10, u"应收款"_s)), job.count(text(4800, 400, 16, u"收款人查询表"_s)));
    int totals = 0;
    // The sum of 60.00 covers the whole result and may stand once, so a subtotal per page or a
    // repeated total fails here.
    for (const QString &op : job)
        totals += op.contains(u"应收款：60.00 元"_s);
    QCOMPARE(totals, 1);
}

void tst_shoukuanchaxun::aRepaymentPrintsInMoneyFormWithinItsCells_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("booked");
    QTest::newRow("1. and forty zeros") << u"1."_s + QString(40, u'0') << u"1.00"_s;
    QTest::newRow("one decimal") << u"2.5"_s << u"2.50"_s;
    QTest::newRow("the whole debt") << u"5"_s << u"5.00"_s;
}

// A repayment typed into the statement window, key by key, is booked as the sale books its
// amounts, so the receipts print shows it whole in its own cells at the heads' size.
void tst_shoukuanchaxun::aRepaymentPrintsInMoneyFormWithinItsCells()
{
    QFETCH(QString, typed);
    QFETCH(QString, booked);
    Fixture f;
    // The repayment is booked under the current user, which is why the print further down asks for
    // this payee.
    Module1::CurrentUserName = u"李"_s;
    kehuzhangdan &account = Forms::get<kehuzhangdan>();
    account.DataCombo1->setText(u"张三"_s);
    account.Text3->setText(u"张三"_s);
    account.Command1->click();
    QTest::keyClicks(account.Text2, typed);
    // The box keeps the 42 characters of the longest case, so it is the booking that has to bring
    // the amount to two decimals.
    QCOMPARE(account.Text2->text(), typed);
    account.Command2->click();
    QVERIFY2(f.boxes.calls.isEmpty(), qPrintable(f.boxes.prompts().join(u'|')));
    // The fixture used ids 1 to 4, so the repayment is row 5. Its date is read back instead of
    // assumed, because the booking sets it.
    const QString date = test::joinedRows(u"select shijian as v from xianjin where id = 5"_s);
    QCOMPARE(test::joinedRows(u"select yishou || ' ' || qiankuan as v from xianjin where id = 5"_s),
             booked + u" -"_s + booked);
    account.Unload();

    test::RecordingPrinter printer;
    shoukuanchaxun &w = f.open(51);
    w.DataCombo1->setText(u"李"_s);
    w.DataCombo2->setText(date);
    // An empty hook lets the modal show return at once; it is taken away again after the click.
    Forms::setModalHook([](Form &) {});
    w.Command2->click();
    Forms::setModalHook({});
    const QStringList job = printer.sentJobs().value(0);
    // The amounts start 100 right of the rules at 6800 and 8000. The repayment is the payee's sole
    // receipt on its date, so it stands on the first row, at 2500.
    QVERIFY2(job.contains(text(6900, 2500, 10, booked)), qPrintable(job.join(u"\n"_s)));
    QVERIFY(job.contains(text(8100, 2500, 10, u"-"_s + booked)));
}

// When the printer fails, the user sees its reason, no job is sent, and the page stays loaded but
// unprinted.
void tst_shoukuanchaxun::failedPrintSaysWhyAndSendsNothing()
{
    Fixture f;
    test::RecordingPrinter printer;
    printer.backend().setFailure(u"没有可用的打印机"_s);
    shoukuanchaxun &w = f.open(51);
    w.DataCombo1->setText(u"李"_s);
    w.DataCombo2->setText(u"2023-05-01"_s);
    w.Command2->click();
    chaxun4 *page = Forms::ifLoaded<chaxun4>();
    QVERIFY(page && !page->printed());
    QVERIFY(printer.sentJobs().isEmpty());
    QCOMPARE(f.boxes.prompts(), QStringList{u"打印失败：没有可用的打印机"_s});
    QVERIFY(page->page().texts().isEmpty()); // no "正在打印" over a print that went nowhere
    // The window keeps its print button: the next try prints.
    printer.backend().setFailure(QString());
    // The second click must start a new print although the page of the failed one is still loaded.
    w.Command2->click();
    QCOMPARE(printer.sentJobs().size(), 1);
}

// The longest case has 11 characters with its minus sign.
void tst_shoukuanchaxun::theWidestAmountsShowWhole_data()
{
    QTest::addColumn<QString>("amount");
    QTest::newRow("the largest of a document") << u"999999.99"_s;
    QTest::newRow("a large negative balance") << u"-9999999.99"_s;
    QTest::newRow("a large repayment") << u"9999999.99"_s;
}

void tst_shoukuanchaxun::theWidestAmountsShowWhole()
{
    QFETCH(QString, amount);
    Fixture f;
    test::execute(u"insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shijian, "
                  "shoukuanren, y1) values ('000009', '张三', '发货', ?, ?, ?, '2023-05-01', '李', ?)"_s,
                  {amount, amount, amount, amount});
    const QStringList amounts = {u"yingshou"_s, u"yishou"_s, u"qiankuan"_s, u"y1"_s};
    shoukuanchaxun &w = f.open(51);
    // Checked on loading and again after the query, since a new result may lay the columns out
    // afresh.
    for (const QString &field : amounts)
        QVERIFY2(test::showsWhole(w.DataGrid1, field), qPrintable(field));
    w.DataCombo1->setText(u"李"_s);
    w.DataCombo2->setText(u"2023-05-01"_s);
    w.Command1->click();
    // Makes sure that the wide row is among the hits; otherwise the width check below would pass
    // on the short amounts alone.
    QVERIFY(test::columnOf(w.Adodc1, u"qiankuan"_s).contains(amount));
    for (const QString &field : amounts)
        QVERIFY2(test::showsWhole(w.DataGrid1, field), qPrintable(field));
}

// The test class is declared in a source file, so its generated meta-object code has to be
// included after it.
QTEST_MAIN(tst_shoukuanchaxun)
#include "tst_shoukuanchaxun.moc"
