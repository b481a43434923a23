/*
 * Two halves test the quotation. The print tests give rows to printQuotation through Print and
 * compare the text and line operations that the recording printer kept, down to their coordinates.
 * The window tests open the real form through Window, fill its boxes, click its buttons and read
 * back the staging table, the message boxes, the print jobs and the exported workbook. Captions,
 * widths and the chosen title live in Module1 as globals, so a test sets the ones it depends on
 * before it prints or exports.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/msgbox.h"
#include "returns/baojiadan.h"
#include "returns/dayin4.h"
#include "returns/quotationprint.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Parameters run code, amount, price, but the row itself takes price before amount. The default
// amount of 40 is deliberately not 2 x 12.5 = 25, so a print that worked out the amount for itself
// would show.
QuotationRow row(const QString &code, const QString &amount = u"40"_s, const QString &price = u"12.5"_s)
{
    return {code, u"毛巾"_s, u"条"_s, u"2"_s, price, amount, u"急"_s};
}

// The rows are identical, so tests tell them apart by height on the page or simply count them.
QList<QuotationRow> rows(int n)
{
    QList<QuotationRow> out;
    for (int i = 0; i < n; ++i)
        out << row(u"10010001"_s);
    return out;
}

// The recorded operations of the first job that begin with a prefix.
QStringList opsStarting(const test::RecordingPrinter &printer, const QString &prefix)
{
    // value(0) gives an empty list when no job was sent, so a missing print shows up as a failed
    // comparison and not as a read out of range.
    QStringList out;
    for (const QString &op : printer.sentJobs().value(0))
        if (op.startsWith(prefix))
            out << op;
    return out;
}

// Fixture for the tests that call printQuotation directly, with no window. Members are built in
// order, so the folder and the recording printer stand before the captions are set.
struct Print
{
    test::TestProgramFolder folder;
    test::RecordingPrinter printer;
    Print()
    {
        Module1::HeaderLine1 = u"广 州 进 销 存"_s;
        Module1::HeaderLine2 = u"地址：天河路1号"_s;
        Module1::HeaderLine3 = u"电话：020-1234"_s;
        // The widths place the headings: the x expected in layout() fits (11900 - width) / 2, so
        // 2355 gives 4772 and 3000 gives 4450. Change a width here and those numbers move.
        Module1::TitleWidth = u"2355"_s;
        Module1::SubtitleWidth = u"3000"_s;
    }
    QString print(const QList<QuotationRow> &lines)
    {
        // The result is the failure text; an empty string means that the job went out.
        return printQuotation({u"报 价 单"_s, u"张三"_s, u"2026-12-16"_s, lines});
    }
};

// The quotation window over the main window, products with and without a picture file.
struct Window
{
    // The folder comes first because the constructor body writes the products and the picture into
    // it, and because members are destroyed in reverse order it also goes last.
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    test::RecordingPrinter printer;
    dayin1 *main = nullptr;
    baojiadan *w = nullptr;

    Window()
    {
        test::execute(
            u"insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, shuliang) values "
            "('10010001', '毛巾', '条', '2', '5', '10'), ('10010002', '牙刷', '支', '1', '2', '5')"_s);
        // The picture is stored under the product's name, and just for 毛巾. 牙刷 has none, which lets
        // exportWithPictures see both cases.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(folder.file(u"img/毛巾.jpg"_s), "JPG");
        Module1::CurrentUserName = u"收银员"_s;
        main = &Forms::get<dayin1>();
        Module1::TitleWidth = u"2355"_s;
        Module1::SubtitleWidth = u"3000"_s;
        w = &Forms::get<baojiadan>();
        // An empty hook takes the place of a user at modal pages, so a test that clicks print does
        // not wait for somebody to close one.
        Forms::setModalHook([](Form &) {});
    }
    // The hook is shared by the forms and not owned by this window. Clearing it keeps a lambda
    // that holds references to one test's locals from reaching the next test.
    ~Window() { Forms::setModalHook({}); }

    // Stages one line as a user would. The name goes in before the price because the name search
    // writes the list price into Text5, and the later setText replaces it. The amount is not set:
    // the form works it out from quantity and price.
    void add(const QString &name, const QString &quantity, const QString &price,
             const QString &customer = u"张三"_s)
    {
        w->DataCombo1->setText(customer);
        w->Text18->setText(name);
        w->Text4->setText(quantity);
        w->Text5->setText(price);
        w->Command1->click();
    }

    // The same line with its quantity and price typed key by key, over what the name offered.
    void type(const QString &name, const QString &quantity, const QString &price)
    {
        w->DataCombo1->setText(u"张三"_s);
        w->Text18->setText(name);
        // keyClicks adds to what the box holds. Without the clear, 0.01 typed after the offered
        // price 2 of 牙刷 would read 20.01.
        w->Text4->clear();
        w->Text5->clear();
        QTest::keyClicks(w->Text4, quantity);
        QTest::keyClicks(w->Text5, price);
        w->Command1->click();
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the test of that name. Each test builds its own Print or Window, but
// values in Module1 are globals and are not tied to those fixtures.
class tst_baojiadan : public QObject
{
    Q_OBJECT

private slots:
    // The print.
    void layout_data();
    void layout();
    void longDocumentGoesOn();
    void values_data();
    void values();
    void totalInWords_data();
    void totalInWords();

    // The window.
    void emptyFieldsAreRefused_data();
    void emptyFieldsAreRefused();
    void linesAndTheirTotal();
    void linesPastTheCapitalsAreRefused_data();
    void linesPastTheCapitalsAreRefused();
    void titleKeptForTheNextOpening();
    void typedTitle_data();
    void typedTitle();
    void printTakesTheCustomerOfThePrint();
    void printLaysOutTheSameInEveryFormat();
    void exportWithoutLines();
    void exportWithPictures();
    void unloadDiscardsTheLines();
};

void tst_baojiadan::layout_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("ruledRows");
    // Fewer than five lines still get five ruled rows; from there on the grid grows with the
    // lines, as the seven show.
    QTest::newRow("3 lines, five ruled rows") << 3 << 5;
    QTest::newRow("7 lines") << 7 << 7;
}

// Checks the coordinates of a single page. The grid starts at 2390 and a row is 400 high, so every
// height below follows from the number of ruled rows.
void tst_baojiadan::layout()
{
    QFETCH(int, lines);
    QFETCH(int, ruledRows);
    Print p;
    QCOMPARE(p.print(rows(lines)), QString());
    QCOMPARE(p.printer.sentJobs().size(), 1);
    QVERIFY(!p.printer.sentJobs().first().contains(u"newpage"_s));
    // The column at x 800 holds the heading, then the codes, then the caption of the total. Taking
    // the heading off makes codes.at(i) the code of line i and leaves the total as the last entry.
    QStringList codes = opsStarting(p.printer, u"text 800 "_s);
    QCOMPARE(codes.takeFirst(), u"text 800 2100 10 bold 编 号"_s);
    for (int i = 0; i < lines; ++i)
        QCOMPARE(codes.at(i), u"text 800 %1 10 bold 10010001"_s.arg(2500 + 400 * i));
    QStringList rules;
    // One rule more than there are rows: five rows need six, from 2390 to 4390.
    for (int j = 0; j <= ruledRows; ++j)
        rules << u"line 700 %1 11200 %1"_s.arg(2390 + 400 * j);
    const QStringList jobs = p.printer.sentJobs().first();
    for (const QString &r : std::as_const(rules))
        QVERIFY2(jobs.contains(r), qPrintable(r));
    const int totalY = 2540 + 400 * ruledRows;
    QVERIFY(codes.last().startsWith(u"text 800 %1 10 bold 合计金额（大写）："_s.arg(totalY)));
    QVERIFY(jobs.contains(u"line 700 %1 11200 %1"_s.arg(2790 + 400 * ruledRows))); // the bottom line
    // The column line ends at the last row's rule and not at the bottom line, so it does not cut
    // through the total.
    QVERIFY(jobs.contains(u"line 1950 2000 1950 %1"_s.arg(2390 + 400 * ruledRows)));
    QVERIFY(jobs.contains(u"text 5350 1200 15 bold 报 价 单"_s));
    QVERIFY(jobs.contains(u"text 4772 400 16 bold 广 州 进 销 存"_s));
    QVERIFY(jobs.contains(u"text 4450 800 10 bold 地址：天河路1号"_s));
    QVERIFY(jobs.contains(u"text 700 1600 11 bold 客名户称: 张三"_s));
    QVERIFY(jobs.contains(u"text 9200 1600 10 bold 日期: 2026-12-16"_s));
    QVERIFY(jobs.contains(u"line 700 1900 11200 1900"_s));
    // The print leaves the title's width behind in Module1. The title's x follows from it: (11900
    // - 1200) / 2 = 5350.
    QCOMPARE(Module1::PrintTextWidth, u"1200"_s);
}

// Sixty lines do not fit on one page. The job must stay a single job with a page break inside, and
// no line may get lost at the break.
void tst_baojiadan::longDocumentGoesOn()
{
    Print p;
    QCOMPARE(p.print(rows(60)), QString());
    const QStringList job = p.printer.sentJobs().value(0);
    QVERIFY(job.contains(u"newpage"_s));
    // The part from the first break onward is searched by itself, since the same heads on page one
    // would satisfy the checks too.
    const qsizetype page2 = job.indexOf(u"newpage"_s);
    // The second page stands under the same head and heads, the total after its last row.
    const QStringList second = job.mid(page2);
    QVERIFY(second.contains(u"text 800 2100 10 bold 编 号"_s));
    QVERIFY(second.contains(u"text 5350 1200 15 bold 报 价 单"_s));
    QVERIFY(std::any_of(second.cbegin(), second.cend(),
                        [](const QString &op) { return op.contains(u"合计金额（大写）："_s); }));
    qsizetype printedRows = 0;
    // The comparison adds 1 or 0. A row dropped or printed twice at the break would move the sum
    // away from 60.
    for (const QString &op : job)
        printedRows += op.endsWith(u" 10010001"_s);
    QCOMPARE(printedRows, 60);
}

void tst_baojiadan::values_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("printedCode");
    // Codes are filled with zeros up to six digits. A longer code stays as it is, and an empty one
    // stays empty and does not become 000000.
    QTest::newRow("short code") << u"123"_s << u"000123"_s;
    QTest::newRow("eight digits") << u"01010001"_s << u"01010001"_s;
    QTest::newRow("empty") << u""_s << u""_s;
}

// Checks how the fields of one row are written: price with three decimals, amount with two,
// quantity and note unchanged. The amount stays 40.00 although 2 x 12.5 is 25, so it is taken from
// the row.
void tst_baojiadan::values()
{
    QFETCH(QString, code);
    QFETCH(QString, printedCode);
    Print p;
    QCOMPARE(p.print({row(code)}), QString());
    const QStringList job = p.printer.sentJobs().value(0);
    // For the empty code the expected operation ends in the space after "bold": the text is still
    // sent, with nothing in it.
    QVERIFY(job.contains(u"text 800 2500 10 bold "_s + printedCode));
    QVERIFY(job.contains(u"text 7000 2500 10 bold 12.500"_s));
    QVERIFY(job.contains(u"text 8000 2500 10 bold 40.00"_s));
    QVERIFY(job.contains(u"text 6100 2500 10 bold 2"_s));
    QVERIFY(job.contains(u"text 9100 2500 10 bold 急"_s));
}

void tst_baojiadan::totalInWords_data()
{
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("figures");
    // 60 + 40 = 100.00. The words name every place from the hundreds down to the cents, zeros
    // included.
    QTest::newRow("100.00") << QStringList{u"60"_s, u"40"_s} << u"壹佰零拾零元零角零分"_s
                            << u"￥：100.00元"_s;
    // A million is past what the capitals can express: the words stay blank and the figures are
    // printed all the same.
    QTest::newRow("no words") << QStringList{u"1000000.00"_s} << u""_s << u"￥：1000000.00元"_s;
    QTest::newRow("negative") << QStringList{u"-30"_s} << u"负叁拾零元零角零分"_s << u"￥：-30.00元"_s;
}

// With one or two lines the grid still has five rows, so the total is at 2540 + 400 x 5 = 4540 in
// every case.
void tst_baojiadan::totalInWords()
{
    QFETCH(QStringList, amounts);
    QFETCH(QString, words);
    QFETCH(QString, figures);
    Print p;
    QList<QuotationRow> lines;
    for (const QString &a : std::as_const(amounts))
        lines << row(u"1"_s, a);
    QCOMPARE(p.print(lines), QString());
    // The whole filtered list is compared, so a second text at the same place would fail as well
    // as a wrong one.
    QCOMPARE(opsStarting(p.printer, u"text 800 4540 "_s),
             QStringList{u"text 800 4540 10 bold 合计金额（大写）："_s + words});
    QCOMPARE(opsStarting(p.printer, u"text 8700 4540 "_s),
             QStringList{u"text 8700 4540 10 bold "_s + figures});
}

void tst_baojiadan::emptyFieldsAreRefused_data()
{
    QTest::addColumn<int>("empty"); // which of customer, name, quantity, price, amount; -1 none
    // Row -1 is the control: with nothing cleared the same input has to be accepted, which shows
    // that the refusals come from the one empty field.
    for (int i = -1; i < 5; ++i)
        QTest::newRow(qPrintable(QString::number(i))) << i;
}

void tst_baojiadan::emptyFieldsAreRefused()
{
    QFETCH(int, empty);
    Window f;
    // Printing is not offered while no line is staged.
    QVERIFY(!f.w->Command2->isEnabled());
    f.w->DataCombo1->setText(u"张三"_s);
    f.w->Text18->setText(u"自带的货"_s); // no product of the catalogue, no code
    f.w->Text4->setText(u"2"_s);
    f.w->Text5->setText(u"3"_s);
    // The order matches the numbers in the data. Clearing waits until everything is filled,
    // because the amount in Text6 comes from quantity and price (2 x 3 = 6.00) and setting either
    // of them later could fill it again.
    const QList<std::function<void()>> clear{
        [&] { f.w->DataCombo1->setText(QString()); }, [&] { f.w->Text18->setText(QString()); },
        [&] { f.w->Text4->setText(QString()); }, [&] { f.w->Text5->setText(QString()); },
        [&] { f.w->Text6->setText(QString()); }};
    if (empty >= 0)
        clear.at(empty)();
    f.w->Command1->click();
    // A refusal shows exactly one box, stages nothing and leaves printing disabled.
    if (empty >= 0) {
        QCOMPARE(f.boxes.prompts(), QStringList{u"客户、商品名称规格、数量、单价、金额不能空白！"_s});
        QCOMPARE(f.boxes.calls.first().buttons, int(vbCritical));
        QCOMPARE(f.boxes.calls.first().title, u"提示"_s);
        QCOMPARE(f.w->Adodc1->RecordCount(), 0);
        QVERIFY(!f.w->Command2->isEnabled());
        return;
    }
    QVERIFY(f.boxes.calls.isEmpty());
    // In SQL a null makes the whole joined text null. Just bianhao is wrapped in coalesce, so the
    // other columns are shown to be non-null, the missing code being an empty string.
    QCOMPARE(test::joinedRows(
                 u"select kehu || '|' || bianma || '|' || pinming || '|' || shuliang || '|' || danjia "
                 "|| '|' || jine || '|' || coalesce(bianhao, 'Null') as v from songhuodantmp"_s),
             u"张三||自带的货|2|3|6.00|Null"_s);
    QVERIFY(f.w->Command2->isEnabled());
    // After a line is taken the name is emptied for the next one, while the customer stays, since
    // several lines usually go to the same customer.
    QCOMPARE(f.w->Text18->text(), QString());
    QCOMPARE(f.w->DataCombo1->Text(), u"张三"_s);
}

void tst_baojiadan::linesAndTheirTotal()
{
    Window f;
    // In binary floating point 0.1 + 0.2 is slightly more than 0.3; the label has to show 0.30.
    f.add(u"牙刷"_s, u"1"_s, u"0.1"_s);
    f.add(u"牙刷"_s, u"1"_s, u"0.2"_s);
    QCOMPARE(f.w->Label10->text(), u"0.30"_s);
    QCOMPARE(f.w->Adodc1->RecordCount(), 2);
    // The name search fills the code, unit and list price and empties the unit first.
    f.w->DataCombo3->setText(u"箱"_s);
    // Part of a name is enough to find 牙刷. The price offered is the selling price 2, not the cost
    // 1.
    f.w->Text18->setText(u"牙"_s);
    QCOMPARE(f.w->Text1->text(), u"10010002"_s);
    QCOMPARE(f.w->DataCombo3->Text(), u"支"_s);
    QCOMPARE(f.w->Text5->text(), u"2"_s);
}

// Cases on both sides of three limits: eight characters for the quantity, eight for the price, and
// 999999.99 for one line's amount and for the total. "staged" counts the lines that got through
// before the refusal.
void tst_baojiadan::linesPastTheCapitalsAreRefused_data()
{
    QTest::addColumn<QStringList>("lines"); // quantity and price of each line, as "q x p"
    QTest::addColumn<int>("staged");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("refusal");
    const QString pastTotal = u"加上这一行，整张单的合计就超过 999999.99 元，单据上写不出大写金额。\n"
                              "请先打印这一张，再把其余的商品另开一张单。"_s;
    // .01 x 99999999 = 999999.99 is just allowed; the second line would bring the total to
    // 1999999.98, so it is refused and the first one stays.
    QTest::newRow("two lines of 999999.99")
        << QStringList{u".01 x 99999999"_s, u".01 x 99999999"_s} << 1 << u"999999.99"_s << pastTotal;
    QTest::newRow("the total at the bound")
        << QStringList{u".01 x 99999998"_s, u"1 x 0.01"_s} << 2 << u"999999.99"_s << QString();
    // 999999.98 + 0.02 = 1000000.00, one cent over, where the case before it ends exactly on
    // 999999.99.
    QTest::newRow("a cent past it") << QStringList{u".01 x 99999998"_s, u"2 x 0.01"_s} << 1 << u"999999.98"_s
                                    << pastTotal;
    QTest::newRow("one line past the capitals")
        << QStringList{u".02 x 99999999"_s} << 0 << QString()
        << u"这一行的金额 1999999.98 太大：一行的金额最多 999999.99 元，请检查数量和单价。"_s;
    QTest::newRow("a quantity of eight digits")
        << QStringList{u"99999999 x 0.01"_s} << 1 << u"999999.99"_s << QString();
    // The amount, 999999.999, is near its own limit too, but the box has to name the quantity.
    QTest::newRow("a quantity of nine")
        << QStringList{u"999999999 x 0.001"_s} << 0 << QString()
        << u"数量 999999999 太长：数量最多 8 位（小数点也算一位），单据上才印得下，请检查数量。"_s;
    // The print's price column holds eight characters with the three decimals it prints.
    QTest::newRow("a price of eight digits")
        << QStringList{u".001 x 99999999"_s} << 1 << u"100000.00"_s << QString();
    // Sign and point count: -9999.99 is exactly eight characters. A negative price as such is
    // accepted and makes the total negative.
    QTest::newRow("a price of eight with its sign")
        << QStringList{u"1 x -9999.99"_s} << 1 << u"-9999.99"_s << QString();
    // The amount would be too large as well; the box has to name the price, the figure to correct.
    QTest::newRow("a price of nine")
        << QStringList{u"1 x 100000000"_s} << 0 << QString()
        << u"单价 100000000 太长：单价最多 8 位（小数点和负号也算一位），单据上才印得下，请检查单价。"_s;
    QTest::newRow("a price of nine with the point")
        << QStringList{u"1 x 999999.99"_s} << 0 << QString()
        << u"单价 999999.99 太长：单价最多 8 位（小数点和负号也算一位），单据上才印得下，请检查单价。"_s;
    // Eight digits and the sign make nine characters.
    QTest::newRow("a negative price of eight digits")
        << QStringList{u"1 x -99999999"_s} << 0 << QString()
        << u"单价 -99999999 太长：单价最多 8 位（小数点和负号也算一位），单据上才印得下，请检查单价。"_s;
}

// The print writes the total in capitals up to 999999.99: a line past that, alone or with the
// lines before it, is refused as the sale refuses it, and nothing of it is staged.
void tst_baojiadan::linesPastTheCapitalsAreRefused()
{
    QFETCH(QStringList, lines);
    QFETCH(int, staged);
    QFETCH(QString, total);
    QFETCH(QString, refusal);
    Window f;
    // Lines are typed and not set, so the boxes see real key events as they would from a user.
    for (const QString &line : std::as_const(lines))
        f.type(u"牙刷"_s, line.section(u" x "_s, 0, 0), line.section(u" x "_s, 1));
    QCOMPARE(f.w->Adodc1->RecordCount(), staged);
    if (staged > 0)
        QVERIFY(test::showsWhole(f.w->DataGrid1, u"danjia"_s));
    QCOMPARE(f.w->Label10->text(), total);
    if (refusal.isEmpty()) {
        QVERIFY(f.boxes.calls.isEmpty());
        return;
    }
    // Exactly one prompt in all, so the lines before the refused one went in without a message.
    QCOMPARE(f.boxes.prompts(), QStringList{refusal});
    QCOMPARE(f.boxes.calls.first().buttons, int(vbCritical));
    QCOMPARE(f.boxes.calls.first().title, u"提示"_s);
}

// The chosen title is kept in Module1 and so outlives the window. The reopened form shows it in
// its heading, while the option buttons and the title box start again from their initial state.
void tst_baojiadan::titleKeptForTheNextOpening()
{
    Window f;
    QCOMPARE(f.w->Label1->text(), u"开 报 价 单"_s);
    f.w->Option1[1]->click();
    QCOMPARE(Module1::QuoteTitle, u"订 货 单"_s);
    f.w->Unload();
    // The form is fetched anew after Unload; f.w belongs to the window that was closed.
    baojiadan &again = Forms::get<baojiadan>();
    QCOMPARE(again.Label1->text(), u"开 订 货 单"_s);
    QVERIFY(again.Option1[0]->isChecked());
    QCOMPARE(again.Text2->text(), u"自 定 义"_s);
}

void tst_baojiadan::typedTitle_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("heading");
    QTest::newRow("as designed") << u"自 定 义"_s << u"开 自 定 义"_s;
    // An empty title is taken as typed: the heading is left with the opening character and its
    // space.
    QTest::newRow("empty") << u""_s << u"开 "_s;
    QTest::newRow("typed") << u"询 价 单"_s << u"开 询 价 单"_s;
}

void tst_baojiadan::typedTitle()
{
    QFETCH(QString, typed);
    QFETCH(QString, heading);
    Window f;
    // The text goes in before the option is clicked, because the click is what carries the box
    // into the heading and into QuoteTitle.
    f.w->Text2->setText(typed);
    f.w->Option1[2]->click();
    QCOMPARE(f.w->Label1->text(), heading);
    QCOMPARE(Module1::QuoteTitle, typed);
    // A click into the box empties it and goes back to the quotation title.
    QTest::mouseClick(f.w->Text2, Qt::LeftButton);
    QCOMPARE(f.w->Text2->text(), QString());
    QVERIFY(f.w->Option1[0]->isChecked());
    QCOMPARE(f.w->Label1->text(), u"开 报 价 单"_s);
}

// Two lines with different customers are staged. The page is headed with 乙, the customer in the
// box when printing starts, and the date comes from Text8 of the main window.
void tst_baojiadan::printTakesTheCustomerOfThePrint()
{
    Window f;
    f.main->Text8->setText(u"2026-12-20"_s);
    f.add(u"毛巾"_s, u"2"_s, u"5"_s, u"甲"_s);
    f.add(u"牙刷"_s, u"1"_s, u"2"_s, u"乙"_s);
    bool shownModal = false;
    QStringList status;
    // Replaces the fixture's empty hook. The page has to be read here, while it is shown, because
    // it is no longer loaded once the click returns.
    Forms::setModalHook([&](Form &page) {
        shownModal = page.isShownModal();
        status = static_cast<dayin4 &>(page).page().texts();
    });
    f.w->Command2->click();
    const QStringList job = f.printer.sentJobs().value(0);
    QVERIFY(job.contains(u"text 700 1600 11 bold 客名户称: 乙"_s));
    QVERIFY(job.contains(u"text 9200 1600 10 bold 日期: 2026-12-20"_s));
    QVERIFY(shownModal);
    const QString in(20, u' ');
    QCOMPARE(
        status,
        QStringList({{}, {}, {}, in + u"正在打印,请稍后......"_s, {}, {}, in + u"打印完成后请关闭此页"_s}));
    QVERIFY(!Forms::ifLoaded<dayin4>());
    QCOMPARE(f.w->Adodc1->RecordCount(), 2); // the lines stay for another print or the export
    // A print that fails says so and shows no page.
    f.printer.backend().setFailure(u"没有可用的打印机"_s);
    // Reset first, or the true left by the successful print would hide whether the failed one
    // showed a page.
    shownModal = false;
    f.w->Command2->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"打印失败：没有可用的打印机"_s});
    QVERIFY(!shownModal);
    QCOMPARE(f.printer.sentJobs().size(), 1);
}

// Neither the paper format nor the number of copies affects a quotation. The first pass supplies
// the model and the other two have to match it operation for operation.
void tst_baojiadan::printLaysOutTheSameInEveryFormat()
{
    QStringList first;
    for (const QString &format : {u"1"_s, u"3"_s, u"0"_s}) {
        // A new window for each pass gives each format its own printer record, so the job count
        // starts from zero.
        Window f;
        Module1::PaperFormat = format;
        Module1::PrintCopies = u"3"_s;
        f.add(u"毛巾"_s, u"2"_s, u"5"_s);
        f.w->Command2->click();
        QCOMPARE(f.printer.sentJobs().size(), 1); // one copy
        if (first.isEmpty())
            first = f.printer.sentJobs().first();
        else
            QCOMPARE(f.printer.sentJobs().first(), first);
    }
}

// With nothing staged the export still makes a workbook: three caption rows, an empty row and the
// column heads in row 5, with no total row after them.
void tst_baojiadan::exportWithoutLines()
{
    Window f;
    Module1::HeaderLine1 = u"广州"_s;
    Module1::HeaderLine2 = u"地址"_s;
    Module1::HeaderLine3 = u"电话"_s;
    f.w->Command5->click();
    QCOMPARE(f.ui.workbooks.books().size(), 1);
    const QList<QStringList> sheet = f.ui.workbooks.books().first().rows;
    QCOMPARE(sheet, (QList<QStringList>{{u"广州"_s},
                                        {u"地址"_s},
                                        {u"电话"_s},
                                        {},
                                        {u"商品编号"_s, u"商品名称及规格"_s, u"单位"_s, u"数量"_s, u"单价"_s,
                                         u"金额"_s, u"备注"_s}}));
    // The same heads also appear in the text box, separated by commas.
    QVERIFY(f.w->TText1->toPlainText().contains(u"商品编号,商品名称及规格,单位,数量,单价,金额,备注"_s));
}

void tst_baojiadan::exportWithPictures()
{
    Window f;
    // 牙刷 goes first on purpose: the one picture then belongs to the second line and must land in
    // row 7, not in the first row of data.
    f.add(u"牙刷"_s, u"1"_s, u"2.5"_s);
    f.add(u"毛巾"_s, u"2"_s, u"5"_s);
    f.w->Command5->click();
    const QStringList lines = f.ui.workbooks.lines();
    QVERIFY(lines.contains(u"cell A6 number 10010002"_s));
    QVERIFY(lines.contains(u"cell B6 string 牙刷"_s));
    QVERIFY(lines.contains(u"cell E6 number 2.500"_s));
    QVERIFY(lines.contains(u"cell F7 number 10.00"_s));
    // 2.50 + 10.00 = 12.50. Lines fill rows 6 and 7, so the total in row 9 has an empty row above
    // it.
    QVERIFY(lines.contains(u"cell A9 string 合计金额：12.50元"_s));
    QStringList pictures;
    for (const QString &l : lines)
        if (l.startsWith(u"picture "_s))
            pictures << l.section(u' ', 1, 1);
    QCOMPARE(pictures, QStringList{u"H7"_s}); // 牙刷 has no picture file; 毛巾's stands beside its row
}

void tst_baojiadan::unloadDiscardsTheLines()
{
    Window f;
    f.add(u"毛巾"_s, u"2"_s, u"5"_s);
    // This row is written straight into the second staging table, not by the window; closing the
    // window has to empty that table as well.
    test::execute(u"insert into songhuodantmp1 (pinming) values ('x')"_s);
    f.w->Unload();
    QCOMPARE(test::joinedRows(u"select count(*) as v from songhuodantmp"_s), u"0"_s);
    QCOMPARE(test::joinedRows(u"select count(*) as v from songhuodantmp1"_s), u"0"_s);
}

// This main creates a QApplication, which the widgets in the window tests need.
QTEST_MAIN(tst_baojiadan)
#include "tst_baojiadan.moc"
