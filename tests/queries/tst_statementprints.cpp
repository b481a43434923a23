/*
 * Checks the two printed statements, sales query and customer account, by comparing recorded print
 * jobs with lists of operations put together by helpers. Helpers for head, row, frame and totals
 * follow the drawing order, so joined together they describe a whole job. Most tests hand rows
 * straight to the print function inside a PrintJobGuard; two go through the windows and a seeded
 * database to show which rows are chosen. Both prints take their letterhead from shared Module1
 * values, which init() sets again before each test.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/numbertext.h"
#include "platform/textmetrics.h"
#include "queries/chaxun2.h"
#include "queries/chaxun3.h"
#include "queries/dayinzhangdan.h"
#include "queries/kehuzhangdan.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Opens its own connection for a single statement, so nothing stays open while the windows under
// test read the tables.
void exec(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    db.Execute(sql, params);
}

// Must match the recorder's wording exactly; a size such as 9.5 keeps its decimal.
QString text(double x, double y, double size, const QString &t)
{
    return u"text %1 %2 %3 bold %4"_s.arg(x).arg(y).arg(size).arg(t);
}

QString line(double x1, double y1, double x2, double y2)
{
    return u"line %1 %2 %3 %4"_s.arg(x1).arg(y1).arg(x2).arg(y2);
}

// The lines are centred on a width of 10500 starting at 700: (10500 - 3000) / 2 + 700 = 4450, and
// for a width of 2000 it is 4950. Changing a width here moves the positions expected in both
// heads.
void letterhead()
{
    Module1::HeaderLine1 = u"某某商行"_s;
    Module1::HeaderLine2 = u"地址"_s;
    Module1::HeaderLine3 = u"电话"_s;
    Module1::TitleWidth = u"3000"_s;    // line 1 at 4450
    Module1::SubtitleWidth = u"2000"_s; // lines 2 and 3 at 4950
    Module1::TodayText = u"2024-03-01"_s;
}

// A fixed width keeps the title position independent of fonts: (10500 - 1500) / 2 + 700 = 5200.
const TitleRuler kRuler = [](const QString &) { return 1500.0; }; // the title at 5200

// ---- the sales query statement

QueryPrintRow queryRow(int k, const QString &price, const QString &amount)
{
    // The index counts from zero and the number from one, so k = 0 gives "000001". Price and
    // amount are the fields the tests vary.
    return {u"%1"_s.arg(k + 1, 6, 10, QLatin1Char('0')),
            u"张三"_s,
            u"螺丝"_s,
            u"个"_s,
            u"2"_s,
            price,
            amount,
            u"2023-05-01"_s};
}

// The order matters as much as the content, because the tests compare whole lists. A page break
// repeats this complete block.
QStringList queryHead()
{
    QStringList out = {text(4450, 100, 16, u"某某商行"_s),
                       text(4950, 500, 10, u"地址"_s),
                       text(4950, 700, 10, u"电话"_s),
                       text(5200, 900, 15, u"对 帐 单"_s),
                       text(7450, 1600, 10, u"查询类型： 按月查询"_s),
                       text(700, 1600, 10, u"查询对象： 2023-05"_s),
                       line(700, 1900, 11000, 1900)};
    const std::pair<int, QString> heads[] = {
        {500, u"单据编号"_s}, {1900, u"客户名称"_s}, {4900, u"商品名称"_s}, {7250, u"单位"_s},
        {7800, u"数量"_s},    {8600, u"单价"_s},     {9400, u"金 额"_s},    {10600, u"时 间"_s}};
    // Seven operations come before the heads, so the first head is entry 7, the one replaced
    // below. At 9.5 points it would end at 500 + 760 = 1260, past the limit of 1250; at 9 it ends
    // at 1220.
    for (const auto &[x, t] : heads)
        out << text(x, 2100, 10, t);
    // 800 wide at 10 points, the head ends at the rule at 1300: at 9 it keeps 50 clear of it.
    out[7] = text(500, 2100, 9, u"单据编号"_s);
    return out;
}

// A date (1000 wide at 10 points) keeps 50 clear of the frame at 11300 at 9.5.
QStringList queryRowTexts(const QueryPrintRow &r, int k, const QString &printedAmount)
{
    // The amount comes in separately because the print rewrites it with two decimals, while the
    // price is printed as it was given. At 9.5 points the date ends at 10260 + 950 = 11210, within
    // the limit of 11250; at 10 it would reach 11260.
    const double y = 2500 + 400 * k;
    return {text(430, y, 10, r.at(0)),        text(1400, y, 10, r.at(1)),  text(4000, y, 10, r.at(2)),
            text(7250, y, 10, r.at(3)),       text(7800, y, 10, r.at(4)),  text(8400, y, 10, r.at(5)),
            text(9300, y, 10, printedAmount), text(10260, y, 9.5, r.at(7))};
}

// n counts row slots, not rows: a short statement is padded to five. Each slot is closed by a
// rule, the last one at 2390 + 400 * n, where the nine verticals end as well.
QStringList queryFrame(int n)
{
    QStringList out = {line(400, 2000, 11300, 2000)};
    for (int j = 0; j <= n; ++j)
        out << line(400, 2390 + 400 * j, 11300, 2390 + 400 * j);
    for (int x : {400, 1300, 3900, 7200, 7750, 8300, 9250, 10250, 11300})
        out << line(x, 2000, x, 2390 + 400 * n);
    return out;
}

QStringList queryTotals(int n, const QString &words, const QString &total)
{
    // The last three lines draw the outer frame on around the totals. For n = 5 the text stands at
    // 4540 and the frame closes at 4790. The block has five entries, hence the size() - 5 in the
    // tests.
    const double y = 2540 + 400 * n, bottom = 2790 + 400 * n;
    return {text(500, y, 10, u"合计金额（大写）："_s + words), text(8500, y, 10, u"￥："_s + total + u"元"_s),
            line(400, 2000, 400, bottom), line(11300, 2000, 11300, bottom), line(400, bottom, 11300, bottom)};
}

// The job has to be ended before the sent jobs are read. qFatal is used because a test macro
// cannot return from a function that yields a value.
QList<QStringList> printQuery(test::RecordingPrinter &p, const QList<QueryPrintRow> &rows)
{
    PrintJobGuard job;
    printQueryStatement(u"按月查询"_s, u"2023-05"_s, rows, kRuler);
    if (!job.end())
        qFatal("the statement was not sent");
    return p.sentJobs();
}

// ---- the customer statement

StatementItem item(const QString &number, const QString &summary, const QString &r, const QString &d,
                   const QString &owed, const QString &date)
{
    // r is the receivable and d the amount received. The customer is fixed, since a statement
    // covers one customer.
    return {number, u"张三"_s, summary, r, d, owed, date};
}

// Unlike the sales query, this head has no centred title; the customer and the date share the line
// at 1000.
QStringList statementHead(const QString &customer)
{
    QStringList out = {text(4450, 100, 16, u"某某商行"_s),
                       text(4950, 500, 10, u"地址"_s),
                       text(4950, 700, 10, u"电话"_s),
                       text(700, 1000, 10, u"客户名称： "_s + customer),
                       text(9400, 1000, 10, u"日期：2024-03-01"_s),
                       line(700, 1300, 11100, 1300)};
    const std::pair<int, QString> heads[] = {{750, u"单据编号"_s}, {2600, u"客户名称"_s}, {5000, u"摘要"_s},
                                             {6000, u"应收款"_s},  {7200, u"收款"_s},     {8400, u"欠款"_s},
                                             {9300, u"小计"_s},    {10300, u"时间"_s}};
    for (const auto &[x, t] : heads)
        out << text(x, 1500, 10, t);
    return out;
}

// The date stands 50 right of the rule at 10000, not on it.
QStringList statementRow(int k, const StatementItem &i, const QString &r, const QString &d,
                         const QString &owed, const QString &balance)
{
    // The four amounts are passed as printed, since the print gives them two decimals. The balance
    // is not a field of the item: it is the running sum of what is owed down to this row.
    const double y = 1900 + 400 * k;
    return {text(750, y, 10, i.number), text(1700, y, 10, i.customer), text(4900, y, 10, i.summary),
            text(5900, y, 10, r),       text(7000, y, 10, d),          text(8100, y, 10, owed),
            text(9150, y, 10, balance), text(10050, y, 10, i.date)};
}

// The drawing order differs from the sales query: top rule, verticals, then the rules below the
// slots. With five slots the frame ends at 3780.
QStringList statementFrame(int n)
{
    QStringList out = {line(700, 1400, 11100, 1400)};
    for (int x : {700, 1600, 4800, 5750, 6900, 8050, 9100, 10000, 11100})
        out << line(x, 1400, x, 1780 + 400 * n);
    for (int j = 0; j <= n; ++j)
        out << line(700, 1780 + 400 * j, 11100, 1780 + 400 * j);
    return out;
}

// The totals stand 210 below the last rule, at 3990 for five slots, with no frame around them.
QStringList statementTotals(int n, const QString &r, const QString &d, const QString &owed)
{
    const double y = 1990 + 400 * n;
    return {text(800, y, 10, u"应收款合计："_s + r + u" 元"_s),
            text(4000, y, 10, u"实收款："_s + d + u" 元"_s),
            text(7200, y, 10, u"仍欠款："_s + owed + u" 元"_s)};
}

QList<QStringList> printItems(test::RecordingPrinter &p, const QList<StatementItem> &items)
{
    PrintJobGuard job;
    printStatement(u"张三"_s, items, u"2024-03-01"_s);
    if (!job.end())
        qFatal("the statement was not sent");
    return p.sentJobs();
}

} // namespace

// Lets QTest columns and QFETCH carry a StatementItem. It has to stand at global scope, ahead of
// the first use as a column type.
Q_DECLARE_METATYPE(jxc::StatementItem)

class tst_statementprints : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function, so a test that changes the letterhead does
    // not affect the next.
    void init() { letterhead(); }
    void queryWithThreeHits();
    void queryWithSevenHits();
    void queryWithoutHits();
    void negativeTotalAndRoundedAmounts();
    void queryLongerThanAPage();
    void queryPageFromTheWindow();
    void statementWithASaleAndARepayment();
    void statementWithoutItems();
    void figuresFitBetweenTheRulesInThePrintingFace_data();
    void figuresFitBetweenTheRulesInThePrintingFace();
    void statementWithSevenItems();
    void statementOfTheCustomerPickedWithoutSearching();
};

void tst_statementprints::queryWithThreeHits()
{
    test::RecordingPrinter p;
    // A leftover value from before, there to prove that printing rows overwrites it.
    Module1::PrintCellText = u"旧"_s;
    const QList<QueryPrintRow> rows = {queryRow(0, u"6.25"_s, u"12.5"_s), queryRow(1, u"3"_s, u"6"_s),
                                       queryRow(2, u"1.5"_s, u"3.00"_s)};
    QStringList expected = queryHead();
    // Three rows still get a frame of five slots, so the totals keep their place on short
    // statements. The sum is 12.50 + 6.00 + 3.00 = 21.50.
    expected << queryRowTexts(rows[0], 0, u"12.50"_s) << queryRowTexts(rows[1], 1, u"6.00"_s)
             << queryRowTexts(rows[2], 2, u"3.00"_s) << queryFrame(5)
             << queryTotals(5, u"贰拾壹元伍角零分"_s, u"21.50"_s);
    QCOMPARE(printQuery(p, rows), QList<QStringList>{expected});
    // Literal positions check the helper's own arithmetic: 2540 + 400 * 5 = 4540.
    QCOMPARE(expected.at(expected.size() - 5), text(500, 4540, 10, u"合计金额（大写）：贰拾壹元伍角零分"_s));
    QCOMPARE(expected.last(), line(400, 4790, 11300, 4790));
    // What is left in the shared value is the price of the last row as given, not its amount. The
    // width beside it is the ruler's 1500.
    QCOMPARE(Module1::PrintCellText, u"1.5"_s);
    QCOMPARE(Module1::PrintTextWidth, u"1500"_s);
}

// Beyond five rows the frame grows with them: the seventh row stands at 2500 + 400 * 6 = 4900 and
// the last rule lies at 2390 + 2800 = 5190, still on one page.
void tst_statementprints::queryWithSevenHits()
{
    test::RecordingPrinter p;
    QList<QueryPrintRow> rows;
    for (int k = 0; k < 7; ++k)
        rows << queryRow(k, u"50"_s, u"100"_s);
    const QStringList job = printQuery(p, rows).value(0);
    QCOMPARE(job.mid(job.size() - 5), queryTotals(7, u"柒佰零拾零元零角零分"_s, u"700.00"_s));
    QVERIFY(job.contains(text(430, 4900, 10, u"000007"_s)));
    QVERIFY(job.contains(line(400, 5190, 11300, 5190)));
    QVERIFY(!job.contains(u"newpage"_s));
}

void tst_statementprints::queryWithoutHits()
{
    test::RecordingPrinter p;
    Module1::PrintCellText = u"9.90"_s;
    QStringList expected = queryHead();
    // Without rows the frame keeps its five slots and the total is a bare "0", not "0.00".
    expected << queryFrame(5) << queryTotals(5, u"零元零角零分"_s, u"0"_s);
    QCOMPARE(printQuery(p, {}), QList<QStringList>{expected});
    // No row was printed, so the shared cell text keeps its earlier value.
    QCOMPARE(Module1::PrintCellText, u"9.90"_s);
}

// A return's total prints with its minus, and its words say "负" as the figure does.
void tst_statementprints::negativeTotalAndRoundedAmounts()
{
    test::RecordingPrinter p;
    const QList<QueryPrintRow> rows = {queryRow(0, u"-1"_s, u"-12.345"_s), queryRow(1, u"2"_s, u"2.004"_s)};
    const QStringList job = printQuery(p, rows).value(0);
    // The half cent goes away from zero, -12.345 to -12.35, while 2.004 drops to 2.00.
    QVERIFY(job.contains(text(9300, 2500, 10, u"-12.35"_s)));
    QVERIFY(job.contains(text(9300, 2900, 10, u"2.00"_s)));
    // The total adds the rounded amounts: -12.35 + 2.00 = -10.35. Adding the raw ones would give
    // -10.341 and print -10.34, which would not agree with the column above it.
    QCOMPARE(job.mid(job.size() - 5, 2),
             (QStringList{text(500, 4540, 10, u"合计金额（大写）：负壹拾零元叁角伍分"_s),
                          text(8500, 4540, 10, u"￥：-10.35元"_s)}));
}

void tst_statementprints::queryLongerThanAPage()
{
    test::RecordingPrinter p;
    p.backend().setPrintableHeight(6000); // the rows from 2390 to 5990: nine a page
    QList<QueryPrintRow> rows;
    for (int k = 0; k < 12; ++k)
        rows << queryRow(k, u"1"_s, u"1"_s);
    const QStringList job = printQuery(p, rows).value(0);
    // Nine rows fit on the first page and three are left over, so one break is enough.
    QCOMPARE(job.count(u"newpage"_s), 1);
    const qsizetype brk = job.indexOf(u"newpage"_s);
    const QStringList first = job.mid(0, brk), second = job.mid(brk + 1);
    QCOMPARE(first.mid(0, queryHead().size()), queryHead());
    // The first page ends with its frame; the totals wait for the last page.
    QCOMPARE(first.mid(first.size() - queryFrame(9).size()), queryFrame(9));
    QCOMPARE(second.mid(0, queryHead().size()), queryHead());
    // Rows start again at the top slot on the new page, while the numbering runs on.
    QCOMPARE(second.at(queryHead().size()), text(430, 2500, 10, u"000010"_s));
    // The last page is framed for its three rows and not padded to five as a short single page is.
    // The sum of 12.00 covers both pages.
    QCOMPARE(second.mid(second.size() - 5 - queryFrame(3).size()),
             queryFrame(3) + queryTotals(3, u"壹拾贰元零角零分"_s, u"12.00"_s));
}

void tst_statementprints::queryPageFromTheWindow()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    test::RecordingPrinter p;
    exec(u"insert into songhuodan (bianhao, kehu, pinming, danwei, shuliang, danjia, jine, shijian) values "
         "('000001', '张三', '螺丝', '个', '2', '6.25', '12.50', '2023-05-01'), "
         "('000002', '李四', '垫片', '包', '1', '3', '3', '2023-06-01')"_s);
    dayin1 &main = Forms::get<dayin1>();
    // Repeated after the main form has been made, so that the head is printed from these values
    // whatever loading the form left in them.
    letterhead();
    // A long document title that must not influence the position of the statement's own title,
    // checked below.
    Module1::DocumentTitle = u"很长很长的销售单标题"_s;
    main.queryItem_Click(12);
    chaxun2 &w = *Forms::ifLoaded<chaxun2>();
    w.DataCombo1->setText(u"2023-05"_s);
    w.Command1->click();
    // Another window's line in the staging table is no part of the statement.
    exec(u"insert into songhuodantmp (bianhao, kehu, pinming, jine) values ('X', '外人', '别的', '99')"_s);
    w.Command2->click();
    chaxun3 *page = Forms::ifLoaded<chaxun3>();
    QVERIFY(page && page->printed());
    QCOMPARE(page->windowTitle(), u"jxcdesk"_s);
    QCOMPARE(page->page().texts(),
             (QStringList{QString(), QString(), QString(), QString(20, u' ') + u"正在打印,请稍后......"_s}));
    const QStringList job = p.sentJobs().value(0);
    // The title is measured on the main form's label, so the expected position is worked out from
    // that same label and not from a fixed number.
    const double width = dayin1::labelWidth(main.Lab表格类型);
    QCOMPARE(main.Lab表格类型->text(), u"对 帐 单"_s);
    QCOMPARE(Module1::PrintTextWidth, QString::number(RoundHalfEven(width)));
    QCOMPARE(job.at(3),
             text(RoundHalfEven((10500 - RoundHalfEven(width)) / 2.0 + 700), 900, 15, u"对 帐 单"_s));
    QCOMPARE(job.at(4), text(7450, 1600, 10, u"查询类型： 按月查询"_s));
    QVERIFY(job.contains(text(430, 2500, 10, u"000001"_s)));
    QVERIFY(!job.contains(text(430, 2900, 10, u"X"_s)));
    // The sum is that of the May sale alone: neither the 3 of June nor the 99 of the staging table
    // is in it.
    QVERIFY(job.contains(text(8500, 4540, 10, u"￥：12.50元"_s)));
    QVERIFY(boxes.calls.isEmpty());
}

void tst_statementprints::statementWithASaleAndARepayment()
{
    test::RecordingPrinter p;
    const StatementItem sale = item(u"000001"_s, u"发货"_s, u"100"_s, u"30"_s, u"70"_s, u"2024-02-01"_s);
    const StatementItem repay =
        item(u"000002"_s, u"客户还款"_s, QString(), u"50"_s, u"-50"_s, u"2024-02-05"_s);
    QStringList expected = statementHead(u"张三"_s);
    // The balance runs on from row to row: 70, then 70 - 50 = 20. The repayment's NULL receivable
    // prints as 0.00, and received adds up to 30 + 50 = 80.
    expected << statementRow(0, sale, u"100.00"_s, u"30.00"_s, u"70.00"_s, u"70.00"_s)
             << statementRow(1, repay, u"0.00"_s, u"50.00"_s, u"-50.00"_s, u"20.00"_s) << statementFrame(5)
             << statementTotals(5, u"100.00"_s, u"80.00"_s, u"20.00"_s);
    QCOMPARE(printItems(p, {sale, repay}), QList<QStringList>{expected});
}

// The cases put wide text into the number, amount and date columns, where a figure could run over
// the rule to its right.
void tst_statementprints::figuresFitBetweenTheRulesInThePrintingFace_data()
{
    QTest::addColumn<StatementItem>("it");
    QTest::newRow("an eight-character number")
        << item(u"20010001"_s, u"发货"_s, u"100"_s, u"30"_s, u"70"_s, u"2024-02-01"_s);
    QTest::newRow("a letter number") << item(u"rq000003"_s, u"发货"_s, u"5"_s, u"0"_s, u"5"_s,
                                             u"2024-12-31"_s);
    QTest::newRow("the largest amounts")
        << item(u"000001"_s, u"发货"_s, u"999999.99"_s, u"0"_s, u"999999.99"_s, u"2024-02-01"_s);
    QTest::newRow("a large repayment")
        << item(u"000002"_s, u"客户还款"_s, QString(), u"888888.88"_s, u"-888888.88"_s, u"2024-02-05"_s);
}

// Each figure of the item, measured in the face that prints it at the size it printed in, stays
// clear of the rule after it; one that fits at 10 points keeps that size.
void tst_statementprints::figuresFitBetweenTheRulesInThePrintingFace()
{
    QFETCH(StatementItem, it);
    test::RecordingPrinter p;
    // Takes the fixed metrics out so that widths come from the real printing face. The destructor
    // puts them back even when a failing check leaves the function early; otherwise later tests
    // would compute other sizes.
    struct Face
    {
        const TextMetrics *fixed = installTextMetrics(nullptr);
        ~Face() { installTextMetrics(fixed); }
    } face;
    // Number, receivable, received, owed, balance, date: where each begins and the rule after it.
    const QList<std::pair<int, int>> cells = {{750, 1600},  {5900, 6900},  {7000, 8050},
                                              {8100, 9100}, {9150, 10000}, {10050, 11100}};
    int seen = 0;
    for (const QString &op : printItems(p, {it}).value(0)) {
        // An operation splits into kind, x, y, size, "bold" and the text, which may itself contain
        // spaces. The first row is picked by its y of 1900, and rules drop out because they have
        // fewer than six parts.
        const QStringList parts = op.split(u' ');
        if (parts.size() < 6 || parts.at(0) != u"text"_s || parts.at(2) != u"1900"_s)
            continue;
        for (const auto &[x, rule] : cells) {
            if (parts.at(1).toInt() != x)
                continue;
            const QString figure = parts.mid(5).join(u' ');
            const double size = parts.at(3).toDouble();
            // The number, for instance, has 1600 - 750 - 50 = 800 to itself.
            const double room = rule - x - 50;
            QVERIFY2(measureTextWidth(figure, size, true) <= room, qPrintable(op));
            // Guards the other direction: a figure that fits at 10 points must not be made
            // smaller.
            if (measureTextWidth(figure, 10, true) <= room)
                QCOMPARE(size, 10.0);
            ++seen;
        }
    }
    // Without this count the test would pass even if no operation matched a cell, for example
    // after a column was moved.
    QCOMPARE(seen, 6);
}

void tst_statementprints::statementWithoutItems()
{
    test::RecordingPrinter p;
    QStringList expected = statementHead(u"张三"_s);
    // The totals print their captions and units without figures, where the sales query prints "0".
    expected << statementFrame(5) << statementTotals(5, QString(), QString(), QString());
    QCOMPARE(printItems(p, {}), QList<QStringList>{expected});
}

void tst_statementprints::statementWithSevenItems()
{
    test::RecordingPrinter p;
    QList<StatementItem> items;
    for (int k = 0; k < 7; ++k)
        items << item(u"%1"_s.arg(k + 1), u"发货"_s, u"10"_s, u"0"_s, u"10"_s, u"2024-02-01"_s);
    const QStringList job = printItems(p, items).value(0);
    // Seven items widen the frame to seven slots, and the totals move down to 1990 + 2800 = 4790.
    QCOMPARE(job.mid(job.size() - 3), statementTotals(7, u"70.00"_s, u"0.00"_s, u"70.00"_s));
    QCOMPARE(job.at(job.size() - 3), text(800, 4790, 10, u"应收款合计：70.00 元"_s));
    // The seventh row stands at 1900 + 400 * 6 = 4300, where the running balance reaches 7 * 10 =
    // 70.
    QVERIFY(job.contains(text(9150, 4300, 10, u"70.00"_s)));
}

// The print follows the customer chosen in the box at the time of the click, not the one whose
// rows the window still shows.
void tst_statementprints::statementOfTheCustomerPickedWithoutSearching()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    test::RecordingPrinter p;
    exec(u"insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shoukuanren, shijian) "
         u"values "
         "('000001', '张三', '发货', '100', '30', '70', '收银员', '2024-02-01'), "
         "('000002', '李四', '发货', '20', '0', '20', '收银员', '2024-02-02')"_s);
    dayin1 &main = Forms::get<dayin1>();
    letterhead();
    main.kehuzhangdan0->trigger();
    kehuzhangdan &w = *Forms::ifLoaded<kehuzhangdan>();
    w.DataCombo1->setText(u"张三"_s);
    w.Command1->click();
    w.DataCombo1->setText(u"李四"_s); // picked, not searched
    // The window holds the rows of 张三 at this point, so the print has to read those of 李四 itself.
    w.Command4->click();
    dayinzhangdan *page = Forms::ifLoaded<dayinzhangdan>();
    QVERIFY(page && page->printed());
    // It stands beside the statement with its one notice until the user closes it.
    QVERIFY(page->isVisible());
    QCOMPARE(page->page().texts(),
             (QStringList{QString(), QString(), QString(), QString(20, u' ') + u"正在打印,请稍后......"_s}));
    const QStringList job = p.sentJobs().value(0);
    QVERIFY(job.contains(text(700, 1000, 10, u"客户名称： 李四"_s)));
    QVERIFY(job.contains(text(750, 1900, 10, u"000002"_s)));
    // Both receipts would stand at the same place as a first row, so their numbers tell whose rows
    // were printed.
    QVERIFY(!job.contains(text(750, 1900, 10, u"000001"_s)));
    // While the page is open a second click only brings it forward.
    w.Command4->click();
    QCOMPARE(p.sentJobs().size(), 1);
    QVERIFY(boxes.calls.isEmpty());
}

// The slots are known to Qt Test through the generated meta-object code, which is included after
// the class because the class lives in a source file.
QTEST_MAIN(tst_statementprints)
#include "tst_statementprints.moc"
