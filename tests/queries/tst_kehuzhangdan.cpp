/*
 * Runs the customer statement window from the main window's menu action: it lists debtors,
 * searches one customer's open items with totals, books repayments and exports the sheet. Fixture
 * writes a product, two receivables and their document numbers before the main window loads, and
 * each test then opens the statement through open(). A search fills the grid and the totals, and a
 * repayment takes its customer from Text3 and its amount from Text2. The tests read the results
 * from the labels, the grid's model, the database and the main window's Text9, the next document
 * number that both windows share.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "queries/kehuzhangdan.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Opens a connection of its own for each call, which ends with the function, so the helper holds
// nothing open while the windows work on the same data.
void exec(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    db.Execute(sql, params);
}

// Returns the first field of the query's result as text. The callers pass queries that give one
// row, such as count(*) or a lookup by number.
QString one(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    return db.Query(sql, params).Fields(0).toString();
}

// Reads one field of every row behind a data control, in the control's order.
QStringList column(Adodc *control, const QString &field)
{
    QStringList out;
    // The model may hold only part of its rows at first, and rowCount() counts just those fetched,
    // so everything is fetched before the loop below.
    RecordsetModel *m = control->model();
    while (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->value(r, m->fieldIndex(field)).toString();
    return out;
}

// The ledger starts with 张三 owing 100 - 30 = 70, with 5 in y1, and 李四 owing 20. The product row
// serves the sale test.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    test::RecordingPrinter printer;
    dayin1 *main = nullptr;

    Fixture()
    {
        Module1::CurrentUserName = u"收银员"_s;
        exec(u"insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, by5, shuliang, jine) "
             "values ('10010001', '螺丝', '个', '4', '6.25', '6', '20', '80')"_s);
        exec(u"insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shoukuanren, "
             u"shijian, y1) "
             "values ('000001', '张三', '发货', '100', '30', '70', '收银员', '2023-05-01', '5'), "
             "('000002', '李四', '发货', '20', '0', '20', '收银员', '2023-05-01', '0')"_s);
        exec(u"insert into bianhao (bianhao) values ('000001'), ('000002')"_s);
        // Loaded last, when numbers 000001 and 000002 are already stored, so Text9 starts at
        // 000003 as the tests expect.
        main = &Forms::get<dayin1>();
    }

    // Goes through the menu action, so the wiring of the main window is tested too. The function
    // returns a reference and can't report a missing window, hence qFatal, which ends the program.
    kehuzhangdan &open()
    {
        main->kehuzhangdan0->trigger();
        kehuzhangdan *w = Forms::ifLoaded<kehuzhangdan>();
        if (!w)
            qFatal("the statement window did not open");
        return *w;
    }
};

} // namespace

class tst_kehuzhangdan : public QObject
{
    Q_OBJECT

private slots:
    void loadListsTheDebtorsAndHidesTheGrid();
    void searchShowsTheOpenItemsAndTotals();
    void searchWithoutOpenItemsEmptiesTheTotals();
    void repaymentBooksARowAndMovesTheMainWindowOn();
    void refusedRepaymentWritesNothing();
    void amountBoxTakesOnlyFigures();
    void gridAmountsShowZeroForNoAmount_data();
    void gridAmountsShowZeroForNoAmount();
    void malformedAmountIsRefusedAtTheConfirmation_data();
    void malformedAmountIsRefusedAtTheConfirmation();
    void saleOpenDuringARepaymentKeepsOneNumber();
    void exportWritesTheSheetOfTheSearch();
    void theWidestAmountsShowWhole();
};

void tst_kehuzhangdan::loadListsTheDebtorsAndHidesTheGrid()
{
    Fixture f;
    kehuzhangdan &w = f.open();
    QCOMPARE(w.Label15->text(), f.main->Label2->text());
    QCOMPARE(column(w.Adodc2, u"客户"_s), (QStringList{u"张三"_s, u"李四"_s}));
    QVERIFY(w.DataGrid1->isHidden());
    QVERIFY(w.Command2->isHidden());
    QCOMPARE(w.Text1->text(), u"客户还款"_s);
    QCOMPARE(w.Text5->text(), QString());
    // Picking a name, or clicking the box, copies it into the repayment's customer.
    QVERIFY(w.DataCombo1->clickItem(u"李四"_s));
    QCOMPARE(w.Text3->text(), u"李四"_s);
    // 王五 isn't among the debtors, so no list entry can be picked for him. A click into the box
    // must copy the typed name to Text3 all the same.
    w.DataCombo1->setText(u"王五"_s);
    QTest::mouseClick(w.DataCombo1->lineEdit(), Qt::LeftButton);
    QCOMPARE(w.Text3->text(), u"王五"_s);
}

void tst_kehuzhangdan::searchShowsTheOpenItemsAndTotals()
{
    Fixture f;
    kehuzhangdan &w = f.open();
    w.DataCombo1->setText(u"张三"_s);
    w.Command1->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QVERIFY(!w.DataGrid1->isHidden());
    QVERIFY(!w.Command2->isHidden());
    // These texts are compared to the letter, including the blank before 元 that the first two
    // totals have and the others lack.
    QCOMPARE(w.Label2->text(), u"100.00 元"_s);
    QCOMPARE(w.Label3->text(), u"30.00 元"_s);
    QCOMPARE(w.Label8->text(), u"70.00元"_s);
    QCOMPARE(w.Label14->text(), u"70.00元"_s);
    QCOMPARE(w.Label17->text(), u"5.00元"_s);
    QCOMPARE(w.Text5->text(), u"收银员"_s);
    QCOMPARE(column(w.Adodc1, u"bianhao"_s), QStringList{u"000001"_s});
    QCOMPARE(w.DataGrid1->Columns(u"yingshou"_s).Caption(), u"应收款"_s);
    QCOMPARE(w.DataGrid1->Columns(u"yingshou"_s).NumberFormat(), u"0.00"_s);
}

void tst_kehuzhangdan::searchWithoutOpenItemsEmptiesTheTotals()
{
    Fixture f;
    kehuzhangdan &w = f.open();
    // The first search fills the totals, so the second one proves that they are emptied and not
    // merely never set.
    w.DataCombo1->setText(u"张三"_s);
    w.Command1->click();
    w.DataCombo1->setText(u"无名"_s);
    w.Command1->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"没有欠款记录！"_s});
    QCOMPARE(f.boxes.calls.first().title, u"提示"_s);
    for (Label *l : {w.Label2, w.Label3, w.Label8, w.Label14, w.Label17})
        QCOMPARE(l->text(), QString());
    // Only the totals are cleared. The cashier's name and the repayment button remain from the
    // first search.
    QCOMPARE(w.Text5->text(), u"收银员"_s);
    QVERIFY(!w.Command2->isHidden());
    QCOMPARE(column(w.Adodc1, u"bianhao"_s), QStringList());
}

void tst_kehuzhangdan::repaymentBooksARowAndMovesTheMainWindowOn()
{
    Fixture f;
    kehuzhangdan &w = f.open();
    QCOMPARE(f.main->Text9->text(), u"000003"_s);
    w.DataCombo1->setText(u"张三"_s);
    w.Command1->click();
    // Setting the text doesn't copy the name, so the click handler is called directly to put 张三
    // into Text3 before the repayment.
    w.DataCombo1_Click();
    w.Text2->setText(u"70"_s);
    w.Command2->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(w.Text4, u"000003"_s);
    // A repayment is a cash row with no receivable: yingshou stays null, yishou is 70.00 and
    // qiankuan is the same amount negative. coalesce is needed because one null would turn the
    // joined text into null.
    QCOMPARE(
        one(u"select coalesce(yingshou, 'Null') || '|' || yishou || '|' || qiankuan || '|' || shoukuanren "
            "|| '|' || shijian from xianjin where bianhao = '000003'"_s),
        u"Null|70.00|-70.00|收银员|"_s + f.main->Label2->text());
    QCOMPARE(f.main->Text9->text(), u"000004"_s);
    QCOMPARE(w.Text2->text(), QString());
    QCOMPARE(w.Label2->text(), u"100.00 元"_s);
    // The totals are recalculated after booking: received is 30 + 70 = 100, which leaves 100 - 100
    // = 0 owed. Label17 sums y1 and isn't touched by a repayment.
    QCOMPARE(w.Label3->text(), u"100.00 元"_s);
    QCOMPARE(w.Label8->text(), u"0.00元"_s);
    QCOMPARE(w.Label14->text(), u"0.00元"_s);
    QCOMPARE(w.Label17->text(), u"5.00元"_s);
    QCOMPARE(column(w.Adodc1, u"bianhao"_s), (QStringList{u"000001"_s, u"000003"_s}));
    // The list and the sheet stay those of the load and the search.
    QCOMPARE(column(w.Adodc2, u"客户"_s), (QStringList{u"张三"_s, u"李四"_s}));
}

void tst_kehuzhangdan::refusedRepaymentWritesNothing()
{
    Fixture f;
    kehuzhangdan &w = f.open();
    w.DataCombo1->setText(u"张三"_s);
    w.Command1->click();
    // The customer in Text3 now differs from the one searched for. 50 would pass against the 70 of
    // 张三, so the refusal shows that the limit is the balance of the customer in Text3.
    w.Text3->setText(u"李四"_s);
    w.Text2->setText(u"50"_s); // 张三 owes 70, 李四 20
    w.Command2->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"金额不能大于欠款!"_s});
    QCOMPARE(f.boxes.calls.first().title, u"提示“"_s);
    QCOMPARE(one(u"select count(*) from xianjin"_s), u"2"_s);
    QCOMPARE(f.main->Text9->text(), u"000003"_s);
    // The refused amount stays in the box so that it can be corrected.
    QCOMPARE(w.Text2->text(), u"50"_s);
}

void tst_kehuzhangdan::amountBoxTakesOnlyFigures()
{
    Fixture f;
    kehuzhangdan &w = f.open();
    w.Text2->setFocus();
    // The letter and the slash are refused with one message each, and the rest remains as 12.5.
    // The slash is a sharp case, as its character code lies between those of the point and the
    // zero.
    QTest::keyClicks(w.Text2, u"1a2/.5"_s);
    QCOMPARE(w.Text2->text(), u"12.5"_s);
    QCOMPARE(f.boxes.prompts(),
             (QStringList{u"不能输入字符，只能输入数字。"_s, u"不能输入字符，只能输入数字。"_s}));
    w.Command3->click();
    QCOMPARE(w.Text2->text(), QString());
}

void tst_kehuzhangdan::gridAmountsShowZeroForNoAmount_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a repayment's receivable, Null") << u"000009"_s << u"yingshou"_s << u"0.00"_s;
    QTest::newRow("a repayment's received") << u"000009"_s << u"yishou"_s << u"10.00"_s;
    QTest::newRow("received, Null") << u"000010"_s << u"yishou"_s << u"0.00"_s;
    QTest::newRow("received, empty") << u"000011"_s << u"yishou"_s << u"0.00"_s;
    QTest::newRow("owed, Null") << u"000011"_s << u"qiankuan"_s << u"0.00"_s;
    QTest::newRow("owed, blank") << u"000010"_s << u"qiankuan"_s << u"0.00"_s;
    QTest::newRow("an amount as stored") << u"000010"_s << u"yingshou"_s << u"12.50"_s;
    // The counterpart of the rows above: the zero is for amount columns only, so an empty cashier
    // must not turn into 0.00.
    QTest::newRow("a text cell stays empty") << u"000009"_s << u"shoukuanren"_s << QString();
}

void tst_kehuzhangdan::gridAmountsShowZeroForNoAmount()
{
    QFETCH(QString, number);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    Fixture f;
    exec(u"insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shoukuanren, shijian) "
         "values ('000009', '王五', '客户还款', NULL, '10', '-10', '', '2023-05-02'), "
         "('000010', '王五', '发货', '12.5', NULL, ' ', '', '2023-05-03'), "
         "('000011', '王五', '发货', '8', '', NULL, '', '2023-05-04')"_s);
    kehuzhangdan &w = f.open();
    w.DataCombo1->setText(u"王五"_s);
    w.Command1->click();
    // indexOf gives -1 for a number that isn't listed, which the next check catches before it is
    // used as a row.
    const int row = int(column(w.Adodc1, u"bianhao"_s).indexOf(number));
    QVERIFY(row >= 0);
    const int col = w.Adodc1->model()->fieldIndex(field);
    // Reads the display role, the text the user sees, because the stored value is still null,
    // empty or blank.
    QCOMPARE(w.DataGrid1->model()->index(row, col).data(Qt::DisplayRole).toString(), shown);
}

void tst_kehuzhangdan::malformedAmountIsRefusedAtTheConfirmation_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("pasted");
    // Every key of this amount is allowed one by one, so only the check at the confirmation can
    // notice that the whole isn't a number.
    QTest::newRow("typed 1.2.3") << u"1.2.3"_s << false;
    QTest::newRow("typed 5-") << u"5-"_s << false;
    QTest::newRow("pasted 20.0.5") << u"20.0.5"_s << true;
    // Qt's own conversion would read this as 10, less than the 70 owed, so conversion alone isn't
    // enough to refuse it.
    QTest::newRow("pasted 1E+1") << u"1E+1"_s << true;
}

void tst_kehuzhangdan::malformedAmountIsRefusedAtTheConfirmation()
{
    QFETCH(QString, amount);
    QFETCH(bool, pasted);
    Fixture f;
    kehuzhangdan &w = f.open();
    w.DataCombo1->setText(u"张三"_s);
    w.Command1->click();
    w.DataCombo1_Click();
    if (pasted) {
        // What a paste leaves in the box, whatever its keys were.
        w.Text2->setText(amount);
    } else {
        w.Text2->setFocus();
        QTest::keyClicks(w.Text2, amount);
    }
    QCOMPARE(w.Text2->text(), amount);
    // Drops whatever was recorded up to here, so that the comparison below sees only the message
    // of the confirmation.
    f.boxes.calls.clear();
    w.Command2->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"还款金额“%1”不是数字，请重新输入！"_s.arg(amount)});
    QCOMPARE(one(u"select count(*) from xianjin"_s), u"2"_s);
    // A refused amount may not use up a document number either, so the number table and Text9 stay
    // as they were.
    QCOMPARE(one(u"select count(*) from bianhao"_s), u"2"_s);
    QCOMPARE(f.main->Text9->text(), u"000003"_s);
    QCOMPARE(w.Text2->text(), amount);
}

void tst_kehuzhangdan::saleOpenDuringARepaymentKeepsOneNumber()
{
    Fixture f;
    QCOMPARE(f.main->Text9->text(), u"000003"_s);
    f.main->DataCombo1->setText(u"王五"_s);
    f.main->Text18->setText(u"螺丝"_s);
    f.main->Text4->setText(u"2"_s);
    f.main->Text5->setText(u"6.25"_s);
    f.main->Text6->setText(u"12.50"_s);
    f.main->Command1->click();
    // The unfinished sale already carries 000003 in its temporary row, the very number that the
    // repayment below is about to take.
    QCOMPARE(one(u"select bianhao from songhuodantmp"_s), u"000003"_s);

    kehuzhangdan &w = f.open();
    w.DataCombo1->setText(u"张三"_s);
    w.Command1->click();
    w.DataCombo1_Click();
    w.Text2->setText(u"20"_s);
    w.Command2->click();
    QCOMPARE(one(u"select bianhao from xianjin where kehu = '张三' and zhaiyao = '客户还款'"_s), u"000003"_s);
    QCOMPARE(f.main->Text9->text(), u"000004"_s);

    f.main->Text16->setText(u"12.50"_s);
    f.main->Command8->click();
    QCOMPARE(f.boxes.prompts(), QStringList());
    // The sale must move on to 000004 in both tables, because 000003 now belongs to the repayment.
    // group_concat joins the numbers of all delivery rows, so a second row would show up here too.
    QCOMPARE(one(u"select group_concat(bianhao) from songhuodan where kehu = '王五'"_s), u"000004"_s);
    QCOMPARE(one(u"select bianhao from xianjin where kehu = '王五'"_s), u"000004"_s);
    QCOMPARE(f.main->Text9->text(), u"000005"_s);
}

void tst_kehuzhangdan::exportWritesTheSheetOfTheSearch()
{
    Fixture f;
    kehuzhangdan &w = f.open();
    w.DataCombo1->setText(u"李四"_s);
    w.Command1->click();
    w.command6->click();
    QCOMPARE(f.ui.workbooks.books().size(), 1);
    const QList<QStringList> rows = f.ui.workbooks.books().first().rows;
    // value() gives an empty list for a row that doesn't exist, so a sheet that is too short fails
    // the comparison and not the access.
    QCOMPARE(rows.value(5), (QStringList{u"000002"_s, u"李四"_s, u"发货"_s, u"20.00"_s, u"0.00"_s, u"20.00"_s,
                                         u"20"_s, u"2023-05-01"_s, u"收银员"_s}));
    QCOMPARE(rows.value(8), QStringList{u"已收款合计：0.00元"_s});
}

void tst_kehuzhangdan::theWidestAmountsShowWhole()
{
    Fixture f;
    // The minus sign makes the second balance the widest text of its column. The two rows cancel
    // out to 0, yet the search must list both.
    exec(
        u"insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shoukuanren, shijian, y1) "
        "values ('000003', '王五', '发货', '9999999.99', '0', '9999999.99', '收银员', '2023-05-02', "
        "'9999999.99'), ('000004', '王五', '客户还款', null, '9999999.99', '-9999999.99', '收银员', "
        "'2023-05-03', null)"_s);
    kehuzhangdan &w = f.open();
    w.DataCombo1->setText(u"王五"_s);
    w.Command1->click();
    QCOMPARE(column(w.Adodc1, u"qiankuan"_s), (QStringList{u"9999999.99"_s, u"-9999999.99"_s}));
    for (const QString &field : {u"yingshou"_s, u"yishou"_s, u"qiankuan"_s, u"y1"_s})
        QVERIFY2(test::showsWhole(w.DataGrid1, field), qPrintable(field));
}

// Generates main() for the class above. The .moc include belongs after it, since the class with
// Q_OBJECT is defined in this source.
QTEST_MAIN(tst_kehuzhangdan)
#include "tst_kehuzhangdan.moc"
