/*
 * Checks three staff windows: renyuanguanli keeps the lists of names, yejiguanli credits rows of
 * the ledger xianjin to staff, and yejitongji adds up sales and profit by month and works out
 * commissions. Each test builds a Fixture, which empties the staff table, and inserts its rows or
 * calls fillLedger before it fetches the window that must show them. Results are read from the
 * grids with shown and headers, from the tables with joinedRows, and from the recorded boxes and
 * workbooks. The expected sums derive from the rows of fillLedger, so a change to one row there
 * affects several tests.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "maintenance/renyuanguanli.h"
#include "maintenance/yejiguanli.h"
#include "maintenance/yejitongji.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every row a grid shows, its shown cells joined with "|".
QStringList shown(DataGrid *grid)
{
    QStringList out;
    // A model may hand out its rows in portions, and rowCount covers just those fetched so far.
    // Fetching until nothing is left makes the list complete.
    QAbstractItemModel *m = grid->model();
    while (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    for (int r = 0; r < m->rowCount(); ++r) {
        // A hidden column gives no cell, while Null gives an empty one, so a row with nothing but
        // an empty name still counts as a row.
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                cells << m->index(r, c).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

// Leaves out hidden columns by the same test as shown, so titles and cells line up.
QStringList headers(DataGrid *grid)
{
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Types a cell's new text as the user does and ends the edit.
void typeInto(DataGrid *grid, int row, const QString &field, const QString &text)
{
    // The column number comes from the model of the data source but is used on that of the grid,
    // so both need the same column order. The row counts from 0 in the order shown.
    const int column = grid->DataSource()->model()->fieldIndex(field);
    const QModelIndex cell = grid->model()->index(row, column);
    // The flag is checked as well because setData does not prove that a user could open the cell.
    // A failed check leaves this function, not the test that called it.
    QVERIFY(grid->model()->flags(cell) & Qt::ItemIsEditable);
    QVERIFY(grid->model()->setData(cell, text));
}

struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;

    Fixture()
    {
        // These are plain variables, set here in place of a login and stored company data. The
        // export writes the three header lines into the cells A1 to A3.
        Module1::CurrentUserName = u"收银员"_s;
        Module1::HeaderLine1 = u"义乌小商品行"_s;
        Module1::HeaderLine2 = u"地址：稠州路 1 号"_s;
        Module1::HeaderLine3 = u"电话：0579-1234567"_s;
        // The members are constructed before this body runs, so the folder is in place for the
        // delete. Each test then starts without staff and adds the names it needs.
        test::execute(u"delete from yuangong"_s);
    }

    // In 2026-05 张三 has sales of 200 + 100 - 50 = 250 and a profit of 100.456 + 23 = 123.456, with
    // the Null y2 counting as nothing. 李四 has 150 and 10.056, the row with an empty name 80 and 5,
    // which makes 480 and 138.512 together. The repayment 000005 has no yingshou, no y2 and no
    // staff member, so it adds to neither sum. Row 000007 is dated April and shows whether the
    // months are kept apart. The third decimals make it visible where a sum is rounded.
    void fillLedger()
    {
        test::execute(u"insert into yuangong (yuangong1) values ('张三'), ('李四')"_s);
        test::execute(
            u"insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shijian, shoukuanren, "
            u"yuangong, y2) values "
            u"('000001', '客户甲', '发货', '200', '200', '0', '2026-05-03', '收银员', '张三', '100.456'), "
            u"('000002', '客户乙', '发货', '100', '60', '40', '2026-05-10', '收银员', '张三', '23'), "
            u"('000003', '客户甲', '退货', '-50', '0', '-50', '2026-05-12', '收银员', '张三', NULL), "
            u"('000004', '客户丙', '发货', '150', '150', '0', '2026-05-15', '收银员', '李四', '10.056'), "
            u"('000005', '客户乙', '客户还款', NULL, '40', '-40', '2026-05-20', '收银员', NULL, NULL), "
            u"('000006', '客户丁', '发货', '80', '80', '0', '2026-05-21', '收银员', '', '5'), "
            u"('000007', '客户甲', '发货', '999', '999', '0', '2026-04-30', '收银员', '张三', '99')"_s);
    }

    // The boxes since the last look, as "prompt|buttons|title".
    QStringList said()
    {
        QStringList out;
        // as_const keeps the loop from detaching the shared Qt list.
        for (const MsgBoxCall &c : std::as_const(boxes.calls))
            out << u"%1|%2|%3"_s.arg(c.prompt).arg(c.buttons).arg(c.title);
        boxes.calls.clear();
        return out;
    }
};

// These are whole boxes in the form that said returns. The blanks around the text belong to it and
// are not the same in each message, so they must be kept.
const QString kPickStaffAndMonth = u"   请选择员工和时间。   |0|jxcdesk"_s;
const QString kPickMonth = u"   请选择时间。   |0|jxcdesk"_s;
const QString kTickAllStaff = u"   请勾选全体员工和时间。  |0|jxcdesk"_s;
const QString kPickQueryMonth = u"   请选择查询时间。   |0|jxcdesk"_s;

} // namespace

class tst_staffwindows : public QObject
{
    Q_OBJECT

private slots:
    void staffAddedDeletedAndRenamedAsTyped();
    void deletedShipperLeavesTheMainWindowsList();
    void buttonsOpenTheirWindowsModal();
    void attributionEditsOneRowOnly();
    void attributionEditOpenAtCloseIsWritten();
    void commissionWindowOpensOnTheNewestMonth();
    void oneStaffMemberUsesTheSumsAsShown();
    void allStaffTableTotalAndExport();
    void exportOfAMonthWithoutRows();
    void staffNamesGoToCellsAsStrings();
    void monthTotals();
    void emptyLedgerSaysWhatToPick();
};

void tst_staffwindows::staffAddedDeletedAndRenamedAsTyped()
{
    Fixture f;
    renyuanguanli &w = Forms::get<renyuanguanli>();
    w.Show();
    QCOMPARE(headers(w.DataGrid2), QStringList{u"姓 名"_s});
    // Names go in as typed: blanks stay, a name may be there twice, and an empty box makes a row
    // too. Command6 empties the box each time.
    for (const QString &name : {u" 王五 "_s, u"赵六"_s, u"赵六"_s, QString()}) {
        w.Text10->setText(name);
        w.Command6->click();
        QCOMPARE(w.Text10->text(), QString());
    }
    const QString all = u"select yuangong1 as v from yuangong order by id"_s;
    QCOMPARE(test::joinedRows(all), u" 王五 |赵六|赵六|"_s);
    QCOMPARE(shown(w.DataGrid2), (QStringList{u" 王五 "_s, u"赵六"_s, u"赵六"_s, QString()}));
    QVERIFY(w.DataCombo1->clickItem(u"赵六"_s));

    // Without its blanks the name is not there: nothing deleted, nothing said.
    w.DataCombo1->setText(u"王五"_s);
    w.Command5->click();
    QCOMPARE(test::joinedRows(all), u" 王五 |赵六|赵六|"_s);
    QCOMPARE(w.DataCombo1->Text(), QString());
    w.DataCombo1->setText(u" 王五 "_s);
    w.Command5->click();
    // Deleting goes by the name, so one click removes both rows of 赵六.
    w.DataCombo1->setText(u"赵六"_s);
    w.Command5->click();
    // joinedRows gives the same empty text for one empty name and for no row at all. The single
    // empty cell in the grid, checked next, shows that the row is still there.
    QCOMPARE(test::joinedRows(all), QString());
    QCOMPARE(shown(w.DataGrid2), QStringList{QString()});

    // A name edited in the list is written to its row as typed; the ledger keeps the old name.
    test::execute(u"insert into yuangong (yuangong1) values ('孙七')"_s);
    test::execute(u"insert into xianjin (shijian, yuangong) values ('2026-05-01', '孙七')"_s);
    w.Command6->click(); // an empty name, and the list read again
    // The list now holds the empty name left from above, 孙七 and the empty name just added, so 孙七
    // is at index 1.
    typeInto(w.DataGrid2, 1, u"yuangong1"_s, u" 孙 七"_s);
    QCOMPARE(test::joinedRows(all), u"| 孙 七|"_s);
    QCOMPARE(test::joinedRows(u"select yuangong as v from xianjin"_s), u"孙七"_s);
    QVERIFY(f.said().isEmpty());
}

void tst_staffwindows::deletedShipperLeavesTheMainWindowsList()
{
    Fixture f;
    test::execute(u"insert into fahuoren (fahuoren) values ('顺丰'), ('德邦'), ('顺丰')"_s);
    test::execute(u"insert into songhuodan (bianhao, fahuoren) values ('000001', '顺丰')"_s);
    // dayin1 is loaded before the deletion, because the point is that its list is read again. That
    // list names each shipper once, although 顺丰 is stored twice.
    dayin1 &main = Forms::get<dayin1>();
    QCOMPARE(test::columnOf(main.Adodc6, u"fahuoren"_s), (QStringList{u"德邦"_s, u"顺丰"_s}));
    renyuanguanli &w = Forms::get<renyuanguanli>();
    // The blanks are trimmed here, unlike those of a staff name to be deleted. Both rows of 顺丰
    // must go, as one left behind would keep the name in the list.
    w.Text9->setText(u"  顺丰  "_s);
    w.Command7->click();
    QCOMPARE(w.Text9->text(), QString());
    QCOMPARE(test::columnOf(main.Adodc6, u"fahuoren"_s), QStringList{u"德邦"_s});
    QCOMPARE(main.DataCombo4->count(), 1);
    // A delivery note already stored keeps the name of the deleted shipper.
    QCOMPARE(test::joinedRows(u"select fahuoren as v from songhuodan"_s), u"顺丰"_s);
    QVERIFY(f.said().isEmpty());
}

void tst_staffwindows::buttonsOpenTheirWindowsModal()
{
    Fixture f;
    QStringList modal;
    // The hook stands in for the user: it notes the name and title of the window and unloads it,
    // so the test gets control back and can click the next button.
    Forms::setModalHook([&modal](Form &shown) {
        modal << shown.objectName() + u' ' + shown.windowTitle();
        shown.Unload();
    });
    renyuanguanli &w = Forms::get<renyuanguanli>();
    w.Command9->click();
    w.Command10->click();
    w.Command11->click();
    QCOMPARE(modal,
             (QStringList{u"yejitongji 业绩统计"_s, u"yejiguanli 业绩管理"_s, u"tebiechuli 特别处理"_s}));
}

void tst_staffwindows::attributionEditsOneRowOnly()
{
    Fixture f;
    f.fillLedger();
    // Two identical rows: only the one edited changes.
    test::execute(
        u"insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shijian, yuangong) "
        u"values ('000009', '客户戊', '发货', '10', '10', '0', '2026-06-01', '张三'), "
        u"('000009', '客户戊', '发货', '10', '10', '0', '2026-06-01', '张三')"_s);
    yejiguanli &w = Forms::get<yejiguanli>();
    QCOMPARE(headers(w.DataGrid1), (QStringList{u"编号"_s, u"客户"_s, u"摘要"_s, u"应收款"_s, u"已收款"_s,
                                                u"欠款"_s, u"时间"_s, u"收款人"_s, u"业绩归属人"_s}));
    const QStringList rows = shown(w.DataGrid1);
    // The seven rows of fillLedger and the two added here, newest date first. For equal dates the
    // later row comes first, so index 0 is the newer twin and index 1 the older; index 3 is the
    // repayment of 2026-05-20.
    QCOMPARE(rows.size(), 9);
    QCOMPARE(rows.first(), u"000009|客户戊|发货|10|10|0|2026-06-01||张三"_s);
    QCOMPARE(rows.at(3), u"000005|客户乙|客户还款||40|-40|2026-05-20|收银员|"_s);
    QCOMPARE(rows.last(), u"000007|客户甲|发货|999|999|0|2026-04-30|收银员|张三"_s);
    // Every cell but the credited staff member is locked; no new row, no deletion.
    QAbstractItemModel *m = w.DataGrid1->model();
    for (const QString &field : {u"bianhao"_s, u"kehu"_s, u"yingshou"_s, u"shijian"_s, u"shoukuanren"_s})
        QVERIFY(!(m->flags(m->index(0, w.Adodc1->model()->fieldIndex(field))) & Qt::ItemIsEditable));
    QVERIFY(!w.DataGrid1->AllowAddNew() && !w.DataGrid1->AllowDelete());

    // The twins differ in nothing but their id, so the update has to go by it. The smaller id is
    // noted to prove that the older twin, at index 1, is the one that changed.
    const QString older = test::joinedRows(u"select min(id) as v from xianjin where bianhao = '000009'"_s);
    typeInto(w.DataGrid1, 1, u"yuangong"_s, u"李四"_s);
    typeInto(w.DataGrid1, 3, u"yuangong"_s, u"张三"_s); // the repayment, credited all the same
    QCOMPARE(test::joinedRows(u"select yuangong as v from xianjin where bianhao = '000009' order by id"_s),
             u"李四|张三"_s);
    QCOMPARE(older, test::joinedRows(u"select id as v from xianjin where yuangong = '李四' and "
                                     u"bianhao = '000009'"_s));
    QCOMPARE(test::joinedRows(u"select yuangong as v from xianjin where bianhao = '000005'"_s), u"张三"_s);
    // Emptying the cell takes the credit of the newer twin away again, while the older one keeps
    // 李四.
    typeInto(w.DataGrid1, 0, u"yuangong"_s, QString());
    QCOMPARE(test::joinedRows(u"select yuangong as v from xianjin where bianhao = '000009' order by id"_s),
             u"李四|"_s);
    w.Command1->click();
    // Neither the edits nor the click on Command1 added or removed a row.
    QCOMPARE(test::joinedRows(u"select count(*) as v from xianjin"_s), u"9"_s);
    QVERIFY(f.said().isEmpty());
}

void tst_staffwindows::attributionEditOpenAtCloseIsWritten()
{
    Fixture f;
    f.fillLedger();
    yejiguanli &w = Forms::get<yejiguanli>();
    w.Show();
    const QModelIndex cell = w.DataGrid1->model()->index(0, w.Adodc1->model()->fieldIndex(u"yuangong"_s));
    // The editor is opened and left open, so Unload itself has to write the text. Index 0 is the
    // newest row, 000006 of 2026-05-21, which has an empty name so far.
    w.DataGrid1->setCurrentIndex(cell);
    w.DataGrid1->edit(cell);
    // The cast gives null if no line editor is open in the cell, and the check after it then ends
    // the test.
    auto *editor = qobject_cast<QLineEdit *>(w.DataGrid1->indexWidget(cell));
    QVERIFY(editor);
    editor->setText(u"王五"_s);
    w.Unload();
    QCOMPARE(test::joinedRows(u"select yuangong as v from xianjin where bianhao = '000006'"_s), u"王五"_s);
}

void tst_staffwindows::commissionWindowOpensOnTheNewestMonth()
{
    Fixture f;
    f.fillLedger();
    yejitongji &w = Forms::get<yejitongji>();
    // The months come from shijian, each listed once and the newest first. Both month boxes start
    // with the first of them.
    QCOMPARE(test::columnOf(w.Adodc3, u"ye"_s), (QStringList{u"2026-05"_s, u"2026-04"_s}));
    QCOMPARE(w.DataCombo2->Text(), u"2026-05"_s);
    QCOMPARE(w.DataCombo3->Text(), u"2026-05"_s);
    QCOMPARE(w.DataCombo1->Text(), u"张三"_s);
    // Text2, Text11 and Text4 are rates in percent and start at 1. The results in Text3 and Text6
    // stay empty until something is computed.
    QCOMPARE(w.Text2->text(), u"1"_s);
    QCOMPARE(w.Text11->text(), u"1"_s);
    QCOMPARE(w.Text4->text(), u"1"_s);
    QCOMPARE(w.Text3->text(), QString());
    QCOMPARE(w.Text6->text(), QString());
    QVERIFY(!w.Check1->isChecked());
    QVERIFY(w.TText1->isHidden());
    QCOMPARE(w.Check1->text(), u"全体员工提成      %"_s);
    QCOMPARE(headers(w.DataGrid2), (QStringList{u"员工"_s, u"利润总额"_s}));
    // The table shown at the start covers all months: 张三 has 123.456 from May and 99 from April,
    // together 222.456. The empty name has a row of its own, the Null of the repayment has none.
    QCOMPARE(shown(w.DataGrid2), (QStringList{u"|5"_s, u"张三|222.456"_s, u"李四|10.056"_s}));

    // Without staff the staff box opens empty; the months are still there.
    w.Unload();
    test::execute(u"delete from yuangong"_s);
    // Fetching the window after Unload loads it anew, so it now reads the emptied staff table.
    yejitongji &again = Forms::get<yejitongji>();
    QCOMPARE(again.DataCombo1->Text(), QString());
    QCOMPARE(again.DataCombo2->Text(), u"2026-05"_s);
    QVERIFY(f.said().isEmpty());
}

void tst_staffwindows::oneStaffMemberUsesTheSumsAsShown()
{
    Fixture f;
    f.fillLedger();
    yejitongji &w = Forms::get<yejitongji>();
    // Text1 is still empty and counts as 0, so the changed rate gives 0.00 at once, without a
    // click.
    w.Text2->setText(u"10"_s);
    QCOMPARE(w.Text3->text(), u"0.00"_s);
    // The profit of 123.456 is shown as 123.46 and the sales are 250. At 10 % and 1 % this makes
    // 12.35 and 2.50.
    w.Command1->click();
    QCOMPARE(w.Text1->text(), u"123.46"_s);
    QCOMPARE(w.Text3->text(), u"12.35"_s); // 10 % of the 123.46 shown
    QCOMPARE(w.Text12->text(), u"250.00"_s);
    QCOMPARE(w.Text10->text(), u"2.50"_s);
    // The percent sign after the number does no harm: 1.5 % of 250 is 3.75. A rate without a
    // number, or an empty one, counts as 0.
    w.Text11->setText(u"1.5%"_s);
    QCOMPARE(w.Text10->text(), u"3.75"_s);
    w.Text11->setText(u"abc"_s);
    QCOMPARE(w.Text10->text(), u"0.00"_s);
    w.Text2->setText(QString());
    QCOMPARE(w.Text3->text(), u"0.00"_s);
    // Edits of the sums recompute nothing.
    w.Text1->setText(u"1000"_s);
    QCOMPARE(w.Text3->text(), u"0.00"_s);

    // A staff member without rows in the month: zeros.
    w.DataCombo1->setText(u"李四"_s);
    w.DataCombo2->setText(u"2026-04"_s);
    w.Text2->setText(u"10"_s);
    w.Command1->click();
    for (TextBox *box : {w.Text1, w.Text12, w.Text3, w.Text10})
        QCOMPARE(box->text(), u"0.00"_s);
    // An empty name is answered with a box, and the old sum is cleared. The list from said reaches
    // back to the start of the test, so the zeros above came without a box.
    w.DataCombo1->setText(QString());
    w.Command1->click();
    QCOMPARE(f.said(), QStringList{kPickStaffAndMonth});
    QCOMPARE(w.Text1->text(), QString());
}

void tst_staffwindows::allStaffTableTotalAndExport()
{
    Fixture f;
    f.fillLedger();
    yejitongji &w = Forms::get<yejitongji>();
    w.Check1->setChecked(true);
    // The rate box reruns the whole computation at every change.
    w.Text4->setText(u"10"_s);
    // The table for all staff has four columns in place of the two shown at the start, and it
    // covers the chosen month, still 2026-05.
    QCOMPARE(headers(w.DataGrid2),
             (QStringList{u"员工姓名"_s, u"销售总额"_s, u"实现利润总额"_s, u"业绩提成金额"_s}));
    // The commission is the profit times the rate, so 123.456 at 10 % gives 12.3456. The cells are
    // not rounded.
    QCOMPARE(shown(w.DataGrid2),
             (QStringList{u"|80|5|0.5"_s, u"张三|250|123.456|12.3456"_s, u"李四|150|10.056|1.0056"_s}));
    // The sum is rounded once: 12.3456 + 1.0056 + 0.5 = 13.8512. Rounded first, the rows would
    // give 12.35 + 1.01 + 0.50 = 13.86.
    QCOMPARE(w.Text6->text(), u"13.85"_s); // not 13.86, the rows' commissions rounded one by one
    QCOMPARE(w.Text1->text(), QString());
    // 20 % of 138.512 is 27.7024.
    w.Text4->setText(u"20"_s);
    QCOMPARE(w.Text6->text(), u"27.70"_s);
    // Back to 10, so the export below writes the figures checked above.
    w.Text4->setText(u"10"_s);

    w.Command2->click();
    // Header lines fill rows 1 to 3, the headings row 5 and the staff the rows from 6 on; after a
    // blank row come the two totals. The empty name leaves no cell A6. Figures of the table go in
    // as unrounded numbers, whereas the totals are text with two decimals.
    QCOMPARE(f.ui.workbooks.lines(), (QStringList{
                                         u"workbook"_s,
                                         u"cell A1 string 义乌小商品行"_s,
                                         u"cell A2 string 地址：稠州路 1 号"_s,
                                         u"cell A3 string 电话：0579-1234567"_s,
                                         u"cell A5 string 员工姓名"_s,
                                         u"cell B5 string 销售总额"_s,
                                         u"cell C5 string 实现利润总额"_s,
                                         u"cell D5 string 业绩提成金额"_s,
                                         u"cell B6 number 80"_s,
                                         u"cell C6 number 5"_s,
                                         u"cell D6 number 0.5"_s,
                                         u"cell A7 string 张三"_s,
                                         u"cell B7 number 250"_s,
                                         u"cell C7 number 123.456"_s,
                                         u"cell D7 number 12.3456"_s,
                                         u"cell A8 string 李四"_s,
                                         u"cell B8 number 150"_s,
                                         u"cell C8 number 10.056"_s,
                                         u"cell D8 number 1.0056"_s,
                                         u"cell A10 string 实现利润总金额：138.51"_s,
                                         u"cell A11 string 业绩提成金额：13.85"_s,
                                         u"end"_s,
                                     }));
    // TText1 holds the exported sheet as text, one line per row with the cells joined by commas.
    QVERIFY(w.TText1->toPlainText().startsWith(u"义乌小商品行\n"_s));
    QVERIFY(w.TText1->toPlainText().contains(u"\n张三,250,123.456,12.3456\n"_s));
    QVERIFY(f.said().isEmpty());

    // Unticked, nothing is exported.
    f.ui.workbooks.clear();
    w.Check1->setChecked(false);
    // The workbook record was emptied beforehand, so an empty list after this click means that it
    // wrote nothing.
    w.Command2->click();
    QCOMPARE(f.said(), QStringList{kTickAllStaff});
    QVERIFY(f.ui.workbooks.lines().isEmpty());
}

void tst_staffwindows::exportOfAMonthWithoutRows()
{
    Fixture f;
    f.fillLedger();
    yejitongji &w = Forms::get<yejitongji>();
    w.Check1->setChecked(true);
    w.Command2->click();
    // 1 % of 138.512 is 1.38512, shown as 1.39. The export fills Text6 although Command1 was not
    // clicked.
    QCOMPARE(w.Text6->text(), u"1.39"_s);
    w.DataCombo2->setText(u"2030-01"_s);
    w.Command2->click();
    QCOMPARE(w.Text6->text(), u"0.00"_s);
    QCOMPARE(f.ui.workbooks.books().size(), 2);
    // Without staff rows the headings in row 5 are followed by the blank row and the totals, which
    // move up from rows 10 and 11 to 7 and 8.
    QCOMPARE(f.ui.workbooks.books().last().rows,
             (QList<QStringList>{{u"义乌小商品行"_s},
                                 {u"地址：稠州路 1 号"_s},
                                 {u"电话：0579-1234567"_s},
                                 {},
                                 {u"员工姓名"_s, u"销售总额"_s, u"实现利润总额"_s, u"业绩提成金额"_s},
                                 {},
                                 {u"实现利润总金额：0.00"_s},
                                 {u"业绩提成金额：0.00"_s}}));
    // The computation of a month without rows shows an empty table and a total of nothing.
    w.Text6->setText(u"9.99"_s);
    w.Command1->click();
    QCOMPARE(w.Text6->text(), u"0.00"_s);
    QVERIFY(shown(w.DataGrid2).isEmpty());
    w.DataCombo2->setText(QString());
    w.Command1->click();
    QCOMPARE(f.said(), QStringList{kPickMonth});
}

void tst_staffwindows::staffNamesGoToCellsAsStrings()
{
    Fixture f;
    // One name looks like a formula and one like a number. Both rows are dated 2026-03, the month
    // the window opens on.
    test::execute(
        u"insert into xianjin (yingshou, shijian, yuangong, y2) values ('10', '2026-03-01', '=1+1', '2'), "
        u"('20', '2026-03-02', '007', '4')"_s);
    yejitongji &w = Forms::get<yejitongji>();
    w.Check1->setChecked(true);
    w.Command2->click();
    const QStringList cells = f.ui.workbooks.lines();
    // The staff rows start at 6, and 007 sorts before =1+1. As a number the first would lose its
    // zeros, and as a formula the second would turn into 2.
    QVERIFY(cells.contains(u"cell A6 string 007"_s));
    QVERIFY(cells.contains(u"cell A7 string =1+1"_s));
}

void tst_staffwindows::monthTotals()
{
    Fixture f;
    f.fillLedger();
    yejitongji &w = Forms::get<yejitongji>();
    w.Command3->click();
    // The May rows give 200 + 100 - 50 + 150 + 80 = 480 for yingshou and 138.512 for y2, with the
    // Nulls adding nothing. Staff members play no part here, so the row with an empty name counts
    // too.
    QCOMPARE(w.Text7->text(), u"480.00"_s);
    QCOMPARE(w.Text5->text(), u"138.51"_s);
    QCOMPARE(w.Text8->text(), u"530.00"_s);
    QCOMPARE(w.Text9->text(), u"-50.00"_s);
    // A month without rows leaves the boxes as they are.
    w.DataCombo3->setText(u"2030-01"_s);
    w.Command3->click();
    // Still the figure of May, whereas the total for all staff in Text6 falls to 0.00 in such a
    // month.
    QCOMPARE(w.Text7->text(), u"480.00"_s);
    w.DataCombo3->setText(u"2026-04"_s);
    w.Command3->click();
    // Row 000007 is the one dated April, with 999 and 99.
    QCOMPARE(w.Text7->text(), u"999.00"_s);
    QCOMPARE(w.Text5->text(), u"99.00"_s);
    QVERIFY(f.said().isEmpty());
}

void tst_staffwindows::emptyLedgerSaysWhatToPick()
{
    Fixture f;
    test::execute(u"insert into yuangong (yuangong1) values ('张三')"_s);
    yejitongji &w = Forms::get<yejitongji>();
    QCOMPARE(w.DataCombo2->Text(), QString());
    QCOMPARE(w.DataCombo3->Text(), QString());
    QCOMPARE(w.DataCombo1->Text(), u"张三"_s);
    QVERIFY(shown(w.DataGrid2).isEmpty());
    w.Command1->click();
    w.Check1->setChecked(true);
    w.Command1->click();
    w.Command3->click();
    // Check1 is ticked by now, but there is no month; Command2 has the same message for either
    // case.
    w.Command2->click();
    // Four clicks on buttons gave four boxes, so ticking Check1 without a month says nothing by
    // itself.
    QCOMPARE(f.said(), (QStringList{kPickStaffAndMonth, kPickMonth, kPickQueryMonth, kTickAllStaff}));
    QVERIFY(f.ui.workbooks.lines().isEmpty());
    // A refused click leaves the results empty and does not put 0.00 into them.
    for (TextBox *box : {w.Text1, w.Text3, w.Text6, w.Text7, w.Text5, w.Text8, w.Text9})
        QCOMPARE(box->text(), QString());
}

QTEST_MAIN(tst_staffwindows)
#include "tst_staffwindows.moc"
