/*
 * Prints from the purchase window with Command6 and compares the drawing operations a recording
 * printer received, down to position, font size and text. The helpers at the top build the
 * expected page in drawing order: head, column heads, rows, slip lines where the mode has them,
 * then the total. Positions follow from a fixed text metric, so tests do not depend on installed
 * fonts. Each test sets up the fixture and the recorder, brings the window into a mode with its
 * rows, clicks, and reads the sent jobs; a failed job must not appear among these.
 */
#include "common/module1.h"
#include "platform/textmetrics.h"
#include "purchasing/jinhuo.h"
#include "tests/purchasing/jinhuofixture.h"
#include "tests/support/recordingprinter.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace jxc::test::purchasing;
using namespace Qt::StringLiterals;

namespace {

// A failed check leaves just this helper. The calling test then goes on in the mode the window
// already had, so look at this failure before the mismatches that follow it.
void choose(jinhuo &w, const QString &menu)
{
    auto *action = w.findChild<QAction *>(menu);
    QVERIFY2(action, qPrintable(menu));
    action->trigger();
}

// The first page's head by the fixed metric: letterhead line 1 centred by TitleWidth 2000, the
// title by its width at 14 points and 200 to the right, the date line by its width at 10 points.
QStringList head(const QString &title, int titleX)
{
    // The positions work out on a width of 11900, with a CJK character 20 units wide per point and
    // an ASCII one 10. The letterhead is at (11900 - 2000) / 2 = 4950. A title of four characters
    // is 4 * 280 = 1120 wide, so it starts at 5390 + 200 = 5590; one of six starts at 5310. The
    // date line is 600 + 1000 = 1600 wide and starts at 5150.
    return {u"text 4950 100 16 bold 广州五金店"_s, u"text %1 600 14 bold %2"_s.arg(titleX).arg(title),
            u"text 5150 900 10 bold 时间：2026-12-15"_s, u"line 200 1450 11500 1450"_s};
}

// The price head is the one that varies: an order prints 估价 there. The name head stands at 1300,
// although the names below it start at 1100.
QStringList heads(const QString &price = u"单价"_s)
{
    return {u"text 200 1550 10 bold 商品编号"_s,       u"text 1300 1550 10 bold 品 名 及 规 格"_s,
            u"text 4300 1550 10 bold 单位"_s,          u"text 4900 1550 10 bold 数量"_s,
            u"text 5500 1550 10 bold %1"_s.arg(price), u"text 6500 1550 10 bold 金额"_s,
            u"text 7700 1550 10 bold 供货单位"_s,      u"text 10300 1550 10 bold 时间"_s};
}

QStringList row(int y, const QStringList &cells)
{
    // Left edges of the eight columns. A row may hold at most eight cells, or the loop would read
    // past this array. An empty cell still gives an operation with empty text, as the order
    // without a supplier expects.
    static const int x[] = {200, 1100, 4300, 4900, 5500, 6500, 7700, 10300};
    QStringList out;
    for (qsizetype i = 0; i < cells.size(); ++i)
        out << u"text %1 %2 10 bold %3"_s.arg(x[i]).arg(y).arg(cells.at(i));
    return out;
}

// Both lines stand at 1200, above the column heads, yet they are drawn after the rows and before
// the total. On a job of two pages they therefore appear on the second page alone.
QStringList slipLines(const QString &operatorName, const QString &number)
{
    return {u"text 200 1200 10 bold 经手人："_s + operatorName,
            u"text 9000 1200 10 bold 进（退）货单号："_s + number};
}

// The total stands one row step of 300 below the last row: 1850 without rows, 2150 after one, 2750
// after three.
QString totalLine(int y, const QString &total)
{
    return u"text 5500 %1 10 bold 合计金额：%2元"_s.arg(y).arg(total);
}

// The operations after the job's last page break.
QStringList lastPage(const QStringList &ops)
{
    // Without a page break lastIndexOf gives -1, so the slice starts at 0 and the whole job is
    // returned.
    return ops.mid(ops.lastIndexOf(u"newpage"_s) + 1);
}

void returnOnTheFirst()
{
    ledgerLine(u"000001"_s, u"锤子"_s, u"10"_s, u"5.000"_s, u"50.00"_s, u"永兴五金"_s, u"2026-12-01"_s);
    ledgerLine(u"000002"_s, u"锤子"_s, u"-2"_s, u"5.000"_s, u"-10.00"_s, u"退货给： 永兴五金"_s,
               u"2026-12-01"_s);
}

} // namespace

class tst_purchaseprint : public QObject
{
    Q_OBJECT

private slots:
    void aQueryPage();
    void anEmptyList();
    void anEightDigitCodePrintsWhole();
    void pages_data();
    void pages();
    void anOrder();
    void aReturnSlip();
    void theCommittedNumber();
    void returnQueries_data();
    void returnQueries();
    void aFailedPrintSaysWhy_data();
    void aFailedPrintSaysWhy();
};

// One page with the letterhead, three rows and their total, 50.00 - 10.00 + 12.50 = 52.50. Prices
// print with three decimals and amounts with two, so the stored 12.5 appears as 12.500 and 12.50.
void tst_purchaseprint::aQueryPage()
{
    Fixture f;
    test::RecordingPrinter printer;
    returnOnTheFirst();
    ledgerLine(u"000003"_s, u"不锈钢加长型十字螺丝刀套装二十件装"_s, u"1000000"_s, u"12.5"_s, u"12.5"_s,
               u"宏达"_s, u"2026-12-01"_s, u"10010012"_s);
    // A line of another date, which must neither print nor add to the total.
    ledgerLine(u"000004"_s, u"钳子"_s, u"1"_s, u"5"_s, u"5"_s, u"宏达"_s, u"2026-12-02"_s);
    choose(*f.w, u"riqi_0"_s);
    f.w->DataCombo1->setText(u"2026-12-01"_s);
    f.w->Command6->click(); // without a query first: the rows of the date box
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(printer.sentJobs().size(), 1);
    // A name or a figure wider than its column prints whole in the size that keeps it 50 clear
    // of the next one: the name (3400 wide at 10 points) at 9, the quantity (700) at 7.5.
    QStringList expected = head(u"进货查询"_s, 5590) + heads() +
                           row(1850, {u"10010007"_s, u"锤子"_s, u"把"_s, u"10"_s, u"5.000"_s, u"50.00"_s,
                                      u"永兴五金"_s, u"2026-12-01"_s}) +
                           row(2150, {u"10010007"_s, u"锤子"_s, u"把"_s, u"-2"_s, u"5.000"_s, u"-10.00"_s,
                                      u"退货给： 永兴五金"_s, u"2026-12-01"_s}) +
                           row(2450, {u"10010012"_s, u"不锈钢加长型十字螺丝刀套装二十件装"_s, u"把"_s,
                                      u"1000000"_s, u"12.500"_s, u"12.50"_s, u"宏达"_s, u"2026-12-01"_s}) +
                           QStringList{totalLine(2750, u"52.50"_s)};
    // The total is the last entry and the eight cells of the third row come before it, so the name
    // is at size - 8 and the quantity at size - 6. The name has 4300 - 1100 - 50 = 3150 of room:
    // 17 characters take 3060 at 9 points but 3230 at 9.5. The quantity has 550: seven digits take
    // 525 at 7.5 but 560 at 8.
    expected.replace(expected.size() - 8, u"text 1100 2450 9 bold 不锈钢加长型十字螺丝刀套装二十件装"_s);
    expected.replace(expected.size() - 6, u"text 4900 2450 7.5 bold 1000000"_s);
    QCOMPARE(printer.sentJobs().first(), expected);
}

// A query without rows still prints a page, with the total 0.00 at 1850 where the first row would
// stand.
void tst_purchaseprint::anEmptyList()
{
    Fixture f;
    test::RecordingPrinter printer;
    returnOnTheFirst();
    choose(*f.w, u"spmc_0"_s);
    f.w->Text8->setText(u"没有的商品"_s);
    f.w->Command6->click();
    // value(0) gives an empty list if no job was sent, so the comparison fails instead of reading
    // past the end.
    QCOMPARE(printer.sentJobs().value(0),
             head(u"进货查询"_s, 5590) + heads() + QStringList{totalLine(1850, u"0.00"_s)});
}

// Cut to its column, an eight-digit code in a face with wider digits lost its last digit and
// printed as another product's code; printed whole at 10 points, it ran into the name.
void tst_purchaseprint::anEightDigitCodePrintsWhole()
{
    Fixture f;
    test::RecordingPrinter printer;
    // The fixed metric, but a character below U+0080 is 0.6 em wide.
    struct WideDigits : FixedTextMetrics
    {
        double width(const QString &text, double points, bool bold) const override
        {
            // Eight digits at 10 points come to 8 * 12 * 10 = 960. CJK characters keep their 20
            // per point, so the name's size does not change with this face.
            double w = 0;
            for (const QChar c : text)
                w += (c.unicode() < 0x80 ? 12 : 20) * points;
            Q_UNUSED(bold);
            return w;
        }
    } face;
    // Puts the former metrics back however the test ends, including the early return of a failed
    // check. It is declared after face and so destroyed before it, which means the installed
    // pointer never outlives its object.
    struct Restore
    {
        const TextMetrics *metrics;
        ~Restore() { installTextMetrics(metrics); }
    } restore{installTextMetrics(&face)};
    // The code column is 1100 - 200 = 900 wide. This makes sure that the test face really
    // overflows it; otherwise the size checks below would prove nothing.
    QVERIFY(measureTextWidth(u"10010012"_s, 10, true) > 900);
    ledgerLine(u"000003"_s, u"不锈钢加长型十字螺丝刀套装二十件装"_s, u"1"_s, u"12.5"_s, u"12.5"_s, u"宏达"_s,
               u"2026-12-01"_s, u"10010012"_s);
    choose(*f.w, u"riqi_0"_s);
    f.w->DataCombo1->setText(u"2026-12-01"_s);
    f.w->Command6->click();
    QVERIFY(f.boxes.calls.isEmpty());
    // 960 wide at 10 points, the code prints whole at 8.5 (816), 50 clear of the name at 1100;
    // the name (3400 at 10) at 9, 50 clear of the unit at 4300.
    const QStringList row = printer.sentJobs().value(0).filter(u" 1850 "_s);
    // The room is 900 - 50 = 850. At 9 points the code would take 864, so 8.5 is the largest
    // half-point size that fits.
    QCOMPARE(row.value(0), u"text 200 1850 8.5 bold 10010012"_s);
    QCOMPARE(row.value(1), u"text 1100 1850 9 bold 不锈钢加长型十字螺丝刀套装二十件装"_s);
}

// A page holds 47 rows. At 47 the total no longer fits under them and moves to page two; at 48 one
// row goes with it and the total drops to 2150. The second page repeats the column heads but not
// the letterhead. Each row is worth 25.00, so the totals are 1175.00 and 1200.00.
void tst_purchaseprint::pages_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("secondPage");
    // Entered slips carry the unit 个 and the date of entry, ledger lines 把 and their stored date.
    // The difference shows which table the printed row came from.
    const QStringList slipRow = {u"10010007"_s, u"锤子"_s,  u"个"_s,       u"2"_s,
                                 u"12.500"_s,   u"25.00"_s, u"永兴五金"_s, u"2026-12-15"_s};
    const QStringList ledgerRow = {u"10010007"_s, u"锤子"_s,  u"把"_s,       u"2"_s,
                                   u"12.500"_s,   u"25.00"_s, u"永兴五金"_s, u"2026-12-01"_s};
    // A full first page sends the total alone to a second page, under the heads.
    QTest::newRow("slip of 47") << 0 << 47
                                << heads() + slipLines(u"李会计"_s, u"000001"_s) +
                                       QStringList{totalLine(1850, u"1175.00"_s)};
    QTest::newRow("slip of 48") << 0 << 48
                                << heads() + row(1850, slipRow) + slipLines(u"李会计"_s, u"000001"_s) +
                                       QStringList{totalLine(2150, u"1200.00"_s)};
    // The number as typed, the rows found without its blanks; no operator.
    QTest::newRow("slip number, 47") << 7 << 47
                                     << heads() + slipLines(QString(), u" 000009"_s) +
                                            QStringList{totalLine(1850, u"1175.00"_s)};
    // A query by date has no operator and no slip number to print, so the slip lines are missing
    // here.
    QTest::newRow("date, 48") << 1 << 48
                              << heads() + row(1850, ledgerRow) + QStringList{totalLine(2150, u"1200.00"_s)};
}

void tst_purchaseprint::pages()
{
    QFETCH(int, mode);
    QFETCH(int, rows);
    QFETCH(QStringList, secondPage);
    Fixture f;
    test::RecordingPrinter printer;
    jinhuo &w = *f.w;
    if (mode == 0) {
        for (int i = 0; i < rows; ++i)
            f.purchase(u"锤子"_s);
    } else {
        for (int i = 0; i < rows; ++i)
            ledgerLine(u"000009"_s, u"锤子"_s, u"2"_s, u"12.500"_s, u"25.00"_s, u"永兴五金"_s,
                       u"2026-12-01"_s);
        choose(w, mode == 7 ? u"jhdh_0"_s : u"riqi_0"_s);
        // Both boxes are filled whatever the mode; each mode reads its own. The leading blank must
        // print as typed and still find slip 000009.
        w.Text12->setText(u" 000009"_s);
        w.DataCombo1->setText(u"2026-12-01"_s);
    }
    QCOMPARE(w.PurchaseMode, mode);
    w.Command6->click();
    QVERIFY(f.boxes.calls.isEmpty());
    const QStringList ops = printer.sentJobs().value(0);
    QCOMPARE(ops.count(u"newpage"_s), 1);
    const QStringList first = ops.mid(0, ops.indexOf(u"newpage"_s));
    // Four head operations, eight column heads and 47 rows of eight cells, 388 in all. Slip lines
    // or a total on the first page would break the count.
    QCOMPARE(first.size(), 4 + 8 + 47 * 8);
    // The 47th row stands at 1850 + 46 * 300 = 15650.
    QVERIFY(first.last().startsWith(u"text 10300 15650 10 bold "_s)); // the 47th row
    QCOMPARE(lastPage(ops), secondPage);
}

// An order prints with its own title and price head and without slip lines. The code typed by hand
// reaches the page, and the amount is 5 * 6 = 30.00.
void tst_purchaseprint::anOrder()
{
    Fixture f;
    test::RecordingPrinter printer;
    jinhuo &w = *f.w;
    choose(w, u"cg_0"_s);
    f.fill(u"新货"_s, u"5"_s, u"6"_s, QString());
    w.Text1->setText(u"20010001"_s);
    w.Command3->click();
    QCOMPARE(w.PurchaseMode, 8);
    w.Command6->click();
    QCOMPARE(printer.sentJobs().value(0),
             head(u"采 购 单"_s, 5590) + heads(u"估价"_s) +
                 row(1850, {u"20010001"_s, u"新货"_s, u"个"_s, u"5"_s, u"6.000"_s, u"30.00"_s, QString(),
                            u"2026-12-15"_s}) +
                 QStringList{totalLine(2150, u"30.00"_s)});
}

// The quantity is entered as 2 and printed as -2, the amount becomes -12.00, and the supplier gets
// the return prefix. The six-character title moves the start to 5310.
void tst_purchaseprint::aReturnSlip()
{
    Fixture f;
    test::RecordingPrinter printer;
    jinhuo &w = *f.w;
    choose(w, u"tuihuo0"_s);
    f.giveBack(u"锤子"_s, u"2"_s);
    w.Command6->click();
    QCOMPARE(printer.sentJobs().value(0),
             head(u"库存退货录入"_s, 5310) + heads() +
                 row(1850, {u"10010007"_s, u"锤子"_s, u"个"_s, u"-2"_s, u"6.000"_s, u"-12.00"_s,
                            u"退货给： 永兴五金"_s, u"2026-12-15"_s}) +
                 slipLines(u"李会计"_s, u"000001"_s) + QStringList{totalLine(2150, u"-12.00"_s)});
}

void tst_purchaseprint::theCommittedNumber()
{
    Fixture f({u"000041"_s});
    test::RecordingPrinter printer;
    jinhuo &w = *f.w;
    f.purchase(u"锤子"_s);
    w.Command12->click();
    // The box already shows the next number, one above the slip just committed. Printing now must
    // give 000042, the number that slip took, and not what the box holds.
    QCOMPARE(w.Text11->text(), u"000043"_s);
    w.Command6->click();
    QVERIFY(printer.sentJobs().value(0).contains(u"text 9000 1200 10 bold 进（退）货单号：000042"_s));
    // The next slip prints the number it will take.
    f.purchase(u"钳子"_s);
    w.Command6->click();
    const QStringList next = printer.sentJobs().value(1);
    QVERIFY(next.contains(u"text 9000 1200 10 bold 进（退）货单号：000043"_s));
    // One code in the first row, with 钳子 beside it: the new slip starts at the top and the
    // committed 锤子 line is not printed above it.
    QCOMPARE(next.filter(u" 1850 10 bold 1001"_s).size(), 1);
    QVERIFY(next.contains(u"text 1100 1850 10 bold 钳子"_s));
}

void tst_purchaseprint::returnQueries_data()
{
    QTest::addColumn<QString>("menu");
    QTest::newRow("by date") << u"thrq_0"_s;
    QTest::newRow("by product") << u"thmc_0"_s;
    QTest::newRow("by supplier") << u"thdw_0"_s;
}

// The three return modes must print the same page. All three boxes are filled so that one body
// serves each menu, and the purchase of 10 stays out although it shares the date and the product.
void tst_purchaseprint::returnQueries()
{
    QFETCH(QString, menu);
    Fixture f;
    test::RecordingPrinter printer;
    returnOnTheFirst();
    jinhuo &w = *f.w;
    choose(w, menu);
    w.DataCombo1->setText(u"2026-12-01"_s);
    w.Text8->setText(u"锤子"_s);
    w.DataCombo5->setText(u"永兴五金"_s);
    w.Command6->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(printer.sentJobs().value(0),
             head(u"退货查询"_s, 5590) + heads() +
                 row(1850, {u"10010007"_s, u"锤子"_s, u"把"_s, u"-2"_s, u"5.000"_s, u"-10.00"_s,
                            u"退货给： 永兴五金"_s, u"2026-12-01"_s}) +
                 QStringList{totalLine(2150, u"-10.00"_s)});
}

void tst_purchaseprint::aFailedPrintSaysWhy_data()
{
    // begun tells whether the job had reached the printer when it failed. A missing width or an
    // unreadable ledger is noticed before that. An empty message stands for a text that is checked
    // by its beginning alone.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("begun");
    QTest::newRow("the printer") << u"printer"_s << u"打印失败：打印机缺纸"_s << true;
    QTest::newRow("no letterhead width")
        << u"width"_s << u"打印失败：无法居中打印：TitleWidth“未量”不是数字"_s << false;
    QTest::newRow("the ledger") << u"ledger"_s << QString() << false;
}

void tst_purchaseprint::aFailedPrintSaysWhy()
{
    QFETCH(QString, cause);
    QFETCH(QString, message);
    QFETCH(bool, begun);
    Fixture f;
    test::RecordingPrinter printer;
    returnOnTheFirst();
    jinhuo &w = *f.w;
    choose(w, u"riqi_0"_s);
    w.DataCombo1->setText(u"2026-12-01"_s);
    // The fault is set after the mode and the date, so it first takes effect in the print itself.
    // Renaming the table makes the read of the rows fail.
    if (cause == u"printer"_s)
        printer.backend().setFailure(u"打印机缺纸"_s);
    else if (cause == u"width"_s)
        Module1::TitleWidth = u"未量"_s;
    else
        exec(u"alter table jinhuo rename to jinhuo_gone"_s);
    w.Command6->click();
    QCOMPARE(f.boxes.calls.size(), 1);
    const MsgBoxCall box = f.boxes.calls.first();
    if (message.isEmpty())
        QVERIFY2(box.prompt.startsWith(u"打印失败："_s), qPrintable(box.prompt));
    else
        QCOMPARE(box.prompt, message);
    QCOMPARE(box.buttons, int(vbCritical));
    // Nothing of the job went out; the button stays for another try.
    QVERIFY(printer.sentJobs().isEmpty());
    // A job that had begun must end with an abort. One that failed earlier must leave no trace on
    // the printer.
    QCOMPARE(!printer.lines().isEmpty(), begun);
    if (begun)
        QCOMPARE(printer.lines().last(), u"abort"_s);
    QVERIFY(w.Command6->isEnabled());
}

QTEST_MAIN(tst_purchaseprint)
#include "tst_purchaseprint.moc"
