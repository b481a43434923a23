/*
 * Clicks the two export buttons of the purchase window and compares what a recording spreadsheet
 * logged with the expected cells and pictures. A test sets up the fixture and the recorder, fills
 * the ledger or stages lines, picks a mode through a menu action, puts the criterion into that
 * mode's box and clicks. The recorder has to exist before the click, because the workbook is read
 * back from its log. The helpers at the top turn that log into cell addresses, rows and picture
 * places. Command7 exports the rows alone, Command15 the same rows with pictures beside them.
 */
#include "common/module1.h"
#include "platform/numbertext.h"
#include "purchasing/jinhuo.h"
#include "purchasing/purchaseexport.h"
#include "tests/purchasing/jinhuofixture.h"
#include "tests/support/recordingspreadsheet.h"

#include <QAction>
#include <QImage>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace jxc::test::purchasing;
using namespace Qt::StringLiterals;

namespace {

// Picks a mode by triggering the menu action with this object name. If there is none, QVERIFY2
// records the failure and leaves the helper before the null pointer is used.
void choose(jinhuo &w, const QString &menu)
{
    auto *action = w.findChild<QAction *>(menu);
    QVERIFY2(action, qPrintable(menu));
    action->trigger();
}

// Two purchases and a return of the first, and a line without a product name.
void smallLedger()
{
    // With the return below, this date sums to 50.00 - 10.00 = 40.00, the total theSheetOfADate
    // expects.
    ledgerLine(u"000001"_s, u"锤子"_s, u"10"_s, u"5.000"_s, u"50.00"_s, u"永兴五金"_s, u"2026-12-01"_s);
    ledgerLine(u"000002"_s, u"锤子"_s, u"-2"_s, u"5.000"_s, u"-10.00"_s, u"退货给： 永兴五金"_s,
               u"2026-12-01"_s);
    // The last argument is the product code. It is given as 41 and expected as 000041 in A6, so
    // this line also covers the padding to six digits.
    ledgerLine(u"000003"_s, u"钳子"_s, u"3"_s, u"4"_s, u"12.00"_s, u"宏达"_s, u"2026-12-02"_s, u"41"_s);
    ledgerLine(u"000004"_s, QString(), u"1"_s, u"1"_s, u"1.00"_s, u"宏达"_s, u"2026-12-03"_s);
}

QMap<QString, QString> cellsOf(const QStringList &lines)
{
    QMap<QString, QString> cells;
    for (const QString &line : lines)
        if (line.startsWith(u"cell "_s)) {
            // The search starts at 5, just behind "cell ". In "cell D6 number 10" the blank is
            // found at 7, which gives the key D6 and the value "number 10". The type word stays in
            // the value so that tests can tell number cells from string cells. A later write to
            // the same cell replaces the earlier one.
            const qsizetype space = line.indexOf(u' ', 5);
            cells.insert(line.mid(5, space - 5), line.mid(space + 1));
        }
    return cells;
}

// Name and quantity of each exported row, from row 6 to the empty line (every row has a quantity).
QStringList exportedRows(const QStringList &lines)
{
    // Taking everything after the first blank drops the type word but keeps blanks inside a name.
    // A row whose name is empty comes out as ":1".
    const QMap<QString, QString> cells = cellsOf(lines);
    QStringList out;
    for (int row = 6; cells.contains(u"D%1"_s.arg(row)); ++row)
        out << cells.value(u"B%1"_s.arg(row)).section(u' ', 1) + u":"_s +
                   cells.value(u"D%1"_s.arg(row)).section(u' ', 1);
    return out;
}

// Gives the cell address of each picture in the order logged; a cell written twice would appear
// twice.
QStringList picturesOf(const QStringList &lines)
{
    QStringList cells;
    for (const QString &line : lines)
        if (line.startsWith(u"picture "_s))
            cells << line.section(u' ', 1, 1);
    return cells;
}

} // namespace

class tst_purchaseexport : public QObject
{
    Q_OBJECT

private slots:
    void theSheetOfADate();
    void rowsOfEachMode_data();
    void rowsOfEachMode();
    void theStagedOrderIsExported();
    void nothingOpens_data();
    void nothingOpens();
    void picturesBesideTheRows();
    void aWorkbookThatCannotBeShownSaysWhy();
};

// Checks the whole layout for two rows: letterhead in A1, heads in row 5, data from row 6, one
// empty row, then the total in row 9.
void tst_purchaseexport::theSheetOfADate()
{
    Fixture f;
    test::RecordingSpreadsheet sheetProgram;
    smallLedger();
    jinhuo &w = *f.w;
    choose(w, u"riqi_0"_s);
    // The total box keeps the query of another date: the sheet sums the rows it holds.
    w.DataCombo1->setText(u"2026-12-02"_s);
    w.Command8->click();
    QCOMPARE(w.Text2->text(), u"12.00"_s);
    // The date changes without another click on Command8, so the export has to read the box
    // itself. Reusing the last query would export the 钳子 line and a total of 12.00.
    w.DataCombo1->setText(u"2026-12-01"_s);
    w.Command7->click();

    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(sheetProgram.books().size(), 1);
    const QMap<QString, QString> cells = cellsOf(sheetProgram.lines());
    QCOMPARE(cells.value(u"A1"_s), u"string 广州五金店"_s);
    const QStringList heads = {u"商品编号"_s, u"商品名称及规格"_s, u"单位"_s,     u"数量"_s,
                               u"单价"_s,     u"金额"_s,           u"供货单位"_s, u"时间"_s};
    for (int k = 0; k < 8; ++k)
        QCOMPARE(cells.value(QChar(u'A' + k) + u"5"_s), u"string "_s + heads.at(k));
    QCOMPARE(cells.value(u"A6"_s), u"number 10010007"_s);
    QCOMPARE(cells.value(u"B6"_s), u"string 锤子"_s);
    // The stored text keeps its decimals although the cell is a number: 5.000 does not shrink to
    // 5.
    QCOMPARE(cells.value(u"E6"_s), u"number 5.000"_s);
    QCOMPARE(cells.value(u"F6"_s), u"number 50.00"_s);
    // The return as stored.
    QCOMPARE(cells.value(u"D7"_s), u"number -2"_s);
    QCOMPARE(cells.value(u"F7"_s), u"number -10.00"_s);
    QCOMPARE(cells.value(u"G7"_s), u"string 退货给： 永兴五金"_s);
    QCOMPARE(cells.value(u"H7"_s), u"string 2026-12-01"_s);
    // Row 8 stays empty between the rows and the total, and exportedRows relies on this gap to
    // stop.
    QVERIFY(!cells.contains(u"A8"_s));
    QCOMPARE(cells.value(u"A9"_s), u"string 合计金额：40.00元"_s);
    QVERIFY(!cells.contains(u"A10"_s));
    QVERIFY(picturesOf(sheetProgram.lines()).isEmpty());
    // The window also holds the sheet as plain text with CR LF line ends, from the letterhead to
    // the total.
    QVERIFY(w.TText1->text().startsWith(u"广州五金店\r\n"_s));
    QVERIFY(w.TText1->text().endsWith(u"合计金额：40.00元\r\n"_s));
}

// The code column is compared with A6, the first exported row, and tells the padded code of slip
// 000003 from the eight-digit one of the other lines.
void tst_purchaseexport::rowsOfEachMode_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("code");
    // In table order, whatever the query's order.
    QTest::newRow("1: a date") << u"riqi_0"_s << u"2026-12-01"_s << QStringList{u"锤子:10"_s, u"锤子:-2"_s}
                               << u"10010007"_s;
    QTest::newRow("2: a product") << u"spmc_0"_s << u"锤子"_s << QStringList{u"锤子:10"_s, u"锤子:-2"_s}
                                  << u"10010007"_s;
    QTest::newRow("2: the empty name is no refusal")
        << u"spmc_0"_s << QString() << QStringList{u":1"_s} << u"10010007"_s;
    // The supplier is matched as a whole, so the return, whose remark has a prefix before the same
    // name, is not listed. The next row finds it by the full remark.
    QTest::newRow("3: a supplier") << u"ghs_0"_s << u"永兴五金"_s << QStringList{u"锤子:10"_s}
                                   << u"10010007"_s;
    QTest::newRow("3: a return remark as a whole")
        << u"ghs_0"_s << u"退货给： 永兴五金"_s << QStringList{u"锤子:-2"_s} << u"10010007"_s;
    QTest::newRow("4: the returns of a date")
        << u"thrq_0"_s << u"2026-12-01"_s << QStringList{u"锤子:-2"_s} << u"10010007"_s;
    QTest::newRow("5: the returns of a product")
        << u"thmc_0"_s << u"锤子"_s << QStringList{u"锤子:-2"_s} << u"10010007"_s;
    // Here the bare name finds the return, because this mode puts the prefix in front of it.
    QTest::newRow("6: the returns to a supplier")
        << u"thdw_0"_s << u"永兴五金"_s << QStringList{u"锤子:-2"_s} << u"10010007"_s;
    QTest::newRow("7: a slip, its number without blanks")
        << u"jhdh_0"_s << u" 000003 "_s << QStringList{u"钳子:3"_s} << u"000041"_s;
}

void tst_purchaseexport::rowsOfEachMode()
{
    QFETCH(QString, menu);
    QFETCH(QString, criterion);
    QFETCH(QStringList, rows);
    QFETCH(QString, code);
    Fixture f;
    test::RecordingSpreadsheet sheetProgram;
    smallLedger();
    jinhuo &w = *f.w;
    choose(w, menu);
    // The criterion goes into the one box its mode reads: the date box for both date modes, Text8
    // for products, Text12 for a slip number and DataCombo5 for suppliers.
    if (menu == u"riqi_0"_s || menu == u"thrq_0"_s)
        w.DataCombo1->setText(criterion);
    else if (menu == u"spmc_0"_s || menu == u"thmc_0"_s)
        w.Text8->setText(criterion);
    else if (menu == u"jhdh_0"_s)
        w.Text12->setText(criterion);
    else
        w.DataCombo5->setText(criterion);
    w.Command15->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(exportedRows(sheetProgram.lines()), rows);
    QCOMPARE(cellsOf(sheetProgram.lines()).value(u"A6"_s).section(u' ', 1), code);
}

// An order is exported from the staging table, which other windows share, so the export must pick
// out the lines this window staged. The total is 5 * 6 + 2 * 4 = 38.00.
void tst_purchaseexport::theStagedOrderIsExported()
{
    Fixture f;
    test::RecordingSpreadsheet sheetProgram;
    jinhuo &w = *f.w;
    // A line that another window staged is not the order's.
    exec(u"insert into songhuodantmp (pinming, shuliang) values ('别的', '1')"_s);
    choose(w, u"cg_0"_s);
    f.fill(u"锤子"_s, u"5"_s, u"6"_s, u"永兴五金"_s);
    w.Command3->click();
    f.fill(u"钳子"_s, u"2"_s, u"4"_s, u"宏达"_s);
    w.Command3->click();
    // A second foreign line after the order's own. With one before and one after, neither taking
    // the whole table nor taking all lines from the first own one onwards would pass.
    exec(u"insert into songhuodantmp (pinming, shuliang) values ('别的', '1')"_s);
    QCOMPARE(w.PurchaseMode, 8);
    w.Command7->click();
    QCOMPARE(exportedRows(sheetProgram.lines()), (QStringList{u"锤子:5"_s, u"钳子:2"_s}));
    QCOMPARE(cellsOf(sheetProgram.lines()).value(u"A9"_s), u"string 合计金额：38.00元"_s);
}

void tst_purchaseexport::nothingOpens_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("just opened (mode 10)") << u"opened"_s;
    QTest::newRow("after 采购单, before a line") << u"order menu"_s;
    QTest::newRow("a purchase slip being entered") << u"slip"_s;
    QTest::newRow("a date without lines") << u"empty"_s;
    QTest::newRow("without rights") << u"rights"_s;
}

// Covers the states in which a click must do nothing at all: no workbook and no message box
// either.
void tst_purchaseexport::nothingOpens()
{
    QFETCH(QString, state);
    Fixture f;
    test::RecordingSpreadsheet sheetProgram;
    // The ledger is filled in each state, so an export that ignored the state would find rows to
    // write.
    smallLedger();
    jinhuo &w = *f.w;
    if (state == u"order menu"_s) {
        choose(w, u"cg_0"_s);
    } else if (state == u"slip"_s) {
        f.purchase(u"锤子"_s);
        QCOMPARE(w.PurchaseMode, 0);
    } else if (state == u"empty"_s) {
        choose(w, u"riqi_0"_s);
        w.DataCombo1->setText(u"2026-11-30"_s);
    } else if (state == u"rights"_s) {
        choose(w, u"riqi_0"_s);
        w.DataCombo1->setText(u"2026-12-01"_s);
        // The key changes after the mode and date are set, so the rights have to be checked at the
        // click. With the key left alone the same steps export two rows.
        Module1::CurrentUserKey = u"other"_s;
    }
    for (QPushButton *b : {w.Command7, w.Command15}) {
        // A click on a disabled button is ignored by Qt. Enabling it first makes sure that the
        // handler itself declines.
        b->setEnabled(true);
        b->click();
    }
    QVERIFY(f.boxes.calls.isEmpty());
    QVERIFY(sheetProgram.books().isEmpty());
}

// Rows 6, 7 and 8 hold 锤子, 螺丝 and 钳子, and only the first and last have a picture file. Pictures
// must therefore land in J6 and J8; one placed by a running count of pictures would end up in J7.
void tst_purchaseexport::picturesBesideTheRows()
{
    Fixture f;
    test::RecordingSpreadsheet sheetProgram;
    for (const QString &name : {u"锤子"_s, u"钳子"_s}) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(f.folder.file(u"img/"_s + name + u".jpg"_s), "JPEG"));
    }
    // The names are trimmed for their pictures; a product without one leaves its own cell empty.
    for (const QString &name : {u"锤子"_s, u"螺丝"_s, u" 钳子 "_s})
        ledgerLine(u"000001"_s, name, u"1"_s, u"1"_s, u"1.00"_s, u"宏达"_s, u"2026-12-01"_s);
    jinhuo &w = *f.w;
    choose(w, u"jhdh_0"_s);
    w.Text12->setText(u"000001"_s);
    w.Command15->click();
    QCOMPARE(picturesOf(sheetProgram.lines()), (QStringList{u"J6"_s, u"J8"_s}));
    // Index 1 is the second picture placed, the one in J8. Its file is found by the trimmed name,
    // while cell B8 below keeps the blanks as stored.
    QCOMPARE(sheetProgram.books().at(0).pictures.at(1).file, f.folder.file(u"img/钳子.jpg"_s));
    QCOMPARE(cellsOf(sheetProgram.lines()).value(u"B8"_s), u"string  钳子 "_s);
    // The same rows without pictures.
    w.Command7->click();
    // Each click opens a workbook of its own, so the second export leaves the first untouched.
    QCOMPARE(sheetProgram.books().size(), 2);
    QVERIFY(sheetProgram.books().at(1).pictures.isEmpty());
}

void tst_purchaseexport::aWorkbookThatCannotBeShownSaysWhy()
{
    Fixture f;
    test::RecordingSpreadsheet sheetProgram;
    smallLedger();
    // Set before the click, so the export runs into the failure while showing the workbook. The
    // backend's own text must reach the user behind the fixed beginning of the message.
    sheetProgram.backend().setFailure(u"没有可写的临时文件夹"_s);
    jinhuo &w = *f.w;
    choose(w, u"riqi_0"_s);
    w.DataCombo1->setText(u"2026-12-01"_s);
    w.Command7->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"无法输出数据：没有可写的临时文件夹"_s});
}

QTEST_MAIN(tst_purchaseexport)
#include "tst_purchaseexport.moc"
