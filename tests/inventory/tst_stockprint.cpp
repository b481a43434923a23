/*
 * Works the stock window through its menu and buttons and reads back what reached a recording
 * printer or the recorded workbooks. A test adds products after the Fixture is built, picks a
 * query from the menu, fills its box and then clicks Command5 to print, or Command4 or Command12
 * to export. The helpers at the top write expected printer lines in the form "text x y size bold
 * words" and take cells and pictures out of the workbook lines. On paper the column heads stand at
 * 1550, the first row at 1850, further rows 300 apart, and the total one step below the last row.
 */
#include "common/module1.h"
#include "inventory/kucunguanli.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/textmetrics.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QImage>
#include <QMap>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// The folder comes first so that the database is there for everything after it. The printer is
// installed before the window is fetched in the constructor, and w only points at a window that
// Forms owns.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    test::RecordingPrinter printer;
    kucunguanli *w = nullptr;

    Fixture()
    {
        Module1::TodayText = u"2026-12-15"_s;
        // The same text in both gives the user the rights that printing and exporting ask for.
        // withoutRightsNothingHappens changes one of them to take the rights away.
        Module1::CurrentUserKey = Module1::ManagerGrant = u"li88pw"_s;
        Module1::HeaderLine1 = u"广州五金店"_s;
        Module1::HeaderLine2 = u"地址：中山路1号"_s;
        Module1::HeaderLine3 = u"电话：1234"_s;
        Module1::TitleWidth = u"2000"_s; // what the main window's load measured
        // Stored before the window is fetched, so that its second-level list has an entry to
        // click.
        test::execute(u"insert into spfl2 (yijihao, erjifenlei) values ('30', '01、锅类')"_s);
        w = &Forms::get<kucunguanli>();
        w->Show();
    }
    // Products of first level 30 (codes 3001…), each of stock 1, cost 2 and value `amount`.
    void products(int n, const QString &amount = u"2"_s)
    {
        // The number is filled with zeros to four digits: product 1 gets the code 30010001 and
        // product 201 gets 30010201. With the default value of 2, n products are worth 2n.
        for (int i = 1; i <= n; ++i)
            test::execute(u"insert into pinming (bianma, pinming, shuliang, danwei, jinhuojia, jine) "
                          "values (?, ?, '1', '个', '2', ?)"_s,
                          {u"3001%1"_s.arg(i, 4, 10, QLatin1Char('0')), u"品%1"_s.arg(i), amount});
    }
    // The menu item comes before the box, because it's the menu item that decides which query the
    // text is for.
    void levelOne(const QString &text9)
    {
        w->spfl_0->trigger();
        w->Text9->setText(text9);
    }
    // Expects exactly one job. Any other number comes back as a line such as "jobs: 0", so a
    // comparison fails with the count in its message and nothing is read out of range. A test that
    // prints twice has to clear the printer in between.
    QStringList job() const
    {
        const QList<QStringList> jobs = printer.sentJobs();
        return jobs.size() == 1 ? jobs.first() : QStringList{u"jobs: %1"_s.arg(jobs.size())};
    }
};

// The blanks inside the titles are part of the printed text. The head of the name column begins at
// 2500, while its values begin at 1700.
QStringList heads(int y = 1550)
{
    QStringList out;
    const QList<std::pair<int, QString>> cells = {{800, u"商品编号"_s},  {2500, u"品 名 及 规 格"_s},
                                                  {5000, u"库存数量"_s}, {6000, u"单 位 "_s},
                                                  {6800, u"成本均价"_s}, {8000, u"金 额"_s}};
    for (const auto &[x, text] : cells)
        out << u"text %1 %2 10 bold %3"_s.arg(x).arg(y).arg(text);
    return out;
}

// Takes at most six cells, one for each x position. The cell text is filled in last, so a percent
// sign in it can't be mistaken for a place marker.
QStringList row(int y, const QStringList &cells)
{
    static const int x[] = {800, 1700, 5300, 6100, 6800, 8000};
    QStringList out;
    for (qsizetype i = 0; i < cells.size(); ++i)
        out << u"text %1 %2 10 bold %3"_s.arg(x[i]).arg(y).arg(cells.at(i));
    return out;
}

QString totalLine(int y, const QString &total)
{
    return u"text 6800 %1 10 bold 合计金额：%2元"_s.arg(y).arg(total);
}

// Without a page break lastIndexOf gives -1, and the + 1 turns that into 0: the whole job is then
// the last page.
QStringList lastPage(const QStringList &ops)
{
    return ops.mid(ops.lastIndexOf(u"newpage"_s) + 1);
}

// The codes printed in the code column.
QStringList printedCodes(const QStringList &ops)
{
    // The heads at 1550 and the criterion line at 1200 also start at x 800, so only lines from
    // 1850 down count. In "text 800 1850 10 bold 30010001" field 2 is the y position and the code
    // starts at field 5.
    QStringList out;
    for (const QString &op : ops)
        if (op.startsWith(u"text 800 "_s) && op.section(u' ', 2, 2).toInt() >= 1850)
            out << op.section(u' ', 5);
    return out;
}

QMap<QString, QString> cellsOf(const QStringList &lines)
{
    QMap<QString, QString> cells;
    for (const QString &line : lines)
        if (line.startsWith(u"cell "_s)) {
            // Position 5 is the first character after "cell ". The address runs to the next blank,
            // one more word is skipped, and the remainder is the value with its own blanks, so a
            // stock of " 5" keeps its leading one.
            const qsizetype space = line.indexOf(u' ', 5);
            cells.insert(line.mid(5, space - 5), line.mid(space + 1).section(u' ', 1));
        }
    return cells;
}

// The codes of the exported rows, from row 6 to the empty line.
QStringList exportedCodes(const QStringList &lines)
{
    const QMap<QString, QString> cells = cellsOf(lines);
    QStringList out;
    // Rows 1 to 5 hold three heading lines, a blank and the column heads. The blank row after the
    // data ends the loop; without it the total, which also stands in column A, would be taken for
    // a code.
    for (int r = 6; cells.contains(u"A%1"_s.arg(r)); ++r)
        out << cells.value(u"A%1"_s.arg(r));
    return out;
}

QStringList picturesOf(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines)
        if (line.startsWith(u"picture "_s))
            out << line.section(u' ', 1, 1);
    return out;
}

} // namespace

// Every slot builds its own Fixture, so texts in Module1 that one test changes are set again for
// the next.
class tst_stockprint : public QObject
{
    Q_OBJECT

private slots:
    void aWholePage();
    void figuresFitTheirColumnsInThePrintingFace_data();
    void figuresFitTheirColumnsInThePrintingFace();
    void pages_data();
    void pages();
    void criterionLines_data();
    void criterionLines();
    void oneProductSetsTheTotalBox();
    void supplierPrintValuesTheBoxSupplier();
    void aFailedPrintSaysSoAndSendsNothing();
    void withoutRightsNothingHappens();
    void exportOfLevelOne_data();
    void exportOfLevelOne();
    void exportTotal();
    void anEmptyExportAfterAFullOne();
    void exportPictures();
    void exportPictureSlots();
    void supplierExportStandsInTheStagingTable();
    void theGridFollowsTheRebuiltValuation_data();
    void theGridFollowsTheRebuiltValuation();
};

// The three title lines are centred on x 5950: the first, 2000 wide, starts at 4950; the second
// counts as 1400 + 500 = 1900 and starts at 5000; the date, 1600 wide, starts at 5150.
void tst_stockprint::aWholePage()
{
    Fixture f;
    test::execute(
        u"insert into pinming (bianma, pinming, shuliang, danwei, jinhuojia, jine) values "
        "('20010001', '毛巾', '20', '条', '3', '60'), ('10030001', '螺丝M6', ' 100', '个', '0.5', '0.10'), "
        "('10030002', '螺丝M8', '5', '个', NULL, '0.20'), "
        "('9001000100', '长编号的商品名称长到要被截断的一个商品', '1', '个', '1', '')"_s);
    f.w->quanku_0->trigger();
    f.w->Command5->click();
    QVERIFY(f.boxes.calls.isEmpty());
    // The title "按全库查询" is 1400 wide at 14 points and centred as 500 wider; the date line 1600.
    QStringList expected = {u"text 4950 100 16 bold 广州五金店"_s, u"text 5000 600 14 bold 按全库查询"_s,
                            u"text 5150 900 10 bold 时间：2026-12-15"_s, u"line 700 1450 11200 1450"_s};
    expected << heads();
    // Costs print with three decimals and values with two, while the stock prints as stored, blank
    // included. A NULL cost, as in the next row, prints as nothing and not as zero.
    expected << row(1850, {u"10030001"_s, u"螺丝M6"_s, u" 100"_s, u"个"_s, u"0.500"_s, u"0.10"_s});
    expected << row(2150, {u"10030002"_s, u"螺丝M8"_s, u"5"_s, u"个"_s, QString(), u"0.20"_s});
    expected << row(2450, {u"20010001"_s, u"毛巾"_s, u"20"_s, u"条"_s, u"3.000"_s, u"60.00"_s});
    // A code or a name wider than its column prints whole, in the size that keeps it 50 clear of
    // the next one (the code 1000 wide at 10 points, 850 at 8.5; the name 3800 at 10, 3420 at
    // 9); an empty value prints empty.
    expected << row(2750, {u"9001000100"_s, u"长编号的商品名称长到要被截断的一个商品"_s, u"1"_s, u"个"_s,
                           u"1.000"_s, QString()});
    // The last six entries are the cells of the row just added, so these two replacements must
    // come before the total is appended. The code has 1700 - 800 - 50 = 850 of room. The name has
    // 5300 - 1700 - 50 = 3550, which 9.5 points would exceed with 3610 and 9 points meets with
    // 3420.
    expected[expected.size() - 6] = u"text 800 2750 8.5 bold 9001000100"_s;
    expected[expected.size() - 5] = u"text 1700 2750 9 bold 长编号的商品名称长到要被截断的一个商品"_s;
    // 0.10 + 0.20 + 60.00, with the empty value counting as nothing.
    expected << totalLine(3050, u"60.30"_s);
    QCOMPARE(f.job(), expected);
}

void tst_stockprint::figuresFitTheirColumnsInThePrintingFace_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("amount");
    QTest::newRow("an eight-digit code") << u"20010001"_s << u"5"_s << u"1"_s << u"5"_s;
    QTest::newRow("a ten-digit code") << u"9001000100"_s << u"5"_s << u"1"_s << u"5"_s;
    QTest::newRow("a long stock") << u"20010002"_s << u"123456.75"_s << u"0"_s << u"0"_s;
    // Both figures are equally long, but the cost has 1150 of room before the value column and
    // prints a decimal more.
    QTest::newRow("the largest cost and value")
        << u"20010003"_s << u"1"_s << u"999999.99"_s << u"999999.99"_s;
}

// Each figure of the row, measured in the face that prints it at the size it printed in, stays
// clear of the next column; one that fits at 10 points keeps that size.
void tst_stockprint::figuresFitTheirColumnsInThePrintingFace()
{
    QFETCH(QString, code);
    QFETCH(QString, stock);
    QFETCH(QString, cost);
    QFETCH(QString, amount);
    Fixture f;
    // Takes out the metrics that were installed and puts them back in the destructor, so they
    // return even when a failed check leaves the function early. Being declared after the Fixture,
    // it's undone first.
    struct Face
    {
        const TextMetrics *fixed = installTextMetrics(nullptr);
        ~Face() { installTextMetrics(fixed); }
    } face;
    test::execute(u"insert into pinming (bianma, pinming, shuliang, danwei, jinhuojia, jine) "
                  "values (?, 'A4复印纸', ?, '包', ?, ?)"_s,
                  {code, stock, cost, amount});
    f.w->quanku_0->trigger();
    f.w->Command5->click();
    QVERIFY(f.boxes.calls.isEmpty());
    // Code, stock, cost and amount: where each begins and where the next column's values begin.
    const QList<std::pair<int, int>> columns = {{800, 1700}, {5300, 6100}, {6800, 8000}, {8000, 11200}};
    int seen = 0;
    // The only product stands at y 1850, so other lines are passed over. Field 1 is the x
    // position, field 3 the size, and the figure starts at field 5.
    for (const QString &op : f.job()) {
        const QStringList parts = op.split(u' ');
        if (parts.size() < 6 || parts.at(0) != u"text"_s || parts.at(2) != u"1850"_s)
            continue;
        for (const auto &[x, next] : columns) {
            if (parts.at(1).toInt() != x)
                continue;
            const QString figure = parts.mid(5).join(u' ');
            const double size = parts.at(3).toDouble();
            // The same margin of 50 that the print keeps: for the code 1700 - 800 - 50 = 850.
            const double room = next - x - 50;
            QVERIFY2(measureTextWidth(figure, size, true) <= room, qPrintable(op));
            // Guards against shrinking without need: a smaller size is allowed only where 10
            // points would be too wide.
            if (measureTextWidth(figure, 10, true) <= room)
                QCOMPARE(size, 10.0);
            ++seen;
        }
    }
    // Without this count a job that lacks the figures, or the "jobs: n" line, would pass because
    // the loop had nothing to compare.
    QCOMPARE(seen, 4);
}

void tst_stockprint::pages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("last");
    QTest::newRow("none") << 0 << QStringList{totalLine(1850, u"0.00"_s)};
    // 47 rows fill the first page. The total then moves to a second one, which repeats the column
    // heads and puts the total where the first row would stand: 47 × 2 = 94.00.
    QTest::newRow("47: the total on a page of its own") << 47 << (heads() << totalLine(1850, u"94.00"_s));
    // The 48th row opens the second page at 1850 and the total follows at 2150. It covers both
    // pages, 48 × 2 = 96.00.
    QTest::newRow("48: the 48th and the total")
        << 48
        << (heads() + row(1850, {u"30010048"_s, u"品48"_s, u"1"_s, u"个"_s, u"2.000"_s, u"2.00"_s})
            << totalLine(2150, u"96.00"_s));
}

void tst_stockprint::pages()
{
    QFETCH(int, rows);
    QFETCH(QStringList, last);
    Fixture f;
    f.products(rows);
    f.levelOne(u"3"_s);
    f.w->Command5->click();
    const QStringList job = f.job();
    QCOMPARE(job.count(u"newpage"_s), rows < 47 ? 0 : 1);
    // A job of one page also holds the title lines, so only its end is compared. After a page
    // break the whole last page has to match.
    if (rows < 47)
        QCOMPARE(job.mid(job.size() - last.size()), last);
    else
        QCOMPARE(lastPage(job), last);
    // Counts over both pages, so no row may be lost or printed twice at the break.
    QCOMPARE(printedCodes(job).size(), rows);
}

void tst_stockprint::criterionLines_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("text9");
    QTest::addColumn<QString>("levelTwo");  // clicked in the second-level list, or ""
    QTest::addColumn<QString>("criterion"); // "": no criterion line
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("5 with 3: the codes of 30") << u"spfl_0"_s << u"3"_s << QString() << u"请选择一级分类"_s
                                               << QStringList{u"30010001"_s, u"30010002"_s};
    // The blank after 30 must go before the two parts are joined: "30 " and "01、锅类" give
    // "3001、锅类".
    QTest::newRow("8") << u"spfl_1"_s << u"30 "_s << u"01、锅类"_s << u"3001、锅类"_s
                       << QStringList{u"30010001"_s, u"30010002"_s};
    QTest::newRow("3") << u"quanku_0"_s << QString() << QString() << QString()
                       << QStringList{u"03010001"_s, u"30010001"_s, u"30010002"_s};
}

void tst_stockprint::criterionLines()
{
    QFETCH(QString, menu);
    QFETCH(QString, text9);
    QFETCH(QString, levelTwo);
    QFETCH(QString, criterion);
    QFETCH(QStringList, codes);
    Fixture f;
    f.products(2);
    // Its code begins with 03, so a text9 of 3 must leave it out while the query for everything
    // lists it first.
    test::execute(u"insert into pinming (bianma, pinming, jine) values ('03010001', '碗', '1')"_s);
    f.w->findChild<QAction *>(menu)->trigger();
    f.w->Text9->setText(text9);
    if (!levelTwo.isEmpty()) {
        // Enabled by hand, so the click works whatever state the menu left the list in.
        f.w->DataList2->setEnabled(true);
        QVERIFY(f.w->DataList2->clickItem(levelTwo));
    }
    f.w->Command5->click();
    const QStringList job = f.job();
    QCOMPARE(printedCodes(job), codes);
    // The criterion has a fixed place, so the filter finds one line or, for the query over
    // everything, none.
    const QStringList atCriterion = job.filter(u"text 800 1200 "_s);
    QCOMPARE(atCriterion,
             criterion.isEmpty() ? QStringList() : QStringList{u"text 800 1200 10 bold "_s + criterion});
}

void tst_stockprint::oneProductSetsTheTotalBox()
{
    Fixture f;
    // The doubled quote is SQL for a single one. The name typed further down holds an apostrophe,
    // which must not upset the query.
    test::execute(u"insert into pinming (bianma, pinming, shuliang, jine) values "
                  "('10010001', 'O''Neil扳手', '3', ' 37.5'), ('10010002', 'O''Neil扳手', '1', '12')"_s);
    f.w->dgsp_0->trigger();
    f.w->Text1->setText(u"无此商品"_s);
    f.w->Text2->setText(u"99.00"_s);
    // Seven lines from the end are the six column heads and the total.
    f.w->Command5->click();
    // No match: the heads and a zero total; the total box as it was.
    QCOMPARE(lastPage(f.job()).mid(lastPage(f.job()).size() - 7), heads() << totalLine(1850, u"0.00"_s));
    QCOMPARE(f.w->Text2->text(), u"99.00"_s);
    // Two of one name: both printed, the box takes the first one's value as stored.
    f.printer.backend().clear();
    f.w->Text1->setText(u"O'Neil扳手"_s);
    f.w->Command5->click();
    QCOMPARE(printedCodes(f.job()), (QStringList{u"10010001"_s, u"10010002"_s}));
    // The box isn't a sum, which would be 49.5, and its text isn't tidied: the leading blank
    // stays.
    QCOMPARE(f.w->Text2->text(), u" 37.5"_s);
    f.printer.backend().clear();
    f.w->bianma_0->trigger();
    f.w->Text1->setText(u"10010002"_s);
    f.w->Command5->click();
    QCOMPARE(printedCodes(f.job()), QStringList{u"10010002"_s});
    QCOMPARE(f.w->Text2->text(), u"12"_s);
}

void tst_stockprint::supplierPrintValuesTheBoxSupplier()
{
    Fixture f;
    test::execute(u"insert into pinming (bianma, pinming, shuliang, danwei, jine) values "
                  "('20010001', '毛巾', '3', '条', '1'), ('10010001', '钳子', '2', '把', '1'), "
                  "('30010001', '锤子', '1', '把', '1')"_s);
    test::execute(u"insert into jinhuo (pinming, danjia, beizhu, shijian) values "
                  "('毛巾', '2.500', '五金城', '2026-03-01'), ('钳子', '4', '五金城', '2026-03-01'), "
                  "('锤子', '9', '永兴', '2026-03-01')"_s);
    f.w->ghdw_0->trigger();
    f.w->DataCombo1->setText(u"永兴"_s);
    // Stages the valuation of 永兴 first, so the print has to replace an existing one.
    f.w->Command1->click();
    // Another window's line, and the box changed to another supplier since the query.
    test::execute(
        u"insert into songhuodantmp (pinming, shuliang, danjia, jine) values ('别的', '1', '1', '5')"_s);
    // The print goes by the supplier in the box at the moment of the click and not by the one last
    // queried.
    f.w->DataCombo1->setText(u"五金城"_s);
    f.w->Command5->click();
    QStringList expected = {u"text 800 1200 10 bold 供货单位： 五金城"_s, u"line 700 1450 11200 1450"_s};
    expected << heads();
    // 2 × 4 = 8.00 for 钳子 and 3 × 2.500 = 7.50 for 毛巾, together 15.50. Paper follows the code
    // order, although 毛巾 was entered first.
    expected << row(1850, {u"10010001"_s, u"钳子"_s, u"2"_s, u"把"_s, u"4.000"_s, u"8.00"_s});
    expected << row(2150, {u"20010001"_s, u"毛巾"_s, u"3"_s, u"条"_s, u"2.500"_s, u"7.50"_s});
    expected << totalLine(2450, u"15.50"_s);
    // Skips the three title lines, which aWholePage covers.
    QCOMPARE(f.job().mid(3), expected);
    // Neither 锤子 from the earlier query nor the other window's 别的 is left. The staging table keeps
    // the order of entry, unlike the paper.
    QCOMPARE(test::joinedRows(u"select pinming as v from songhuodantmp order by id"_s), u"毛巾|钳子"_s);
    QCOMPARE(f.w->valuationLines().ids().size(), 2);
}

void tst_stockprint::aFailedPrintSaysSoAndSendsNothing()
{
    Fixture f;
    f.products(2);
    f.w->quanku_0->trigger();
    f.printer.backend().setFailure(u"没有可用的打印机"_s);
    f.w->Command5->click();
    QVERIFY(f.printer.sentJobs().isEmpty());
    QCOMPARE(f.boxes.prompts().size(), 1);
    QVERIFY(f.boxes.prompts().first().contains(u"没有可用的打印机"_s));
    // The button must be usable again after a failure, as the second attempt below clicks it.
    QVERIFY(f.w->Command5->isEnabled());
    // A width that is no number fails before anything is printed.
    f.printer.backend().setFailure(QString());
    // The title's position is worked out from this width, so a text that isn't a number ends the
    // print with a message and no job.
    Module1::TitleWidth = u"宽"_s;
    f.w->Command5->click();
    QVERIFY(f.printer.sentJobs().isEmpty());
    QCOMPARE(f.boxes.prompts().size(), 2);
}

void tst_stockprint::withoutRightsNothingHappens()
{
    Fixture f;
    f.products(2);
    f.w->quanku_0->trigger();
    // Changed after the window is open, so the rights are asked for at the click and not only at
    // loading. The refusal is silent: no box, no workbook, and the total box is left alone.
    Module1::CurrentUserKey = u"other"_s;
    f.w->Text2->setText(u"5"_s);
    f.w->Command5->click();
    f.w->Command4->click();
    f.w->Command12->click();
    QVERIFY(f.printer.lines().isEmpty());
    QVERIFY(f.ui.workbooks.books().isEmpty());
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(f.w->Text2->text(), u"5"_s);
}

void tst_stockprint::exportOfLevelOne_data()
{
    QTest::addColumn<QString>("text9");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("3: the codes of 30") << u"3"_s << QStringList{u"30010001"_s, u"30010002"_s};
    QTest::newRow("31") << u"31"_s << QStringList{u"31010001"_s};
    QTest::newRow("nothing: an empty workbook") << QString() << QStringList();
}

void tst_stockprint::exportOfLevelOne()
{
    QFETCH(QString, text9);
    QFETCH(QStringList, codes);
    Fixture f;
    f.products(2);
    test::execute(u"insert into pinming (bianma, pinming, jine) values ('31010001', '壶', '1'), "
                  "('03010001', '碗', '1')"_s);
    f.levelOne(text9);
    // A text that no total could produce, so a write to the box would show.
    f.w->Text2->setText(u"kept"_s);
    f.w->Command4->click();
    QCOMPARE(f.ui.workbooks.books().size(), 1);
    QCOMPARE(exportedCodes(f.ui.workbooks.lines()), codes);
    // With an empty first-level box a workbook is still made, but without heading lines or a
    // total, and the total box keeps its text.
    if (codes.isEmpty()) {
        QCOMPARE(f.ui.workbooks.lines(), (QStringList{u"workbook"_s, u"end"_s}));
        QCOMPARE(f.w->Text2->text(), u"kept"_s);
    }
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_stockprint::exportTotal()
{
    Fixture f;
    // 41 is entered first but exported second, as "01010001" sorts before "41" as text. It's
    // filled up to 000041 in the sheet.
    test::execute(
        u"insert into pinming (bianma, pinming, shuliang, danwei, jinhuojia, jine) values "
        "('41', '旧编号', ' 5', '个', '2', '10'), ('01010001', '碗, 大', '1', '个', '2.5', '2.50')"_s);
    f.w->quanku_0->trigger();
    f.w->Command4->click();
    // 10 + 2.50 as a plain number, while the cell F6 keeps the stored "2.50".
    QCOMPARE(f.w->Text2->text(), u"12.5"_s);
    const QMap<QString, QString> cells = cellsOf(f.ui.workbooks.lines());
    QCOMPARE(cells.value(u"A1"_s), u"广州五金店"_s);
    QCOMPARE(cells.value(u"A3"_s), u"电话：1234"_s);
    QStringList heads;
    for (const QChar c : u"ABCDEF"_s)
        heads << cells.value(c + u"5"_s);
    QCOMPARE(heads, (QStringList{u"商品编号"_s, u"名称及规格"_s, u"库存数量"_s, u"单位"_s, u"成本均价"_s,
                                 u"金额"_s}));
    // Codes by the code rule; a comma stays in its cell; values as stored.
    QCOMPARE(exportedCodes(f.ui.workbooks.lines()), (QStringList{u"01010001"_s, u"000041"_s}));
    QCOMPARE(cells.value(u"B6"_s), u"碗, 大"_s);
    QCOMPARE(cells.value(u"F6"_s), u"2.50"_s);
    QCOMPARE(cells.value(u"C7"_s), u" 5"_s);
    // Two products take rows 6 and 7, row 8 stays blank and the total stands in row 9.
    QVERIFY(!cells.contains(u"A8"_s));
    QCOMPARE(cells.value(u"A9"_s), u"合计金额：12.5元"_s);
    QVERIFY(f.w->TText1->text().endsWith(u"合计金额：12.5元\r\n"_s));
}

void tst_stockprint::anEmptyExportAfterAFullOne()
{
    Fixture f;
    f.products(3);
    f.levelOne(u"30"_s);
    f.w->Command4->click();
    // Three products worth 2 each.
    QCOMPARE(f.w->Text2->text(), u"6"_s);
    f.w->Text9->setText(u"40"_s);
    f.w->Command4->click();
    QCOMPARE(f.ui.workbooks.books().size(), 2);
    // The second export finds nothing: its workbook has no rows and TText1 is emptied, so nothing
    // of the first export is carried over. The total box is the exception and keeps its 6.
    QVERIFY(f.ui.workbooks.books().last().rows.isEmpty());
    QVERIFY(f.w->TText1->text().isEmpty());
    QCOMPARE(f.w->Text2->text(), u"6"_s);
}

void tst_stockprint::exportPictures()
{
    Fixture f;
    f.products(10);
    // The picture file is named after the product without surrounding blanks, so " 品1 " must still
    // find 品1.jpg.
    test::execute(u"update pinming set pinming = ' 品1 ' where bianma = '30010001'"_s);
    for (int i : {1, 10}) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(f.folder.file(u"img/品%1.jpg"_s.arg(i)), "JPEG"));
    }
    f.levelOne(u"3"_s);
    f.w->Command12->click();
    // A picture goes into column H of its product's row, which is 5 plus the position: product 1
    // at H6, product 10 at H15. The eight products without a file are passed over without a
    // message.
    QCOMPARE(picturesOf(f.ui.workbooks.lines()), (QStringList{u"H6"_s, u"H15"_s}));
    QCOMPARE(exportedCodes(f.ui.workbooks.lines()).size(), 10);
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_stockprint::exportPictureSlots()
{
    Fixture f;
    f.products(201);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int i = 1; i <= 201; ++i)
        QVERIFY(image.save(f.folder.file(u"img/品%1.jpg"_s.arg(i)), "JPEG"));
    f.w->quanku_0->trigger();
    f.w->Command12->click();
    const QStringList pictures = picturesOf(f.ui.workbooks.lines());
    // There's a file for every one of the 201 products, yet only 200 pictures are placed, the last
    // at 5 + 200 = H205. The last product is still exported as a row.
    QCOMPARE(pictures.size(), 200);
    QCOMPARE(pictures.last(), u"H205"_s);
    QCOMPARE(exportedCodes(f.ui.workbooks.lines()).size(), 201);
}

void tst_stockprint::supplierExportStandsInTheStagingTable()
{
    Fixture f;
    test::execute(u"insert into pinming (bianma, pinming, shuliang, danwei, jine) values "
                  "('20010001', '毛巾', ' 3', '条', '1'), ('41', '钳子', '2', '把', '1')"_s);
    test::execute(u"insert into jinhuo (pinming, danjia, beizhu, shijian) values "
                  "('毛巾', '2.500', '五金城', '2026-03-01'), ('钳子', '4', '五金城', '2026-03-01')"_s);
    test::execute(
        u"insert into songhuodantmp (pinming, shuliang, danjia, jine) values ('别的', '1', '1', '5')"_s);
    f.w->ghdw_0->trigger();
    f.w->DataCombo1->setText(u"五金城"_s);
    f.w->Command4->click();
    const QMap<QString, QString> cells = cellsOf(f.ui.workbooks.lines());
    // The export takes the supplier straight from the box; Command1 wasn't clicked before it.
    QCOMPARE(exportedCodes(f.ui.workbooks.lines()), (QStringList{u"20010001"_s, u"000041"_s}));
    QCOMPARE((QStringList{cells.value(u"C6"_s), cells.value(u"E6"_s), cells.value(u"F6"_s)}),
             (QStringList{u" 3"_s, u"2.500"_s, u"7.50"_s}));
    // 3 × 2.500 = 7.50 and 2 × 4 = 8, together 15.5.
    QCOMPARE(cells.value(u"A9"_s), u"合计金额：15.5元"_s);
    QCOMPARE(f.w->Text2->text(), u"15.5"_s);
    // The staging table holds the filled-up code and plain numbers, 2.5 and 7.5, where the sheet
    // shows 2.500 and 7.50. The other window's line is gone.
    QCOMPARE(test::joinedRows(
                 u"select bianma || ' ' || danjia || ' ' || jine as v from songhuodantmp order by id"_s),
             u"20010001 2.5 7.5|000041 4 8"_s);
}

void tst_stockprint::theGridFollowsTheRebuiltValuation_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("打印") << u"Command5"_s;
    QTest::newRow("输出数据") << u"Command4"_s;
    QTest::newRow("输出数据(图)") << u"Command12"_s;
}

// The print and the exports stage the valuation anew under new ids: a grid left on the old
// ones stopped at the rows of its first fetch.
void tst_stockprint::theGridFollowsTheRebuiltValuation()
{
    QFETCH(QString, button);
    Fixture f;
    // Builds 300 products in a single statement. substr with -4 keeps the last four characters, so
    // 12 becomes "000012" and then "0012".
    test::execute(u"insert into pinming (bianma, pinming, shuliang, danwei, jinhuojia, jine) "
                  "with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
                  "select '3001' || substr('0000' || i, -4), '品' || i, '1', '个', '2', '2' from n"_s);
    test::execute(u"insert into jinhuo (pinming, danjia, beizhu, shijian) "
                  "select pinming, '2', '五金城', '2026-03-01' from pinming"_s);
    f.w->ghdw_0->trigger();
    f.w->DataCombo1->setText(u"五金城"_s);
    f.w->Command1->click();
    // A copy taken before the click, against which the new ids are compared.
    const QList<qint64> before = f.w->valuationLines().ids();
    QCOMPARE(before.size(), 300);
    // The data row gives the button by its object name; the check stops the test if no such button
    // exists.
    auto *clicked = f.w->findChild<QPushButton *>(button);
    QVERIFY(clicked);
    clicked->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(f.w->valuationLines().ids().size(), 300);
    // The same number of lines under other ids shows that the valuation was staged again and not
    // reused.
    QVERIFY(f.w->valuationLines().ids() != before);
    RecordsetModel *model = f.w->Adodc3->model();
    // The model reads its rows in portions, so it has to be drained before counting. Each further
    // portion must still find its rows in the staging table, which holds only if the grid's query
    // uses the new ids.
    while (model->canFetchMore({}))
        model->fetchMore({});
    QCOMPARE(model->rowCount(), 300);
}

QTEST_MAIN(tst_stockprint)
#include "tst_stockprint.moc"
