/*
 * Drives the query window chaxun2 the way a user does: opened through the main window's menu
 * codes, filled in, then clicked. A query finds lines of the ledger songhuodan, stages copies in
 * songhuodantmp, and shows them in the grid with a total; printing and export then work from that
 * result. The tests follow this path through empty results, refused input, printing, export and
 * closing, and check that a sale open in the main window loses its document when a query discards
 * its staged lines. Recorders stand in for message boxes, workbooks and the printer.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "queries/chaxun2.h"
#include "queries/chaxun3.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Opens a connection of its own for every call, apart from those of the windows. It needs the test
// folder, so call it only while a Fixture exists.
void exec(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    db.Execute(sql, params);
}

int count(const QString &sql)
{
    Connection db;
    db.Open();
    return db.Query(sql).Fields(0).toInt();
}

// The model loads its rows in portions, and rowCount covers only those already loaded. Everything
// is fetched first, or a long list would be compared cut short.
QStringList column(Adodc *control, const QString &field)
{
    QStringList out;
    RecordsetModel *m = control->model();
    while (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->value(r, m->fieldIndex(field)).toString();
    return out;
}

// folder comes first because the constructor's inserts need it. main only points to the form held
// by Forms; the fixture doesn't own it.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    dayin1 *main = nullptr;

    Fixture()
    {
        Module1::CurrentUserName = u"收银员"_s;
        exec(u"insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, by5, shuliang, jine) "
             u"values "
             "('10010001', '螺丝', '个', '4', '6.25', '6', '20', '80'), "
             "('10010002', '螺旋桨', '个', '40', '60', '55', '2', '80'), "
             "('10010003', '50%螺母', '个', '1', '3', '2', '50', '50'), "
             "('10010004', '垫片', '包', '1', '2', '2', '50', '50')"_s);
        // The quantity is 1, so the amount serves as the price too. Each line carries the code
        // 10010001 whatever its product name, so tests should select by name and not by code.
        const auto line = [](const QString &number, const QString &customer, const QString &name,
                             const QString &amount, const QString &date) {
            exec(u"insert into songhuodan (bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine, "
                 "shijian, fahuoren) values (?, ?, '10010001', ?, '个', '1', ?, ?, ?, '李师傅')"_s,
                 {number, customer, name, amount, amount, date});
        };
        line(u"000001"_s, u"张三"_s, u"螺丝"_s, u"12.50"_s, u"2023-05-01"_s);
        line(u"000002"_s, u"李四"_s, u"垫片"_s, u"-3"_s, u"2023-05-01"_s);
        line(u"000003"_s, u"张三"_s, u"螺丝"_s, u"6.25"_s, u"2023-06-11"_s);
        // Created last, so that the user name and all rows are in place for whatever the main
        // window reads on loading.
        main = &Forms::get<dayin1>();
    }

    // Goes through the menu handler, so the code picks the kind of query as in the program. A
    // window that fails to open ends the run with qFatal: a reference can't be null, and QVERIFY
    // can't be used in a function that returns a value.
    chaxun2 &open(int code)
    {
        main->queryItem_Click(code);
        chaxun2 *w = Forms::ifLoaded<chaxun2>();
        if (!w)
            qFatal("the query window did not open");
        return *w;
    }
};

} // namespace

class tst_chaxun2 : public QObject
{
    Q_OBJECT

private slots:
    void loadHidesTheResultButtonsAndListsEveryLine();
    void queryShowsLinesTotalAndButtons();
    void queryWithoutResultHidesPrint();
    void refusedQueryKeepsGridAndTotal();
    void exportWritesTheSheetOfTheLastQuery();
    void productTypeAheadNarrowsToTheCatalogue();
    void printOpensTheStatementPageWithTheQuerysLines();
    void closingEmptiesTheStagingTable();
    void queryResetsTheSaleWhoseLinesItDiscards();
    void theWidestFiguresShowWhole_data();
    void theWidestFiguresShowWhole();
};

void tst_chaxun2::loadHidesTheResultButtonsAndListsEveryLine()
{
    Fixture f;
    chaxun2 &w = f.open(11);
    QVERIFY(w.isVisible());
    QVERIFY(w.Command2->isHidden());
    QVERIFY(w.Command4->isHidden());
    QVERIFY(w.Command5->isHidden());
    QVERIFY(!w.Command1->isHidden());
    // Before any query the grid lists the whole ledger, highest number first.
    QCOMPARE(column(w.Adodc1, u"bianhao"_s), (QStringList{u"000003"_s, u"000002"_s, u"000001"_s}));
    QCOMPARE(w.DataGrid1->Columns(u"shuliang"_s).Caption(), u"数量"_s);
    QCOMPARE(w.DataGrid1->Columns(u"bianhao"_s).Caption(), u"编号"_s);
    QVERIFY(!w.DataGrid1->AllowUpdate());
    QCOMPARE(w.windowTitle(), u"jxcdesk"_s);
}

void tst_chaxun2::queryShowsLinesTotalAndButtons()
{
    Fixture f;
    chaxun2 &w = f.open(11);
    w.DataCombo1->setText(u"2023-05-01"_s);
    w.Command1->click();
    QVERIFY(f.boxes.calls.isEmpty());
    // The two lines of that day are 12.50 and -3; the negative one is subtracted, which gives
    // 9.50.
    QCOMPARE(w.Label4->text(), u"9.50 元"_s);
    QCOMPARE(w.Label3->text(), u"合计金额："_s);
    QVERIFY(!w.Command2->isHidden());
    QVERIFY(!w.Command4->isHidden());
    QVERIFY(!w.Command5->isHidden());
    // The order of the result is left open here, so the numbers are sorted before comparing.
    QStringList numbers = column(w.Adodc1, u"bianhao"_s);
    numbers.sort();
    QCOMPARE(numbers, (QStringList{u"000001"_s, u"000002"_s}));
    // Before a query this caption is 数量, afterwards 數量. The two differ in one character, and the
    // comparison is meant to tell them apart.
    QCOMPARE(w.DataGrid1->Columns(u"shuliang"_s).Caption(), u"數量"_s);
    QCOMPARE(w.stagedLines().ids().size(), 2);
    QCOMPARE(count(u"select count(*) from songhuodantmp"_s), 2);
    QCOMPARE(w.TText.lines().size(), 9);
}

void tst_chaxun2::queryWithoutResultHidesPrint()
{
    Fixture f;
    chaxun2 &w = f.open(21);
    w.DataCombo1->setText(u"螺丝"_s);
    w.DataCombo2->setText(u"2023-06-11"_s);
    w.Command1->click();
    QCOMPARE(w.Label4->text(), u"6.25 元"_s);
    w.DataCombo2->setText(u"2022-01-01"_s);
    w.Command1->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"没有查询结果！"_s});
    QCOMPARE(f.boxes.calls.at(0).buttons, int(vbCritical));
    QCOMPARE(f.boxes.calls.at(0).title, u"提示"_s);
    // Only printing is withdrawn after an empty result; export stays available.
    QVERIFY(w.Command2->isHidden());
    QVERIFY(!w.Command4->isHidden());
    QCOMPARE(w.Label4->text(), u"6.25 元"_s); // the total keeps its text
    QCOMPARE(w.Adodc1->RecordCount(), 0);
    // The lines kept for output do follow the empty query: their total has no figure, while the
    // label above still shows the old one.
    QCOMPARE(w.TText.lines().last(), QStringList{u"合计金额：元"_s});
    // The next query shows "打印" again.
    w.DataCombo2->setText(u"2023-05-01"_s);
    w.Command1->click();
    QVERIFY(!w.Command2->isHidden());
}

void tst_chaxun2::refusedQueryKeepsGridAndTotal()
{
    Fixture f;
    chaxun2 &w = f.open(31);
    w.DataCombo1->setText(u"张三"_s);
    w.DataCombo2->setText(u"2023-05-01"_s);
    w.Command1->click();
    QCOMPARE(w.Label4->text(), u"12.50 元"_s);
    w.DataCombo2->setText(QString());
    w.Command1->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"请选择客户名称及日期！"_s});
    QCOMPARE(w.Label4->text(), u"12.50 元"_s);
    QCOMPARE(column(w.Adodc1, u"bianhao"_s), QStringList{u"000001"_s});
    QCOMPARE(count(u"select count(*) from songhuodantmp"_s), 0);
    QVERIFY(!w.Command2->isHidden());
    QVERIFY(!w.Command4->isHidden());
    QCOMPARE(w.TText.lines().size(), 4);
}

void tst_chaxun2::exportWritesTheSheetOfTheLastQuery()
{
    Fixture f;
    // Has to be set before the export, which writes it to cell A1.
    Module1::HeaderLine1 = u"广 州 进 销 存"_s;
    chaxun2 &w = f.open(35);
    w.DataCombo2->setText(u"000003"_s);
    w.Command1->click();
    w.Command4->click();
    QCOMPARE(f.ui.workbooks.books().size(), 1);
    const QStringList lines = f.ui.workbooks.lines();
    QVERIFY(lines.contains(u"cell A1 string 广 州 进 销 存"_s));
    QVERIFY(lines.contains(u"cell A5 string 编号"_s));
    QVERIFY(lines.contains(u"cell I5 string 备注"_s));
    // The slip number is written as a string and keeps its leading zeros; the amount below is a
    // true number that the sheet can calculate with.
    QVERIFY(lines.contains(u"cell A6 string 000003"_s));
    QVERIFY(lines.contains(u"cell G6 number 6.25"_s));
    QVERIFY(lines.contains(u"cell A8 string 合计金额：6.25元"_s));
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_chaxun2::productTypeAheadNarrowsToTheCatalogue()
{
    Fixture f;
    chaxun2 &w = f.open(22);
    w.DataCombo1->setText(u"螺"_s);
    QCOMPARE(column(w.Adodc2, u"pinming"_s), (QStringList{u"50%螺母"_s, u"螺丝"_s, u"螺旋桨"_s}));
    // The percent sign is searched for literally. Taken as a wildcard it would match all four
    // products instead of the one that contains it.
    w.DataCombo1->setText(u"%"_s);
    QCOMPARE(column(w.Adodc2, u"pinming"_s), QStringList{u"50%螺母"_s});
    w.DataCombo1->setText(QString());
    QCOMPARE(column(w.Adodc2, u"pinming"_s).size(), 4);
    // The form is unloaded before the next kind is opened; w must not be used after this.
    w.Unload();
    // Other kinds keep their list while the user types.
    chaxun2 &customers = f.open(31);
    customers.DataCombo1->setText(u"张"_s);
    QCOMPARE(column(customers.Adodc2, u"kehu"_s), (QStringList{u"张三"_s, u"李四"_s}));
}

void tst_chaxun2::printOpensTheStatementPageWithTheQuerysLines()
{
    Fixture f;
    test::RecordingPrinter printer;
    chaxun2 &w = f.open(12);
    w.DataCombo1->setText(u"2023-05"_s);
    w.Command1->click();
    // The hook takes over the modal display, so the click returns and the test can go on without a
    // user closing the page. It refers to this list, which must therefore exist as long as the
    // hook may be called.
    QList<Form *> modal;
    Forms::setModalHook([&modal](Form &shown) { modal << &shown; });
    w.Command2->click();
    chaxun3 *page = Forms::ifLoaded<chaxun3>();
    QVERIFY(page);
    QCOMPARE(modal, QList<Form *>{page});
    // The page works on the very rows the query staged, recognised by their ids. The month 2023-05
    // matches two of the three ledger lines.
    QCOMPARE(page->lines.ids(), w.stagedLines().ids());
    QCOMPARE(page->lines.ids().size(), 2);
    QVERIFY(page->printed());
    QCOMPARE(printer.sentJobs().size(), 1);
}

void tst_chaxun2::closingEmptiesTheStagingTable()
{
    Fixture f;
    chaxun2 &w = f.open(13);
    // This row belongs to no query of this window. Closing empties the whole table, not just the
    // window's own lines, so it has to go too.
    exec(u"insert into songhuodantmp (pinming) values ('别的窗口')"_s);
    w.Command3->click();
    QVERIFY(!Forms::ifLoaded<chaxun2>());
    QCOMPARE(count(u"select count(*) from songhuodantmp"_s), 0);
    // The next opening is a fresh window.
    chaxun2 &again = f.open(13);
    QVERIFY(again.Command2->isHidden());
}

void tst_chaxun2::queryResetsTheSaleWhoseLinesItDiscards()
{
    Fixture f;
    f.main->DataCombo1->setText(u"王五"_s);
    // 2 pieces at 6.25 make the 12.50; the click stages this line and enables payment.
    f.main->Text18->setText(u"螺丝"_s);
    f.main->Text4->setText(u"2"_s);
    f.main->Text5->setText(u"6.25"_s);
    f.main->Text6->setText(u"12.50"_s);
    f.main->Command1->click();
    QCOMPARE(f.main->Text2->text(), u"12.50"_s);
    QVERIFY(f.main->Command8->isEnabled());
    chaxun2 &w = f.open(11);
    w.DataCombo1->setText(u"2023-05-01"_s);
    w.Command1->click();
    // The query's copy is no part of the sale: the main window's document is gone, nothing can be paid.
    QCOMPARE(f.main->Text2->text(), QString());
    QVERIFY(!f.main->Command8->isEnabled());
    // Clicking a disabled button does nothing, so the counts below confirm that neither cash nor a
    // ledger line was booked. The two staged rows left are the query's; the sale's line is gone.
    f.main->Command8->click();
    QCOMPARE(count(u"select count(*) from xianjin"_s), 0);
    QCOMPARE(count(u"select count(*) from songhuodan where kehu = '王五'"_s), 0);
    QCOMPARE(count(u"select count(*) from songhuodantmp"_s), 2);
}

// The figures are chosen for their width; in the first two rows the amount is not quantity times
// price. In the third it is: 0.0000001 times 99999999 is 9.9999999, rounded to 10.00.
void tst_chaxun2::theWidestFiguresShowWhole_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("price"); // as typed: at most eight characters
    QTest::newRow("a sale's largest") << u"99999999"_s << u"9999999.99"_s << u"99999999"_s;
    QTest::newRow("a return's largest") << u"-99999999"_s << u"-9999999.99"_s << u"99999999"_s;
    QTest::newRow("a price of eight at a ten-millionth") << u".0000001"_s << u"10.00"_s << u"99999999"_s;
}

void tst_chaxun2::theWidestFiguresShowWhole()
{
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    QFETCH(QString, price);
    Fixture f;
    exec(u"insert into songhuodan (bianhao, kehu, pinming, danwei, shuliang, danjia, jine, shijian, beizhu) "
         "values ('000009', '王五', '螺丝', '个', ?, ?, ?, '2023-07-01', '')"_s,
         {quantity, price, amount});
    const QStringList figures = {u"shuliang"_s, u"danjia"_s, u"jine"_s};
    chaxun2 &w = f.open(35);
    // Checked here for the full list shown on opening and again after the query, since the grid is
    // set up anew for the result.
    for (const QString &field : figures)
        QVERIFY2(test::showsWhole(w.DataGrid1, field), qPrintable(field));
    w.DataCombo2->setText(u"000009"_s);
    w.Command1->click();
    // The text must come back exactly as stored: .0000001 passed through a number could return in
    // another notation.
    QCOMPARE(column(w.Adodc1, u"shuliang"_s), QStringList{quantity});
    QCOMPARE(column(w.Adodc1, u"jine"_s), QStringList{amount});
    QCOMPARE(column(w.Adodc1, u"danjia"_s), QStringList{price});
    for (const QString &field : figures)
        QVERIFY2(test::showsWhole(w.DataGrid1, field), qPrintable(field));
}

// Real windows are shown and clicked, so this main has to create a widget application.
QTEST_MAIN(tst_chaxun2)
#include "tst_chaxun2.moc"
